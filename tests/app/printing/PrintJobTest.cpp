/*
 * Runs print jobs through PrintJob and checks what reaches the page output, what the user is asked
 * and what the job returns. The Job tests wrap an output that keeps pages as images in a
 * FailingOutput, so that a chosen call can throw a given error number. They call useOutput first,
 * which hands that pair to peg, then run, and read the outcome from pages_, ui and the fake
 * documents' call lists. The PdfJob tests print a real document window and look at the files on
 * disk instead.
 */
#include "FakeDocument.h"
#include "PrintJob.h"

#include "../AppTestSupport.h"
#include "../document/DocumentFixture.h"

#include "printing/PageOutput.h"
#include "printing/PegPrinter.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QColor>

#include <memory>

namespace {

using apptest::FakeDocument;

TEST(SheetCount, AnythingButAPositiveNumberPrintsOneSheet)
{
    EXPECT_EQ(qly::sheetCountOf(""), 1);
    EXPECT_EQ(qly::sheetCountOf("0"), 1);
    EXPECT_EQ(qly::sheetCountOf("abc"), 1);
    EXPECT_EQ(qly::sheetCountOf("3"), 3);
    EXPECT_EQ(qly::sheetCountOf("999"), 999);
}

// Pages kept as images, with one scripted failure: the given error on the n-th call of the
// named step (0 for none).
class FailingOutput : public printing::PageOutput {
public:
    // Takes ownership of inner but keeps step as a bare pointer, so the name has to outlive this
    // object, as the tests' string literals do.
    FailingOutput(std::unique_ptr<printing::PageOutput> inner, const char* step, int n, int32_t error)
        : inner_(std::move(inner)), step_(step), n_(n), error_(error)
    {
    }
    printing::PageFormat format(int dpi, int orientation) const override { return inner_->format(dpi, orientation); }
    void begin(const QString& docName, int dpi, int orientation) override
    {
        // The scripted error is thrown before inner_ is called, so the wrapped output never sees
        // the failed step.
        fail("begin");
        inner_->begin(docName, dpi, orientation);
    }
    void addPage(const QImage& raster, const std::vector<printing::PlacedImage>& placed) override
    {
        fail("addPage");
        inner_->addPage(raster, placed);
    }
    void end() override
    {
        fail("end");
        inner_->end();
    }
    void abort() noexcept override { inner_->abort(); }

private:
    void fail(const char* step)
    {
        // The name is compared first, so calls of other steps are not counted. With addPage and n
        // = 2 the first page passes, the second call throws and its repeat, call 3, passes. With n
        // = 0 nothing matches, because the count is at least 1 when compared.
        if (qstrcmp(step, step_) == 0 && ++calls_ == n_)
            throw vb::Error(error_, QStringLiteral("scripted"));
    }
    std::unique_ptr<printing::PageOutput> inner_;
    const char* step_;
    int n_;
    int32_t error_;
    // Runs on for the life of the object; begin does not reset it, so a job started over does not
    // meet the same failure again.
    int calls_ = 0;
};

class Job : public ::testing::Test {
protected:
    // Letter landscape without margins at 72 dpi keeps the pages small.
    void useOutput(const char* failingStep = "", int n = 0, int32_t error = 0)
    {
        auto pages = std::make_unique<printing::ImagePageOutput>(QSizeF(8.5, 11), QMarginsF(0, 0, 0, 0));
        // Taken before the move below gives the output away; it is valid for as long as peg keeps
        // that output.
        pages_ = pages.get();
        peg.setPageOutput(std::make_unique<FailingOutput>(std::move(pages), failingStep, n, error));
    }

    // A sheet with the document in one slot and the others empty.
    static qly::SheetSlots only(int slot, QObject& document)
    {
        qly::SheetSlots sheet;
        sheet[size_t(slot)] = &document;
        return sheet;
    }

    bool run(int sheets, qly::SheetSlots sheet)
    {
        qly::PrintSettings settings;
        settings.quality = 72;
        settings.size = qly::kSize225;
        settings.sheets = sheets;
        qly::PrintJob job(peg);
        return job.Run(settings, sheet);
    }

