// A metafile picture that the drawing budget accepts prints whole through the real element
// library and print job, at every button size and print quality: its last record, a red
// square, is on paper, at the acceptance limit and just under it. One whose play reaches the
// safety stop (an element many times larger than its button) stops the whole job instead;
// a turned one far larger than its button prints the part that shows.

#include "PrintJob.h"
#include "PrintedAlone.h"

#include "../AppTestSupport.h"
#include "../document/DocumentFixture.h"

#include "FullFrames.h"

#include "printing/PageOutput.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <tuple>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using apptest::printedAlone;
using apptest::redPixels;

// Size, quality, and how many fills fewer than the limit the picture holds.
using PrintCase = std::tuple<qly::ButtonSize, int, int>;

class MetafilePrint : public apptest::DocumentTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(MetafilePrint, AnAcceptedPicturePrintsWhole)
{
    const auto [size, quality, fewer] = GetParam();
    static const int atLimit = wmftest::fullFramesAtLimit();
    ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("fills.wmf"), wmftest::fullFramesThenRedSquareFile(atLimit - fewer)));
    // Two inches square on the face, its top left corner well inside the cut circle at every
    // size.
    addPicture(*window, dir.path() + "/", "fills.wmf", 1400, 1400, 2880, 2880);
    document().Refresh();
    ASSERT_TRUE(ui.reports.isEmpty());

    const std::vector<QImage> placed = printedAlone(window, size, quality);

    EXPECT_TRUE(ui.reports.isEmpty()) << ui.reports.front().description.toStdString();
    EXPECT_GT(redPixels(placed), 0);
}

INSTANTIATE_TEST_SUITE_P(SizesAndQualities, MetafilePrint,
                         ::testing::Combine(::testing::Values(qly::kSize125, qly::kSize225, qly::kSize300),
                                            ::testing::Values(-1, -2, -3, -4), ::testing::Values(0, 1)));

// --- a picture with transparent parts ---

// A picture drawn as a masked pair of bitmaps (as LibreOffice draws transparent ones), an
// inch square at the centre of a blue face, prints red where it paints and the face's blue
// everywhere else in its box, at every size and quality.
class MaskedMetafilePrint : public apptest::DocumentTest,
                            public ::testing::WithParamInterface<std::tuple<qly::ButtonSize, int>> {};

TEST_P(MaskedMetafilePrint, ShowsTheFaceWhereThePictureIsTransparent)
{
    const auto [size, quality] = GetParam();
    ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("masked.wmf"),
                                           wmftest::maskedRedCentre().bytes(std::array{0, 0, 30, 30}, 30)));
    document().setColor(0xFF0000); // blue, as colours are stored
    addPicture(*window, dir.path() + "/", "masked.wmf", 1680, 1680, 1440, 1440);
    document().Refresh();
    ASSERT_TRUE(ui.reports.isEmpty());

    const std::vector<QImage> placed = printedAlone(window, size, quality);

    ASSERT_FALSE(placed.empty());
    const QImage& button = *std::max_element(placed.begin(), placed.end(), [](const QImage& a, const QImage& b) {
        return a.width() * qint64(a.height()) < b.width() * qint64(b.height());
    });
    QRect red;
    for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x)
            if ((button.pixel(x, y) & 0xFFFFFF) == 0xFF0000)
                red |= QRect(x, y, 1, 1);
    ASSERT_FALSE(red.isEmpty());
    // The picture's box: the red ninth and a ninth around it, less a pixel of rounding.
    const QRect box = red.adjusted(-red.width() + 1, -red.height() + 1, red.width() - 1, red.height() - 1);
    int other = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = button.pixel(x, y) & 0xFFFFFF;
            other += p != 0xFF0000 && p != 0x0000FF;
        }
    }
    EXPECT_EQ(other, 0) << "pixels neither the picture's red nor the face's blue";
    EXPECT_GT(box.width(), 2 * red.width());
}

INSTANTIATE_TEST_SUITE_P(SizesAndQualities, MaskedMetafilePrint,
                         ::testing::Combine(::testing::Values(qly::kSize125, qly::kSize225, qly::kSize300),
                                            ::testing::Values(-1, -2, -3, -4)));

// --- a picture far larger than what shows of it ---

// Holds the process's address space to what it has now and a little more while it lives:
// a picture that asked for memory by its element's whole size, gigabytes here, would get none.
// The address sanitizer reserves its shadow memory as it goes, so its builds run without.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap([[maybe_unused]] rlim_t more)
    {
        getrlimit(RLIMIT_AS, &saved_);
#if !defined(__SANITIZE_ADDRESS__)
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit capped = saved_;
        capped.rlim_cur = std::min<rlim_t>(saved_.rlim_max, rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + more);
        setrlimit(RLIMIT_AS, &capped);
#endif
    }
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

private:
    rlimit saved_{};
};

// A red picture on an element 25 inches square centred on its face, turned by each angle,
// printed at 1200 dpi: the button shows it red at its centre, drawn only over the cut circle's
// box, where the element's whole box (30000 pixels square) would take gigabytes.
class HugeTurnedMetafilePrint : public apptest::DocumentTest, public ::testing::WithParamInterface<short> {};

