// Writes the costliest button files the open budgets let through, one per budget, into a
// folder (each with its pictures in the folder's `images`), to be opened and printed by
// sheet_print_bench (see README.md):
//
//   worst_case_buttons FOLDER [--metafile-fills N] [--big-metafile-mb N]
//
// Each file is written by the program's own button-file writer, as close to its budget as
// it can be while still opening: 10,000 elements, 50,000 characters, texts at the largest
// font size with every 3D style, 20 million pixels of photos, one metafile picture of N
// full-frame fills, a stack of 10,000 translucent circles in one small box, a large JPEG
// in small turned pictures, and the metafile pictures of WorstCaseMetafiles.h whose records
// cost far more to play than they measure.

#include "AnsiText.h"
#include "ButtonFile.h"
#include "WmfBuilder.h"
#include "WorstCaseMetafiles.h"
#include "clsButton.h"

#include "toolkit/TextBudget.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

using qly::clsButton;
using qly::ElementRecord;
using toolkit::kLargestFontSize;
using toolkit::kMaxTextLength;

// The budgets the open road applies that no header shares (ButtonStorage.cpp).
constexpr double kMaxPixels = 20'000'000;
constexpr int kMaxCharacters = 50'000;
constexpr int kTextCost = 20;
constexpr int kTwipsPerPixel = 15;
// The face's side in twips: what lies on it is shown and printed.
constexpr int kFace = 3960;

constexpr int k3DStyles = 9;
constexpr int kFillStyles = 5;
constexpr int kGradientStyles = 20;
constexpr int kShapes = 16;
constexpr int kArtShapes = 18;

QVariant w16(int value)
{
    return QVariant::fromValue(static_cast<short>(value));
}

QVariant w32(int value)
{
    return QVariant::fromValue<qint32>(value);
}

QVariant colour(int seed)
{
    return w32(int(QColor::fromHsv(seed * 47 % 360, 200, 230).rgb() & 0xFFFFFF));
}

// The side in twips of a square box of the given screen pixels.
int squareSide(double pixels)
{
    return int(std::floor(std::sqrt(pixels))) * kTwipsPerPixel;
}

// A text of length letters: words of every width, so layout has line breaks to find.
QString words(int length, int seed)
{
    static const QString kWords = QStringLiteral("Quillory buttons wide WMW jig &more 0123 ");
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += kWords.at((i * 7 + seed) % kWords.size());
    return text.left(length);
}

struct Box {
    int left, top, width, height;
};

ElementRecord shape(Box box, int kind, int fill, int seed)
{
    return {qly::kShape,
            {box.left, box.top, box.width, box.height, w16(kind), w16(1 + seed % 8), colour(seed),
             w16(seed % kGradientStyles), colour(seed + 1), colour(seed + 2), w16(fill), w16(0)}};
}

ElementRecord shape(Box box, int seed)
{
    return shape(box, seed % kShapes, seed % kFillStyles, seed);
}

ElementRecord text(Box box, const QString& letters, double points, int seed)
{
    return {qly::kText,
            {box.left, box.top, box.width, box.height, seed % 2 == 0, w16(0), seed % 3 == 0,
             QStringLiteral("DejaVu Sans"), points, false, seed % 4 == 0, w16(seed % 2 == 0 ? 700 : 400), letters,
             w16(seed % 3), w16(seed % kFillStyles), w16(seed / kFillStyles % kFillStyles), colour(seed),
             colour(seed + 1), w16(seed % kGradientStyles), colour(seed + 2), colour(seed + 3),
             w16((seed + 7) % kGradientStyles), colour(seed + 4), colour(seed + 5), w16(seed % k3DStyles),
             colour(seed + 6), colour(seed + 7), colour(seed + 8), colour(seed + 9), w16(0)}};
}

ElementRecord artText(Box box, const QString& letters, double points, int seed)
{
    return {qly::kArtText,
            {box.left, box.top, box.width, box.height, w16(seed % kArtShapes), letters, colour(seed), points,
             QStringLiteral("DejaVu Sans"), seed % 2 == 0, seed % 3 == 0, false, false, seed % 4 == 1,
             w16(1 + seed % 5), w16(0)}};
}

