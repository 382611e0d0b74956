#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <utility>

#include <sys/resource.h>

#include "printing/PageInk.h"
#include "printing/PegPrinter.h"
#include "runtime/RuntimeError.h"

namespace {

using printing::PegPrinter;

int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

// Pixels that any lossy step would change.
QImage noise(QSize size, quint32 seed = 7)
{
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, random.generate() | 0xFF000000);
    return picture;
}

class PdfJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer.setOutputFileName(path);
        printer.setPrintQuality(-1); // 150 dpi keeps the test quick
        printer.setOrientation(printing::kLandscape);
        printer.setDocName(QStringLiteral("Quillory"));
    }
    QStringList leftovers() const { return QDir(dir.path()).entryList(QDir::Files); }
    // A portrait job at 300 dpi (the quarter-inch margins are whole pixels) with a picture of
    // noise to print at twice its size; the printable corner in pixels from the paper's edge.
    std::pair<float, float> startPictureJob()
    {
        printer.setOrientation(printing::kPortrait);
        printer.setPrintQuality(-2);
        printer.StartPrintDoc();
        printer.setPicture(noise(QSize(60, 40)));
        printer.setScaleMode(3);
        return {printer.LMargin() / printer.TwipsPerPixelX(), printer.TMargin() / printer.TwipsPerPixelY()};
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("sheets.pdf"));
    PegPrinter printer{QStringList{}, nullptr};
};

TEST_F(PdfJob, WritesOnePdfPagePerSheet)
{
    printer.StartPrintDoc();
    EXPECT_EQ(printer.pageImage().width(), int(10.5 * 150)); // landscape letter less the margins
    printer.DrawLine(0, 0, 100, 100, 0x000000FF, true, true);
    printer.NewPage();
    printer.NewPage();
    EXPECT_FALSE(QFile::exists(path)); // nothing reaches the file before the end
    printer.EndPrintDoc();

    EXPECT_EQ(pdfPageCount(path), 3);
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("sheets.pdf")});
    EXPECT_FALSE(printer.printing());
}

TEST_F(PdfJob, AbandonedJobLeavesNoFile)
{
    printer.StartPrintDoc();
    printer.NewPage();
    printer.AbortPrintDoc();
    EXPECT_TRUE(leftovers().isEmpty());

    {
        PegPrinter dropped(QStringList{}, nullptr);
        dropped.setOutputFileName(path);
        dropped.setPrintQuality(-1);
        dropped.StartPrintDoc();
    }
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(PdfJob, PdfThatCannotTakeItsPlaceFailsAndLeavesNothing)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    printer.setOutputFileName(dir.filePath(QStringLiteral("taken")));
    printer.StartPrintDoc();
    printer.DrawLine(0, 0, 100, 100, 0);
    EXPECT_EQ(errorOf([&] { printer.EndPrintDoc(); }), vb::kPathFileAccessError);
    EXPECT_FALSE(printer.printing());
    EXPECT_TRUE(leftovers().isEmpty());
}

// A file that cannot be made fails the start with the file error that says why, and leaves
// nothing that was there before.
TEST_F(PdfJob, PdfThatCannotBeMadeFailsAtTheStartWithTheReason)
{
    printer.setOutputFileName(dir.filePath(QStringLiteral("gone/sheets.pdf")));
    EXPECT_EQ(errorOf([&] { printer.StartPrintDoc(); }), vb::kPathNotFound);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sheets.pdf.part")));
    printer.setOutputFileName(path);
    EXPECT_EQ(errorOf([&] { printer.StartPrintDoc(); }), vb::kPathFileAccessError);
    EXPECT_FALSE(printer.printing());
    EXPECT_TRUE(QFileInfo(path + QStringLiteral(".part")).isDir());
}

