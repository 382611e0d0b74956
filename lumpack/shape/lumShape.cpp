#include "lumShape.h"

#include "LumpackLibrary.h"

namespace lumpack {

lumShape::lumShape(QWidget* parent) : frame::ElementControl(lumpack::errorRecord(), parent)
{
    emit Initialize();
}

void lumShape::paint()
{
}

void lumShape::print(printing::PegPrinter&, printing::PrinterObject&, float&, float&)
{
}

} // namespace lumpack