ElementRecord picture(Box box, const QString& name, int angle)
{
    return {qly::kPicture, {box.left, box.top, box.width, box.height, name, w16(angle), colour(0), false, w16(0)}};
}

// Stacks the records in the order given, the first at the back.
void stack(QList<ElementRecord>& records)
{
    for (int i = 0; i < records.size(); ++i)
        records[i].values.last() = w16(i + 1);
}

class Writer {
public:
    explicit Writer(QString folder) : folder_(std::move(folder)) {}

    bool button(const QString& name, QList<ElementRecord> records)
    {
        stack(records);
        const qly::ButtonFileContent content{name, 0x00FFFFFF, records};
        QFile file(QDir(folder_).filePath(name + QStringLiteral(".btn")));
        const QByteArray bytes = qly::encodeButtonFile(content);
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        const qly::DocumentCost cost = qly::documentCost(qly::decodeAnsi(bytes));
        std::printf("%-24s %8lld bytes %6lld elements %10.0f pixels %6lld characters\n", qPrintable(name),
                    qint64(bytes.size()), qint64(cost.elements), cost.pixels, qint64(cost.characters));
        return written;
    }

    QString imagePath(const QString& name) const { return QDir(folder_).filePath(QStringLiteral("images/") + name); }

private:
    QString folder_;
};

// 10,000 elements, each as large as the pixel budget allows, on the face: shapes of every
// kind and fill, a picture shared by a tenth of them, and texts and art texts that share the
// character budget.
QList<ElementRecord> tenThousandElements()
{
    const int side = squareSide(kMaxPixels / clsButton::kMaxElements);
    const int texts = 1000;
    const int letters = kMaxCharacters / (2 * texts) - kTextCost;
    QList<ElementRecord> records;
    for (int i = 0; i < clsButton::kMaxElements; ++i) {
        const Box box{i * 37 % (kFace - side), i * 53 % (kFace - side), side, side};
        if (i % 10 == 0)
            records.append(picture(box, QStringLiteral("photo-small.jpg"), i % 4 * 90));
        else if (i % 10 == 1)
            records.append(text(box, words(letters, i), 24, i));
        else if (i % 10 == 2)
            records.append(artText(box, words(letters, i), 24, i));
        else
            records.append(shape(box, i));
    }
    return records;
}

// Texts at the longest a text may be, as many as the character budget holds, each of them
// made by element from its square box's side, its letters and its number; the pixel budget
// shared.
QList<ElementRecord> longestTexts(const std::function<ElementRecord(int, const QString&, int)>& element)
{
    const int count = kMaxCharacters / (kMaxTextLength + kTextCost);
    const int side = squareSide(kMaxPixels / count);
    QList<ElementRecord> records;
    for (int i = 0; i < count; ++i)
        records.append(element(side, words(kMaxTextLength, i), i));
    return records;
}

// Longest texts of every fill, back and 3D style, half of them art texts of every shape.
QList<ElementRecord> fiftyThousandCharacters(double points)
{
    return longestTexts([points](int side, const QString& letters, int i) {
        const Box box{-(i % 7) * 300, -(i % 5) * 300, side, side};
        return i % 2 == 0 ? text(box, letters, points, i) : artText(box, letters, points, i);
    });
}

// The button: longest texts at the largest size, every 3D style in turn with every
// fill and back style.
QList<ElementRecord> largestTexts(bool art)
{
    return longestTexts([art](int side, const QString& letters, int i) {
        const Box box{0, 0, side, side};
        return art ? artText(box, letters, kLargestFontSize, i) : text(box, letters, kLargestFontSize, i);
    });
}

// A photo-like picture: smooth colour fields with fine grain, which JPEG cannot make small.
QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int((uint32_t(x * 2654435761u) ^ uint32_t(y * 40503u)) >> 27);
            line[x] = qRgb((x * 255 / width + grain) & 255, (y * 255 / height + grain) & 255,
                           ((x + y) * 127 / (width + height) + 64 + grain) & 255);
        }
    }
    return image;
}

