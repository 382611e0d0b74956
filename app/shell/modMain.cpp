#include "modMain.h"

namespace qly {

int Main(int, char**)
{
    return 0;
}

} // namespace qly
