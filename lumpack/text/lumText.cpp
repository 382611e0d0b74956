#include "lumText.h"

#include "LumpackLibrary.h"

namespace lumpack {

lumText::lumText(QWidget* parent) : frame::ElementControl(lumpack::errorRecord(), parent)
{
    emit Initialize();
}

void lumText::paint()
{
}

void lumText::print(printing::PegPrinter&, printing::PrinterObject&, float&, float&)
{
}

} // namespace lumpack
