/*
 * Hands the command line to qly::Main and returns its result.
 */
#include "modMain.h"

int main(int argc, char** argv)
{
    return qly::Main(argc, argv);
}
