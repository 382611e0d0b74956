#include "lumCurvix.h"

#include "CurvixLibrary.h"

namespace curvix {

lumCurvix::lumCurvix(QWidget* parent) : frame::ElementControl(curvix::errorRecord(), parent)
{
}

void lumCurvix::paint()
{
}

void lumCurvix::print(printing::PegPrinter&, printing::PrinterObject&, float&, float&)
{
}

} // namespace curvix
