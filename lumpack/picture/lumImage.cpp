#include "lumImage.h"

#include "LumpackLibrary.h"

namespace lumpack {

lumImage::lumImage(QWidget* parent) : frame::ElementControl(lumpack::errorRecord(), parent)
{
    emit Initialize();
}

void lumImage::paint()
{
}

void lumImage::print(printing::PegPrinter&, printing::PrinterObject&, float&, float&)
{
}

} // namespace lumpack