// Four photos at their own size, upright and turned a quarter, a half and three quarters,
// together the whole pixel budget.
QList<ElementRecord> photos(Writer& writer, const char* format)
{
    const int width = 2500;
    const int height = 2000;
    const QString name = QStringLiteral("photo-%1x%2.%3").arg(width).arg(height).arg(QLatin1String(format));
    photo(width, height).save(writer.imagePath(name), format, 90);
    QList<ElementRecord> records;
    for (int angle = 0; angle < 360; angle += 90) {
        const bool sideways = angle % 180 != 0;
        const Box box{0, 0, (sideways ? height : width) * kTwipsPerPixel, (sideways ? width : height) * kTwipsPerPixel};
        records.append(picture(box, name, angle));
    }
    return records;
}

// A placeable WMF 2 inches square of fills full-frame fills of alternating colours, then a
// small red square.
QByteArray fillsFile(int fills)
{
    const int side = 2 * 1440;
    wmftest::WmfBuilder wmf(1);
    wmf.windowOrg(0, 0).windowExt(side, side);
    for (int i = 0; i < fills; ++i) {
        wmf.brush(i % 2 == 0 ? 0x00FF8000 : 0x0000C000).select(0).rectangle(0, 0, side, side).remove(0);
    }
    wmf.brush(0x000000FF).select(0).rectangle(side / 2, side / 2, side / 2 + side / 10, side / 2 + side / 10);
    return wmf.bytes(std::array<int, 4>{0, 0, side, side});
}

// The most fills a picture may measure: one more and it is refused. A picture of 16,384
// fills measures far past the limit.
int mostFills()
{
    const worstcase::MetafileCase fills{QStringLiteral("fills"), 1 << 14,
                                        [](int count, int) { return fillsFile(count); }};
    return worstcase::costliestPassing(fills);
}

// One picture of fillsFile on the face.
QList<ElementRecord> metafileFills(Writer& writer, int fills)
{
    const QString name = QStringLiteral("fills-%1.wmf").arg(fills);
    wmftest::WmfBuilder::write(writer.imagePath(name), fillsFile(fills));
    return {picture(Box{0, 0, kFace, kFace}, name, 0)};
}

// 10,000 translucent circles (fill style 3, a screen over what lies behind), all in one box
// of 44 x 44 pixels: each shows the circles below it, whose masks never cover the box's
// corners, and lies behind every circle above it.
QList<ElementRecord> translucentStack()
{
    constexpr int kCircle = 3;
    constexpr int kTranslucentFill = 3;
    const int side = squareSide(kMaxPixels / clsButton::kMaxElements);
    const Box box{(kFace - side) / 2, (kFace - side) / 2, side, side};
    QList<ElementRecord> records;
    for (int i = 0; i < clsButton::kMaxElements; ++i)
        records.append(shape(box, kCircle, kTranslucentFill, i));
    return records;
}

// One JPEG of 5700 x 5700 pixels (the most Qt's reader decodes as 32-bit pixels), smooth
// enough to be small on disk, in 12 small pictures turned a quarter.
QList<ElementRecord> turnedJpeg(Writer& writer)
{
    constexpr int kSide = 5700;
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            line[x] = qRgb(x * 255 / kSide, y * 255 / kSide, (x + y) * 127 / kSide);
    }
    const QString name = QStringLiteral("smooth-%1.jpg").arg(kSide);
    image.save(writer.imagePath(name), "JPG", 90);
    constexpr int kBox = 600;
    QList<ElementRecord> records;
    for (int i = 0; i < 12; ++i)
        records.append(picture(Box{i % 4 * 900 + 300, i / 4 * 900 + 600, kBox, kBox}, name, 90));
    return records;
}