    apptest::ScriptedUi ui;
    printing::PegPrinter peg{QStringList{}, nullptr};
    printing::ImagePageOutput* pages_ = nullptr;
    FakeDocument a, b;
};

TEST_F(Job, NSheetsGiveNPagesEachWithTheSameButtons)
{
    useOutput();
    qly::SheetSlots sheet;
    sheet[0] = &a;
    sheet[3] = &b;
    EXPECT_TRUE(run(3, sheet));
    EXPECT_TRUE(pages_->ended());
    EXPECT_EQ(pages_->pages().size(), 3u);
    EXPECT_EQ(pages_->docName(), "Quillory");
    // Each document is drawn once for the job and placed on every sheet.
    EXPECT_EQ(a.calls.size(), 1);
    EXPECT_EQ(b.calls.size(), 1);
    EXPECT_EQ(pages_->pages()[1], pages_->pages()[0]);
    EXPECT_EQ(pages_->pages()[2], pages_->pages()[0]);
    // At 72 dpi a pixel is 20 twips, so this one starts at (2000, 2000). The circle has its centre
    // at (2700, 3420) and a radius of 1980; the distance is about 1583, well inside.
    EXPECT_NE(pages_->pages()[0].pixel(100, 100) & 0xFFFFFF, 0xFFFFFFu); // slot 0's circle
    EXPECT_EQ(peg.Orientation(), printing::kLandscape);
    EXPECT_TRUE(ui.prompts.isEmpty());
}

TEST_F(Job, NoFilledSlotStillGivesOneBlankPagePerSheet)
{
    useOutput();
    EXPECT_TRUE(run(2, {}));
    EXPECT_TRUE(pages_->ended());
    ASSERT_EQ(pages_->pages().size(), 2u);
    EXPECT_EQ(pages_->pages()[1].pixel(300, 300) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(Job, RetryRepeatsOnlyTheFailingNewPage)
{
    // Sheet 1 is call 1, sheet 2 fails as call 2 and is repeated as call 3, and sheet 3 is call 4:
    // three pages get through.
    useOutput("addPage", 2, 482);
    ui.answers = {qly::vbRetry};
    EXPECT_TRUE(run(3, only(1, a)));
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_TRUE(ui.prompts[0].text.startsWith("An error occurred at the printer, no other information is known. "
                                              "Physically inspect your printer to make sure all connections are valid"));
    EXPECT_EQ(ui.prompts[0].style, qly::vbRetryCancel | qly::vbExclamation);
    ASSERT_EQ(pages_->pages().size(), 3u);
    EXPECT_EQ(a.calls.size(), 1); // drawn once, placed on each sheet
    EXPECT_EQ(pages_->pages()[1], pages_->pages()[0]);
    EXPECT_EQ(pages_->pages()[2], pages_->pages()[0]);
}

// A failed end has dropped the document: Retry prints every sheet again, and asks once.
TEST_F(Job, RetryAfterAFailedEndPrintsTheWholeJobAgain)
{
    // The throw comes before the wrapped end, so ended() can turn true only through the second
    // try.
    useOutput("end", 1, 482);
    ui.answers = {qly::vbRetry};
    EXPECT_TRUE(run(2, only(1, a)));
    EXPECT_EQ(ui.prompts.size(), 1);
    EXPECT_TRUE(pages_->ended());
    EXPECT_EQ(pages_->pages().size(), 2u);
    EXPECT_EQ(a.calls.size(), 2); // drawn once for each try of the job
}

TEST_F(Job, ACancelledJobIsAbortedAndPrintsNothingMore)
{
    useOutput("addPage", 1, 484);
    ui.answers = {qly::vbCancel};
    EXPECT_FALSE(run(3, only(0, a)));
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_TRUE(ui.prompts[0].text.startsWith("Printer Problem: Make sure you have a printer installed"));
    EXPECT_TRUE(pages_->aborted());
    EXPECT_FALSE(pages_->ended());
    // The document is drawn before addPage is reached, so it has its one call although no page was
    // kept.
    EXPECT_EQ(a.calls.size(), 1);
    EXPECT_FALSE(peg.printing());
}

TEST_F(Job, AnUnsupportedPropertyOffersNoRetry)
{
    useOutput("begin", 1, 483);
    EXPECT_FALSE(run(1, only(0, a)));
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts[0].style, qly::vbOKOnly | qly::vbExclamation);
    EXPECT_TRUE(a.calls.isEmpty());
}

TEST_F(Job, AFailureThatIsNotAPrinterErrorIsReported)
{
    useOutput("begin", 1, 7);
    EXPECT_FALSE(run(1, {}));
    EXPECT_TRUE(ui.prompts.isEmpty());
    // Error 7 goes to the reports, where 482, 483 and 484 above lead to a prompt; either way run
    // returns a result instead of throwing.
    ASSERT_EQ(ui.reports.size(), 1);
    EXPECT_EQ(ui.reports[0].number, 7);
    EXPECT_EQ(ui.reports[0].function, "cmdPrint_Click");
}

// --- the whole road to a PDF file ---

bool haveTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

QString pdfInfo(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {pdf});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

class PdfJob : public apptest::DocumentTest {};

TEST_F(PdfJob, TwoSheetsOfARedButtonAsLandscapeLetter)
{
    if (!haveTool("pdfinfo") || !haveTool("pdftoppm"))
        GTEST_SKIP() << "poppler-utils are not installed";
    // The low byte of a colour is its red part, so this is the pure red the pixel checks look for.
    document().setColor(0x000000FF);
    const QString pdf = dir.filePath("sheets.pdf");
    printing::PegPrinter peg{QStringList{}, nullptr};
    qly::PrintSettings settings;
    settings.quality = -2; // 300 dpi, 4.8 twips per pixel
    settings.size = qly::kSize225;
    settings.sheets = 2;
    settings.pdfFile = pdf;
    qly::SheetSlots sheet;
    sheet[0] = window;
    qly::PrintJob job(peg);
    ASSERT_TRUE(job.Run(settings, sheet));
    ASSERT_TRUE(ui.reports.isEmpty()) << ui.reports.front().description.toStdString();

    const QString info = pdfInfo(pdf);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Quillory\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+792 x 612 pts"))) << info.toStdString();

    QProcess render;
    // Renders the second sheet alone at the job's own 300 dpi. Smoothing is off to keep edges
    // sharp, and -singlefile leaves the page number out of the name, which gives the page.png read
    // below.
    render.start(QStringLiteral("pdftoppm"), {"-r", "300", "-aa", "no", "-aaVector", "no", "-f", "2", "-l", "2", "-png",
                                              "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(dir.filePath("page.png"));
    ASSERT_EQ(page.size(), QSize(3300, 2550));
    // Pixels of the rendered page from twips of the printable area. The page reaches the PDF
    // as a picture, which a renderer may smooth by a shade at its edges.
    const double left = peg.LMargin() / 4.8, top = peg.TMargin() / 4.8;
    // The 4.8 is 1440 / 300 twips per pixel; int drops the fraction, and dx then moves by whole
    // columns.
    auto at = [&](double x, double y, int dx = 0) { return page.pixelColor(int(left + x / 4.8) + dx, int(top + y / 4.8)); };
    auto red = [](QColor c) { return c.red() >= 0xF0 && c.green() <= 0x10 && c.blue() <= 0x10; };
    auto white = [](QColor c) { return c.red() >= 0xF0 && c.green() >= 0xF0 && c.blue() >= 0xF0; };
    auto black = [](QColor c) { return c.red() < 0x80 && c.green() < 0x80 && c.blue() < 0x80; };
    EXPECT_TRUE(red(at(2700, 3420))) << "the circle's middle in red";
    EXPECT_TRUE(red(at(2700, 1600))) << "just inside the top of the circle";
    // This point is 1800 twips left of and 1800 above the centre (2700, 3420), so about 2546 away,
    // beyond the radius of 1980.
    EXPECT_TRUE(white(at(900, 1620))) << "the cut box's corner, outside the circle";
    // 2700 / 4.8 = 562.5 falls on half a pixel before the margin is added, so the thin line may
    // land in a neighbouring column; three columns are tried.
    EXPECT_TRUE(black(at(2700, 1035, -1)) || black(at(2700, 1035)) || black(at(2700, 1035, 1))) << "the top tick";
}

TEST_F(PdfJob, AnAbortedJobLeavesNoFile)
{
    const QString pdf = dir.filePath("aborted.pdf");
    printing::PegPrinter peg{QStringList{}, nullptr};
    // This output is already bound to the file, so settings.pdfFile stays unset. The first page
    // passes and the second fails, so the job is cancelled partway through.
    peg.setPageOutput(std::make_unique<FailingOutput>(printing::PrinterPageOutput::forPdf(pdf), "addPage", 2, 482));
    ui.answers = {qly::vbCancel};
    qly::PrintSettings settings;
    settings.quality = -1;
    settings.sheets = 3;
    qly::SheetSlots sheet;
    sheet[0] = window;
    qly::PrintJob job(peg);
    EXPECT_FALSE(job.Run(settings, sheet));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
