#include "Dc.h"

#include <utility>

namespace gdi {

int32_t Font::heightForPoints(double, double) { return -16; }

Dc::Dc(QImage* image, double dpiX, double dpiY) : image_(image), dpiX_(dpiX), dpiY_(dpiY) {}
Dc::Dc(QSize size, double dpiX, double dpiY) : size_(size), dpiX_(dpiX), dpiY_(dpiY) {}
Dc::~Dc() = default;
Dc* Dc::fromHandle(int32_t) { return nullptr; }
void Dc::setImage(QImage* image) { image_ = image; }
QSize Dc::size() const { return image_ ? image_->size() : size_; }

Pen Dc::selectPen(const Pen& pen) { return std::exchange(pen_, pen); }
Brush Dc::selectBrush(const Brush& brush) { return std::exchange(brush_, brush); }
Font Dc::selectFont(const Font& font) { return std::exchange(font_, font); }
PolyFillMode Dc::setPolyFillMode(PolyFillMode mode) { return std::exchange(fillMode_, mode); }
BkMode Dc::setBkMode(BkMode mode) { return std::exchange(bkMode_, mode); }
Color Dc::setBkColor(Color color) { return std::exchange(bkColor_, color); }
Color Dc::setTextColor(Color color) { return std::exchange(textColor_, color); }

MapMode Dc::setMapMode(MapMode mode) { return std::exchange(mapMode_, mode); }
void Dc::setWindowOrg(int x, int y) { windowOrg_ = QPoint(x, y); }
void Dc::setWindowExt(int cx, int cy) { windowExt_ = QSize(cx, cy); }
void Dc::setViewportOrg(int x, int y) { viewportOrg_ = QPoint(x, y); }
void Dc::setViewportExt(int cx, int cy) { viewportExt_ = QSize(cx, cy); }
QPointF Dc::toDevice(double x, double y) const { return QPointF(x, y); }

Point Dc::moveTo(int32_t x, int32_t y) { return std::exchange(current_, Point{x, y}); }
void Dc::lineTo(int32_t x, int32_t y) { current_ = Point{x, y}; }
void Dc::polyline(const std::vector<Point>&) {}
void Dc::polyBezierTo(const std::vector<Point>&) {}
void Dc::rectangle(int32_t, int32_t, int32_t, int32_t) {}
void Dc::ellipse(int32_t, int32_t, int32_t, int32_t) {}
void Dc::roundRect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void Dc::polygon(const std::vector<Point>&) {}
void Dc::fillRegion(const Region&, Color) {}
Color Dc::getPixel(int32_t, int32_t) const { return 0xFFFFFFFF; }
void Dc::setPixel(int32_t, int32_t, Color) {}

QSize Dc::textExtent(const QString&) const { return {}; }
int Dc::charWidth(QChar) const { return 0; }
int Dc::ascent() const { return 0; }
int Dc::descent() const { return 0; }
void Dc::textOut(int32_t, int32_t, const QString&) {}
int Dc::drawText(const QString&, const Rect&, uint32_t) { return 0; }

void Dc::beginPath() { path_ = QPainterPath(); inBracket_ = true; }
void Dc::endPath() { inBracket_ = false; pathClosed_ = true; }
void Dc::abortPath() { path_ = QPainterPath(); inBracket_ = false; pathClosed_ = false; }
void Dc::closeFigure() {}
bool Dc::hasPath() const { return pathClosed_; }
void Dc::flattenPath() {}
std::vector<PathPoint> Dc::getPath() const { return {}; }
void Dc::setPath(const std::vector<PathPoint>&) {}
void Dc::strokePath() { abortPath(); }
void Dc::fillPath() { abortPath(); }
void Dc::strokeAndFillPath() { abortPath(); }
std::optional<Region> Dc::pathToRegion() { abortPath(); return std::nullopt; }

void Dc::selectClipRegion(const std::optional<Region>& region) { clip_ = region; }
void Dc::extSelectClipRegion(const Region& region, CombineMode) { clip_ = region; }

void Dc::bitBlt(int32_t, int32_t, int32_t, int32_t, const Dc&, int32_t, int32_t, RasterOp) {}
void Dc::stretchBlt(int32_t, int32_t, int32_t, int32_t, const Dc&, int32_t, int32_t, int32_t, int32_t, RasterOp) {}
void Dc::drawImage(const QRect&, const QImage&, const QRect&, std::optional<Color>) {}

void Dc::registerHandle() {}
void Dc::paintRegion(const QRegion&, Color) {}
QPainterPath Dc::toDevicePath(const QPainterPath& logical) const { return logical; }
void Dc::strokeDevicePath(const QPainterPath&, const Pen&) {}
void Dc::addTextToPath(QPainterPath&, int32_t, int32_t, const QString&) const {}

} // namespace gdi