// The ".part" file of a job that was killed is written over by the next job of the same
// PDF; the one of a job still running is left to it.
TEST_F(PdfJob, AKilledJobsPartIsWrittenOverAndALiveJobsIsLeftAlone)
{
    QFile killed(path + QStringLiteral(".part"));
    ASSERT_TRUE(killed.open(QIODevice::WriteOnly));
    killed.write("%PDF-1.4 half a job");
    killed.close();
    printer.StartPrintDoc();

    PegPrinter second(QStringList{}, nullptr);
    second.setOutputFileName(path);
    second.setPrintQuality(-1);
    EXPECT_EQ(errorOf([&] { second.StartPrintDoc(); }), vb::kFileAlreadyOpen);
    EXPECT_FALSE(second.printing());

    printer.DrawLine(0, 0, 100, 100, 0x000000FF, true, true);
    printer.EndPrintDoc();
    EXPECT_EQ(pdfPageCount(path), 1);
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("sheets.pdf")});
}

// A PDF cut short (here by a file size limit, as by a full disk) is a failed job: error 61
// and no file, never half a PDF.
TEST_F(PdfJob, PdfCutShortFailsAndLeavesNothing)
{
    printer.StartPrintDoc();
    printer.setPicture(noise(QSize(200, 200)));
    printer.PrintPicture(1440, 1440, 1440, 1440);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int error = errorOf([&] { printer.EndPrintDoc(); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(error, vb::kDiskFull);
    EXPECT_FALSE(printer.printing());
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(PdfJob, CallsOutsideAJobAndWithoutDestinationFail)
{
    EXPECT_EQ(errorOf([&] { printer.NewPage(); }), 482);
    EXPECT_EQ(errorOf([&] { printer.EndPrintDoc(); }), 482);
    EXPECT_EQ(errorOf([&] { printer.hdc(); }), 482);

    PegPrinter nowhere(QStringList{}, nullptr);
    EXPECT_EQ(errorOf([&] { nowhere.StartPrintDoc(); }), 484);
    EXPECT_FALSE(nowhere.printing());
}

// Every quality prints a letter sheet, also with no margins at all; the page reaches the PDF
// as Flate-compressed pixels, never as JPEG.
class EveryQuality : public ::testing::TestWithParam<int> {};

TEST_P(EveryQuality, PrintsALetterSheetLosslessly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    PegPrinter printer(QStringList{}, nullptr);
    printer.setPageOutput(printing::PrinterPageOutput::forPdf(path, QMarginsF()));
    printer.setPrintQuality(GetParam());
    printer.StartPrintDoc();
    const int dpi = printing::dpiForQuality(GetParam());
    EXPECT_EQ(printer.pageImage().size(), QSize(int(8.5 * dpi), 11 * dpi));
    printer.setScaleMode(1);
    printer.DrawLine(1440, 1440, 2880, 2880, 0x000000FF, true, true);
    printer.DrawLine(0, 0, 8.5 * 1440 - 1, 11 * 1440 - 1, 0); // corner to corner
    printer.EndPrintDoc();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_EQ(pdfPageCount(path), 1);
    EXPECT_TRUE(pdf.contains("/FlateDecode"));
    EXPECT_FALSE(pdf.contains("/DCTDecode"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("sheet.pdf")});
}

INSTANTIATE_TEST_SUITE_P(Letter, EveryQuality, ::testing::Values(-1, -2, -3, -4),
                         [](const auto& info) { return "quality" + std::to_string(-info.param); });

QString tool(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    EXPECT_FALSE(found.isEmpty()) << name.toStdString() << " (poppler-utils) is needed; scripts/setup.sh installs it";
    return found;
}

// Pixels that equal their eight neighbours: where any renderer must show the page's own colour.
bool inside(const QImage& page, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (page.pixel(x + dx, y + dy) != page.pixel(x, y))
                return false;
    return true;
}

// One page of a PDF rendered at 300 dpi into stem + ".png"; the renderer's exit code.
int renderPage(const QString& render, const QString& pdf, const QString& stem, int page)
{
    return QProcess::execute(render, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                      QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page), pdf,
                                      stem});
}

// The images drawn on one page of a PDF, in drawing order, each with the object that holds it.
struct StoredImage {
    QImage pixels;
    QString object;
};

std::vector<StoredImage> storedImages(const QString& extract, const QString& pdf, const QString& stem, int page = 1)
{
    const QStringList firstPage{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
    QProcess list;
    list.start(extract, firstPage + QStringList{QStringLiteral("-list"), pdf});
    EXPECT_TRUE(list.waitForFinished());
    EXPECT_EQ(QProcess::execute(extract, firstPage + QStringList{QStringLiteral("-png"), pdf, stem}), 0);
    std::vector<StoredImage> images;
    const QStringList lines = QString::fromLatin1(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2)) { // under the heading and its rule
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        const QString file = stem + QStringLiteral("-%1.png").arg(images.size(), 3, 10, QLatin1Char('0'));
        images.push_back({QImage(file).convertToFormat(QImage::Format_RGB32), columns.value(10)});
    }
    return images;
}

// The PDF holds the page raster's own pixels (noise that any lossy step would change, sharp
// edges) and shows them where the page has them; a piece the page repeats (the same picture
// printed twice) is stored once and drawn twice.
TEST_F(PdfJob, HoldsThePageRasterPixelForPixel)
{
    const QString extract = tool(QStringLiteral("pdfimages")), render = tool(QStringLiteral("pdftoppm"));
    ASSERT_FALSE(extract.isEmpty() || render.isEmpty());
    const auto [left, top] = startPictureJob();
    printer.PrintPicture(left + 100, top + 200, 60 * 3, 40 * 2);
    printer.PrintPicture(left + 500, top + 200, 60 * 3, 40 * 2);
    printer.DrawLine(700, 900, 1000, 1300, 0x0000FF00, true, true);
    printer.DrawLine(10, 1500, 1200, 1520, 0x00800080);
    const QImage page = printer.pageImage().copy();
    // The next page reuses the raster: what the PDF holds of this one must not follow it.
    printer.NewPage();
    printer.DrawLine(0, 0, 50, 50, 0, true, true);
    printer.EndPrintDoc();

    const QString stem = dir.filePath(QStringLiteral("out"));
    const std::vector<QRect> pieces = printing::inkedPieces(page, printing::inkCutFor(300));
    const std::vector<StoredImage> stored = storedImages(extract, path, stem);
    ASSERT_EQ(stored.size(), pieces.size());
    std::vector<QImage> distinct;
    QSet<QString> objects;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const QImage expected = page.copy(pieces[i]);
        EXPECT_EQ(stored[i].pixels, expected) << "piece " << i;
        if (std::find(distinct.begin(), distinct.end(), expected) == distinct.end())
            distinct.push_back(expected);
        objects.insert(stored[i].object);
    }
    EXPECT_LT(distinct.size(), pieces.size()) << "the picture printed twice gives the same pieces twice";
    EXPECT_EQ(size_t(objects.size()), distinct.size());

    ASSERT_EQ(renderPage(render, path, stem, 1), 0);
    const QImage rendered = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rendered.size(), QSize(int(8.5 * 300), 11 * 300));
    int misplaced = 0;
    for (const QRect& piece : pieces) {
        const QRect around = piece.adjusted(-3, -3, 3, 3) & page.rect().adjusted(1, 1, -1, -1);
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                misplaced += inside(page, x, y) && rendered.pixel(x + 75, y + 75) != page.pixel(x, y);
    }
    EXPECT_EQ(misplaced, 0);
}

