#include "EllipseRings.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace toolkit {
namespace {

// Outline k of a fill (from 1) is filled in the colour whose 24 bits read k; 0 is no outline.
constexpr size_t kMostOutlinesPerFill = 0xFFFFFF;
// Coverage of larger pictures (printed pages) is not kept: 16 MB per thread is enough.
constexpr qsizetype kMostKeptPixels = 4 * 1024 * 1024;

// Which outline last covers each pixel of a picture: the picture of outline numbers, and the
// runs of its rows that some outline covers.
struct Coverage {
    struct Run {
        int y, left, right; // pixels [left, right) of row y
    };

    QSize size;
    int penWidth = 1;
    std::vector<EllipseOutline> outlines;
    QImage numbers;
    std::vector<Run> runs;

    bool isFor(QSize pictureSize, int width, std::span<const EllipseOutline> drawn) const
    {
        return size == pictureSize && penWidth == width && std::ranges::equal(outlines, drawn);
    }
};

QImage numberPicture(QSize size, int penWidth, std::span<const EllipseOutline> outlines)
{
    QImage numbers(size, QImage::Format_RGB32);
    numbers.fill(0);
    {
        QPainter painter(&numbers);
        setUpOutlinePainter(painter, Qt::black, penWidth);
        QPen pen = painter.pen();
        for (size_t k = 0; k < outlines.size(); ++k) {
            pen.setColor(QColor::fromRgb(QRgb(k + 1)));
            painter.setPen(pen);
            drawEllipseOutline(painter, outlines[k]);
        }
    }
    return numbers;
}

// The runs of the rows that some outline covers. The opaque alpha that painting gave every
// pixel goes, so that the look-up takes each pixel's number as it is.
std::vector<Coverage::Run> coveredRuns(QImage& numbers)
{
    std::vector<Coverage::Run> runs;
    const int width = numbers.width();
    for (int y = 0; y < numbers.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(numbers.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] &= 0xFFFFFFu;
        for (int x = 0; x < width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < width && row[x] != 0)
                ++x;
            runs.push_back({y, left, x});
        }
    }
    return runs;
}

Coverage coverageOf(QSize size, int penWidth, std::span<const EllipseOutline> outlines)
{
    QImage numbers = numberPicture(size, penWidth, outlines);
    std::vector<Coverage::Run> runs = coveredRuns(numbers);
    return {size, penWidth, {outlines.begin(), outlines.end()}, std::move(numbers), std::move(runs)};
}

// The three never overlap; saying so spares loading the numbers and colours again after
// every store into the picture.
void lookUp(QRgb* __restrict pixel, const uint32_t* __restrict number, int count, const QRgb* __restrict colour)
{
    for (int x = 0; x < count; ++x)
        pixel[x] = colour[number[x]];
}

void writeColours(QImage& image, const Coverage& coverage, const std::vector<QRgb>& colourOfNumber)
{
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Coverage::Run& run : coverage.runs) {
        const auto* numbers = reinterpret_cast<const uint32_t*>(coverage.numbers.constScanLine(run.y));
        lookUp(reinterpret_cast<QRgb*>(bits + qsizetype(run.y) * stride) + run.left, numbers + run.left,
               run.right - run.left, colourOfNumber.data());
    }
}

std::optional<Coverage>& keptCoverage()
{
    thread_local std::optional<Coverage> kept;
    return kept;
}

void drawFill(QImage& image, int penWidth, std::span<const EllipseOutline> outlines, std::span<const QRgb> colours)
{
    std::vector<QRgb> colourOfNumber(outlines.size() + 1, 0);
    for (size_t k = 0; k < colours.size(); ++k)
        colourOfNumber[k + 1] = colours[k] | 0xFF000000u;
    std::optional<Coverage>& kept = keptCoverage();
    if (kept && kept->isFor(image.size(), penWidth, outlines)) {
        writeColours(image, *kept, colourOfNumber);
        return;
    }
    kept.reset();
    Coverage coverage = coverageOf(image.size(), penWidth, outlines);
    writeColours(image, coverage, colourOfNumber);
    if (qsizetype(image.width()) * image.height() <= kMostKeptPixels)
        kept = std::move(coverage);
}

} // namespace

void setUpOutlinePainter(QPainter& painter, QColor colour, int width)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, std::max(1, width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

void drawEllipseOutline(QPainter& painter, const EllipseOutline& outline)
{
    painter.drawEllipse(QPointF(outline.centre.x() + 0.5, outline.centre.y() + 0.5), outline.radiusX,
                        outline.radiusY);
}

void EllipseRings::add(const EllipseOutline& outline, QRgb colour)
{
    outlines_.push_back(outline);
    colours_.push_back(colour);
}

void EllipseRings::draw(QImage& image, int penWidth)
{
    // Forgotten first: a failed draw is not tried again with the next.
    const std::vector<EllipseOutline> outlines = std::exchange(outlines_, {});
    const std::vector<QRgb> colours = std::exchange(colours_, {});
    if (image.isNull())
        return;
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    const std::span<const EllipseOutline> allOutlines(outlines);
    const std::span<const QRgb> allColours(colours);
    for (size_t first = 0; first < outlines.size(); first += kMostOutlinesPerFill) {
        const size_t count = std::min(kMostOutlinesPerFill, outlines.size() - first);
        drawFill(image, std::max(1, penWidth), allOutlines.subspan(first, count), allColours.subspan(first, count));
    }
}

void EllipseRings::forgetKeptCoverage()
{
    keptCoverage().reset();
}

} // namespace toolkit