TEST_P(HugeTurnedMetafilePrint, PrintsWhatShowsOfIt)
{
    wmftest::WmfBuilder red(2);
    red.windowOrg(0, 0).windowExt(100, 100).brush(0x0000FF).select(0).pen(0, 0, 5).select(1).rectangle(0, 0, 101, 101);
    ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("red.wmf"), red.bytes()));
    addPicture(*window, dir.path() + "/", "red.wmf", -15600, -15600, 36000, 36000, GetParam());
    document().Refresh();
    ASSERT_TRUE(ui.reports.isEmpty());

    std::vector<QImage> placed;
    {
        const AddressSpaceCap cap(rlim_t(2) << 30);
        placed = printedAlone(window, qly::kSize225, -4);
    }

    EXPECT_TRUE(ui.reports.isEmpty()) << ui.reports.front().description.toStdString();
    ASSERT_FALSE(placed.empty());
    const QImage& button = *std::max_element(placed.begin(), placed.end(), [](const QImage& a, const QImage& b) {
        return a.width() * qint64(a.height()) < b.width() * qint64(b.height());
    });
    EXPECT_EQ(button.pixel(button.width() / 2, button.height() / 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_GT(redPixels(placed), button.width() * button.height() / 2);
}

INSTANTIATE_TEST_SUITE_P(Angles, HugeTurnedMetafilePrint, ::testing::Values(0, 90, 180, 270));

// --- a picture that cannot print whole ---

// Rings of two points at the frame's middle outlined in white, with a pen one pixel wide on the
// measure's frame, which on the page grows with the element: on an element many times larger
// than its button each ring is stroked with a wide pen, whose outline (a disc) costs many
// times what walking a one-pixel line costs, and the same picture costs several times its
// measure.
QByteArray widePenRings()
{
    constexpr int kSide = 8192, kRings = 8000, kRecords = 20;
    wmftest::WmfBuilder b(2);
    b.windowOrg(0, 0).windowExt(kSide, kSide).pen(0xFFFFFF, 2).select(0).brush(0, 1).select(1);
    QByteArray rings;
    const auto word = [&](int v) {
        rings += char(v & 0xFF);
        rings += char((v >> 8) & 0xFF);
    };
    word(kRings);
    for (int i = 0; i < kRings; ++i)
        word(2);
    for (int i = 0; i < kRings; ++i) {
        const int x = 4000 + i % 190, y = 4000 + i / 190 * 4;
        for (int v : {x, y, x + 1, y})
            word(v);
    }
    for (int i = 0; i < kRecords; ++i)
        b.rawRecord(0x0538, rings);
    return b.bytes(std::array{0, 0, kSide, kSide}, 1440);
}

struct StopCase {
    const char* name;
    int sheets;
    int slot;         // the costly button's slot; slot 0 holds a plain button when it is free
    bool earlierFile; // a PDF of an earlier job lies where this one goes
};

// Such a picture, accepted by its measure, on an element 25 inches square centred on its face,
// passes the safety stop at 1200 dpi. The job prints nothing (no PDF, or the earlier one as it was),
// whatever was printed before it on the sheet, and says so once, naming the picture by its
// file name.
class MetafilePrintStop : public apptest::DocumentTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(MetafilePrintStop, StopsTheJobAndNamesThePicture)
{
    const StopCase& c = GetParam();
    static const QByteArray picture = widePenRings();
    ASSERT_LE(metafile::read(picture)->cost, metafile::kMaxPictureMeasure);
    ASSERT_TRUE(wmftest::WmfBuilder::write(dir.filePath("big.wmf"), picture));
    addPicture(*window, dir.path() + "/", "big.wmf", -15600, -15600, 36000, 36000);
    document().Refresh();
    ASSERT_TRUE(ui.reports.isEmpty()) << "the screen shows it";
    qly::SheetSlots sheet;
    sheet[size_t(c.slot)] = window;
    if (c.slot != 0) {
        qly::frmButton* plain = newWindow();
        addElement(*plain, qly::kShape, 900, 1300, 2000, 2000);
        sheet[0] = plain;
    }
    const QString pdf = dir.filePath("sheets.pdf");
    const QByteArray earlier = "an earlier job's file";
    if (c.earlierFile) {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }

    printing::PegPrinter peg{QStringList{}, nullptr};
    qly::PrintSettings settings;
    settings.quality = -4;
    settings.size = qly::kSize225;
    settings.sheets = c.sheets;
    settings.pdfFile = pdf;
    EXPECT_FALSE(qly::PrintJob(peg).Run(settings, sheet));

    EXPECT_FALSE(peg.printing());
    if (c.earlierFile) {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlier);
    } else {
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.earlierFile ? 2 : 1) << "no part of a PDF is left";
    EXPECT_TRUE(ui.reports.isEmpty()) << ui.reports.front().description.toStdString();
    ASSERT_EQ(ui.prompts.size(), 1);
    const QString& text = ui.prompts.front().text;
    EXPECT_TRUE(text.contains("\"big.wmf\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("Picture too complex to draw")) << text.toStdString();
    EXPECT_FALSE(text.contains(dir.path())) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sheets, MetafilePrintStop,
                         ::testing::Values(StopCase{"Alone", 1, 0, false},
                                           StopCase{"AfterAPrintedButtonOverAnEarlierFile", 1, 1, true},
                                           StopCase{"InTheLastSlotOfThreeSheets", 3, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