// A part drawn once and placed twice on each of two pages is stored once, holds the part's
// own pixels and shows them at each place; the pages carry nothing else.
TEST_F(PdfJob, APlacedPartIsStoredOnceForEveryPlaceAndPage)
{
    const QString extract = tool(QStringLiteral("pdfimages")), render = tool(QStringLiteral("pdftoppm"));
    ASSERT_FALSE(extract.isEmpty() || render.isEmpty());
    const auto [left, top] = startPictureJob();
    const QRect box(100, 200, 180, 80);
    printer.beginPart(box);
    printer.PrintPicture(left + box.left(), top + box.top(), box.width(), box.height());
    const printing::PlacedImage part = printer.copyPart(box);
    printer.endPart();
    EXPECT_EQ(part.at, box.topLeft());
    const QPoint places[] = {box.topLeft(), QPoint(900, 1200)};
    for (int page = 0; page < 2; ++page) {
        if (page > 0)
            printer.NewPage();
        for (const QPoint& at : places)
            printer.place({part.image, at});
    }
    printer.EndPrintDoc();

    const QString stem = dir.filePath(QStringLiteral("out"));
    QSet<QString> objects;
    for (int page = 1; page <= 2; ++page) {
        const std::vector<StoredImage> stored = storedImages(extract, path, stem + QString::number(page), page);
        ASSERT_EQ(stored.size(), 2u) << "page " << page;
        for (const StoredImage& image : stored) {
            EXPECT_EQ(image.pixels, part.image);
            objects.insert(image.object);
        }
    }
    EXPECT_EQ(objects.size(), 1);

    ASSERT_EQ(renderPage(render, path, stem, 2), 0);
    const QImage rendered = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    for (const QPoint& at : places) {
        int misplaced = 0;
        for (int y = 1; y < box.height() - 1; ++y)
            for (int x = 1; x < box.width() - 1; ++x)
                misplaced += inside(part.image, x, y) && rendered.pixel(at.x() + x + 75, at.y() + y + 75) != part.image.pixel(x, y);
        EXPECT_EQ(misplaced, 0) << at.x() << "," << at.y();
    }
}