// A metafile case's button at count: its copies, each its own file, over the face.
bool metafileButton(Writer& writer, const worstcase::MetafileCase& c, const QString& name, int count)
{
    QList<ElementRecord> records;
    for (int copy = 0; copy < c.copies; ++copy) {
        const QString file = c.copies == 1 ? QStringLiteral("%1-%2.wmf").arg(name).arg(count)
                                           : QStringLiteral("%1-%2-%3.wmf").arg(name).arg(count).arg(copy);
        if (!wmftest::WmfBuilder::write(writer.imagePath(file), c.file(count, copy)))
            return false;
        records.append(picture(Box{0, 0, kFace, kFace}, file, 0));
    }
    return writer.button(name, records);
}

QString measureText(const worstcase::MetafileCase& c, int count)
{
    const std::optional<double> measure = worstcase::measureOf(c.file(count, 0));
    return measure ? QString::number(*measure, 'f', 2) : QStringLiteral("unreadable");
}

// The case at its stated count as NAME-fixed, and when that does not pass, at the most that
// does as NAME.
bool metafileCase(Writer& writer, const worstcase::MetafileCase& c)
{
    const int kept = worstcase::costliestPassing(c);
    const QString each = c.copies > 1 ? QStringLiteral(" each, %1 pictures").arg(c.copies) : QString();
    const QString fixedMeasure = measureText(c, c.fixedCount);
    const QString keptMeasure = kept == c.fixedCount ? fixedMeasure : measureText(c, kept);
    std::printf("%s: count %d measures %s%s; kept %d (%s)\n", qPrintable(c.name), c.fixedCount,
                qPrintable(fixedMeasure), qPrintable(each), kept, qPrintable(keptMeasure));
    bool written = metafileButton(writer, c, c.name + QStringLiteral("-fixed"), c.fixedCount);
    if (kept != c.fixedCount)
        written &= metafileButton(writer, c, c.name, kept);
    return written;
}

struct Options {
    QString folder;
    int fills = -1; // the most a picture may measure
    qint64 bigMetafileBytes = 60ll << 20;
};

std::optional<Options> parse(const QStringList& args)
{
    if (args.size() < 2 || args.size() % 2 != 0)
        return std::nullopt;
    Options options{args[1]};
    for (int i = 2; i < args.size(); i += 2) {
        bool ok = false;
        const int value = args[i + 1].toInt(&ok);
        if (!ok || value < 0)
            return std::nullopt;
        if (args[i] == QLatin1String("--metafile-fills"))
            options.fills = value;
        else if (args[i] == QLatin1String("--big-metafile-mb"))
            options.bigMetafileBytes = qint64(value) << 20;
        else
            return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::optional<Options> options = parse(app.arguments());
    if (!options) {
        std::fprintf(stderr, "usage: worst_case_buttons FOLDER [--metafile-fills N] [--big-metafile-mb N]\n");
        return 2;
    }
    if (!QDir().mkpath(options->folder + QStringLiteral("/images")))
        return 1;
    Writer writer(options->folder);
    const int fills = options->fills >= 0 ? options->fills : mostFills();
    photo(200, 150).save(writer.imagePath(QStringLiteral("photo-small.jpg")), "JPG", 90);
    bool written = writer.button(QStringLiteral("elements-10000"), tenThousandElements());
    written &= writer.button(QStringLiteral("characters-50000"), fiftyThousandCharacters(24));
    written &= writer.button(QStringLiteral("texts-400pt"), largestTexts(false));
    written &= writer.button(QStringLiteral("art-texts-400pt"), largestTexts(true));
    written &= writer.button(QStringLiteral("photos-jpeg"), photos(writer, "jpg"));
    written &= writer.button(QStringLiteral("photos-bmp"), photos(writer, "bmp"));
    written &= writer.button(QStringLiteral("metafile-%1").arg(fills), metafileFills(writer, fills));
    written &= writer.button(QStringLiteral("translucent-stack"), translucentStack());
    written &= writer.button(QStringLiteral("turned-jpeg"), turnedJpeg(writer));
    for (const worstcase::MetafileCase& c : worstcase::metafileCases(options->bigMetafileBytes))
        written &= metafileCase(writer, c);
    return written ? 0 : 1;
}
