/*
 * Keeps a device context in step with two settings: a quality change that alters the resolution
 * builds a new context, and both a new context and the font's change signal lead to the current
 * font being selected again.
 */
#include "PrinterObject.h"

#include <QPrinterInfo>

#include "PageOutput.h"
#include "runtime/RuntimeError.h"
#include "toolkit/StdFont.h"

namespace printing {
namespace {

// Room for a page of any common paper size in either orientation.
constexpr double kSideInches = 17.0;

} // namespace

PrinterObject::PrinterObject(const QString& deviceName, QObject* parent)
    : QObject(parent), deviceName_(deviceName), font_(new toolkit::StdFont(this))
{
    connect(font_, &toolkit::StdFont::changed, this, [this] { selectFont(); });
    makeDc();
}

PrinterObject::~PrinterObject() = default;

QStringList PrinterObject::Printers()
{
    return QPrinterInfo::availablePrinterNames();
}

int PrinterObject::hdcHandle() const
{
    return dc_->handle();
}

void PrinterObject::setFontObject(toolkit::StdFont* font)
{
    if (!font)
        vb::raise(vb::kObjectRequired);
    font_->assign(*font);
}

void PrinterObject::setPrintQuality(int quality)
{
    if (quality == quality_)
        return;
    // Qualities that share a resolution keep the context; a different resolution replaces it, and
    // references taken from hdc() before that dangle.
    const bool newResolution = dpiForQuality(quality) != dpiForQuality(quality_);
    quality_ = quality;
    if (newResolution)
        makeDc();
}

float PrinterObject::TwipsPerPixelX() const { return float(1440.0 / dpiForQuality(quality_)); }
float PrinterObject::TwipsPerPixelY() const { return float(1440.0 / dpiForQuality(quality_)); }

void PrinterObject::makeDc()
{
    const int dpi = dpiForQuality(quality_);
    // At 600 dpi each side is 17 * 600 = 10200 pixels.
    const int side = int(kSideInches * dpi);
    dc_ = std::make_unique<gdi::Dc>(QSize(side, side), dpi, dpi);
    selectFont();
}

void PrinterObject::selectFont()
{
    dc_->selectFont(font_->toGdiFont(dc_->dpiY()));
}

} // namespace printing