// Sheets that repeat a page store its pixels once; a page that puts other pixels where the
// last one had them (more than the job keeps copies of) gets its own.
TEST_F(PdfJob, RepeatedPagesAreStoredOnceAndChangedOnesAnew)
{
    const QString extract = tool(QStringLiteral("pdfimages"));
    ASSERT_FALSE(extract.isEmpty());
    printer.StartPrintDoc();
    printer.setScaleMode(1);
    std::vector<QImage> pages;
    for (const quint32 seed : {7u, 7u, 8u}) {
        if (!pages.empty())
            printer.NewPage();
        printer.setPicture(noise(QSize(300, 200), seed));
        printer.PrintPicture(720, 720, 9 * 1440, 5 * 1440); // over half the page
        pages.push_back(printer.pageImage().copy());
    }
    printer.EndPrintDoc();

    const std::vector<QRect> pieces = printing::inkedPieces(pages[0], printing::inkCutFor(150));
    std::vector<std::vector<StoredImage>> stored;
    for (int page = 1; page <= 3; ++page) {
        const QString stem = dir.filePath(QStringLiteral("page%1").arg(page));
        stored.push_back(storedImages(extract, path, stem, page));
        ASSERT_EQ(stored.back().size(), pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i)
            ASSERT_EQ(stored.back()[i].pixels, pages[size_t(page - 1)].copy(pieces[i])) << "page " << page << " piece " << i;
    }
    int sharedWithFirst = 0, sharedWithSecond = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        sharedWithFirst += stored[1][i].object == stored[0][i].object;
        sharedWithSecond += stored[2][i].object == stored[1][i].object;
    }
    EXPECT_GT(sharedWithFirst, 0);
    EXPECT_LT(sharedWithFirst, int(pieces.size())) << "the job keeps copies of every piece";
    EXPECT_EQ(sharedWithSecond, 0);
}

TEST(PrinterList, CountsFromOneAndSelects)
{
    PegPrinter printer(QStringList{QStringLiteral("Office"), QStringLiteral("Lab")}, nullptr);
    EXPECT_EQ(printer.PrinterCount(), 2);
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Office"));
    printer.SelectPrinter(2);
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Lab"));
    EXPECT_EQ(printer.PrinterNameAt(0), QString());
    EXPECT_EQ(errorOf([&] { printer.SelectPrinter(3); }), 5);
    EXPECT_EQ(printer.property("PrinterName").toString(), QStringLiteral("Lab"));
}

} // namespace
