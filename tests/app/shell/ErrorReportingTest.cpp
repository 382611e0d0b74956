/*
 * Follows an error from its capture to what the user sees. A failure is recorded in two globals,
 * line and function, unless an earlier record or one relayed from an element control takes its
 * place; the report is then shown and the globals are cleared. The dialog tests check the query
 * sent to the support page, the copied system information and the end of the program after a
 * failure during start-up. The last tests cover the operating system line and the About window,
 * which share their text with that system information.
 */
#include "../AppTestSupport.h"

#include "SystemInfo.h"
#include "frmAbout.h"
#include "frmError.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using qly::ErrorReportData;
using qly::frmError;

// An element control's library record as the host sees it.
struct FakeElement {
    // Zero means that the element has no failure on record.
    int32_t line = 0;
    QString function;
    int clears = 0;
    int32_t ErrLineNumber() const { return line; }
    QString ErrFunction() const { return function; }
    // Empties the record as a host expects and counts the calls, so that a test can tell which
    // elements were cleared.
    void ErrClear()
    {
        ++clears;
        line = 0;
        function.clear();
    }
};

// The state before a failure is captured, and the report expected from it, including how often
// each element's record is cleared.
struct RecordCase {
    const char* name;
    int32_t pendingLine;          // a report already pending when the failure is captured
    int32_t elementLines[2];      // the two element controls' records, in the host's order
    bool relay;                   // the host holds element controls
    qly::RelayClear clear;
    const char* function;
    int32_t line;
    const char* source;
    int clears[2];
};

void PrintTo(const RecordCase& row, std::ostream* os)
{
    *os << row.name;
}

// Resets the pending globals after each row, so that a row that fails halfway does not hand its
// record to the next.
class ErrorRecord : public ::testing::TestWithParam<RecordCase> {
protected:
    void TearDown() override
    {
        qly::glngErrLine = 0;
        qly::gstrErrFunction.clear();
    }
    apptest::ScriptedUi ui;
};

TEST_P(ErrorRecord, RecordsOnlyWhenNoneIsPendingRelaysElementsFirstAndClears)
{
    const RecordCase& c = GetParam();
    if (c.pendingLine != 0) {
        qly::glngErrLine = c.pendingLine;
        qly::gstrErrFunction = QStringLiteral("FirstReport");
    }
    FakeElement elements[2] = {{c.elementLines[0], QStringLiteral("ElementA"), 0},
                               {c.elementLines[1], QStringLiteral("ElementB"), 0}};
    // The error carries a source of its own. The report shows it when an existing record is used,
    // and the form's name when the form records the failure itself.
    const auto failure = std::make_exception_ptr(vb::Error(481, QStringLiteral("Invalid picture"), "lumImage"));
    if (c.relay)
        qly::ReportErrorWithRelay(QStringLiteral("frmShape"), QStringLiteral("cmdOK_Click"), 40, failure,
                                  {&elements[0], &elements[1]}, c.clear);
    else
        qly::ReportError(QStringLiteral("frmShape"), QStringLiteral("cmdOK_Click"), 40, failure);

    ASSERT_EQ(ui.reports.size(), 1);
    const ErrorReportData& report = ui.reports.front();
    EXPECT_EQ(report.function, c.function);
    EXPECT_EQ(report.line, c.line);
    EXPECT_EQ(report.source, c.source);
    EXPECT_EQ(report.number, 481);
    EXPECT_EQ(elements[0].clears, c.clears[0]);
    EXPECT_EQ(elements[1].clears, c.clears[1]);
    // Cleared in every row, since a record left behind would be taken as pending by the next
    // failure.
    EXPECT_EQ(qly::glngErrLine, 0);
    EXPECT_TRUE(qly::gstrErrFunction.isEmpty());
}

using qly::RelayClear;
INSTANTIATE_TEST_SUITE_P(Table, ErrorRecord, ::testing::Values(
    RecordCase{"PlainRecords", 0, {0, 0}, false, RelayClear::Clear, "cmdOK_Click", 40, "frmShape", {0, 0}},
    RecordCase{"PlainKeepsPending", 70, {0, 0}, false, RelayClear::Clear, "FirstReport", 70, "lumImage", {0, 0}},
    RecordCase{"RelayWithoutRecordIsPlain", 0, {0, 0}, true, RelayClear::Clear, "cmdOK_Click", 40, "frmShape", {0, 0}},
    RecordCase{"RelayFirstRecordedElement", 0, {0, 30}, true, RelayClear::Clear, "ElementB", 30, "lumImage", {0, 1}},
    RecordCase{"RelayInOrder", 0, {20, 30}, true, RelayClear::Clear, "ElementA", 20, "lumImage", {1, 0}},
    RecordCase{"RelayReplacesPending", 70, {0, 30}, true, RelayClear::Clear, "ElementB", 30, "lumImage", {0, 1}},
    RecordCase{"ControllerRelaysWithoutClearing", 0, {20, 0}, true, RelayClear::Keep, "ElementA", 20, "lumImage", {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first failure comes before any step has set the line. It still needs a line other than zero,
// because zero stands for no record. The second must show its own function, which proves that the
// first was cleared.
TEST(ErrorCapture, AFailureBeforeTheFirstStepIsStillAReportAndTwoInARowShowTheirOwn)
{
    apptest::ScriptedUi ui;
    qly::guarded(QStringLiteral("modMain"), QStringLiteral("Main"), [](int32_t&) { vb::raise(5); });
    qly::guarded(QStringLiteral("frmMain"), QStringLiteral("PopulateCombo"), [](int32_t& line) {
        line = 3;
        vb::raise(9);
    });
    ASSERT_EQ(ui.reports.size(), 2);
    EXPECT_NE(ui.reports[0].line, 0);
    EXPECT_EQ(ui.reports[0].function, "Main");
    EXPECT_EQ(ui.reports[0].source, "modMain");
    EXPECT_EQ(ui.reports[1].line, 3);
    EXPECT_EQ(ui.reports[1].function, "PopulateCombo");
}

// Takes the place of the browser: notes each address and reports success. It keeps only a
// reference, so the list has to outlive it.
class RecordingOpener : public qly::UrlOpener {
public:
    explicit RecordingOpener(QList<QUrl>& log) : log_(log) {}
    bool openUrl(const QUrl& url) override
    {
        log_.append(url);
        return true;
    }

private:
    QList<QUrl>& log_;
};

class ErrorDialog : public ::testing::Test {
protected:
    void SetUp() override { previous = qly::setUrlOpener(std::make_unique<RecordingOpener>(opened)); }
    // Takes the recording opener out while the list it writes to still exists.
    void TearDown() override { qly::setUrlOpener(std::move(previous)); }

    apptest::ScriptedUi ui;
    QList<QUrl> opened;
    std::unique_ptr<qly::UrlOpener> previous;
};

TEST_F(ErrorDialog, SendsTheReportAsAnEncodedQueryToTheSupportPage)
{
    // Holds characters that would break a query if sent as they are: the separators & and =, a
    // space, a line end, and characters of two and three UTF-8 bytes.
    const QString description = QStringLiteral("a b&c=d \u00e9\u20ac\r\n");
    frmError dialog;
    dialog.Form_Load({-5, description, QStringLiteral("frmButton"), QStringLiteral("Handle_KeyDown"), 30});
    // Spaces become +, and everything but letters and digits becomes %XX for each UTF-8 byte, even
    // the dot, hyphen and underscore.
    EXPECT_EQ(dialog.query(), "version=1%2E0%2E73&errornum=%2D5&errordesc=a+b%26c%3Dd+%C3%A9%E2%82%AC%0D%0A"
                              "&module=frmButton&function=Handle%5FKeyDown&linenum=30");
    EXPECT_EQ(dialog.lblVersion->text(), "1.0.73");
    EXPECT_EQ(dialog.lblErrorNumber->text(), "-5");
    EXPECT_EQ(dialog.Label3->text(), "If you are able to re-create this error, please submit the following "
                                     "information to Corvane at \r\n");

    dialog.lblURL_Click();
    ASSERT_EQ(opened.size(), 1);
    const QUrl& url = opened.front();
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_TRUE(url.toString().startsWith(qly::kSupportAddress + "?"));
    const QUrlQuery query(url);
    // QUrlQuery leaves + as it is, so the test turns it back into a space; this works because the
    // description has no plus of its own.
    EXPECT_EQ(query.queryItemValue("errordesc", QUrl::FullyDecoded).replace('+', ' '), description);
    EXPECT_EQ(query.queryItemValue("errornum", QUrl::FullyDecoded), "-5");
    EXPECT_EQ(query.queryItemValue("function", QUrl::FullyDecoded), "Handle_KeyDown");
    // Six fields show that the & and = in the description did not split it.
    EXPECT_EQ(query.queryItems().size(), 6);
}

// Each of the 3000 characters takes six once encoded, 18000 in all. Within 1024 there is room for
// 170 whole ones, 1020 in length, and the pattern rejects a cut inside a pair of bytes.
TEST_F(ErrorDialog, CapsALongDescriptionWithoutSplittingACharacter)
{
    frmError dialog;
    dialog.Form_Load({5, QString(3000, QChar(0xE9)), QStringLiteral("frmMain"), QStringLiteral("X"), 1});
    const QString field = dialog.query().section(QStringLiteral("&errordesc="), 1).section('&', 0, 0);
    EXPECT_LE(field.size(), 1024);
    EXPECT_GT(field.size(), 900);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(%C3%A9)+$")).match(field).hasMatch()) << field.left(40).toStdString();
}

TEST_F(ErrorDialog, CopiesTheSystemInformationWithTheControlLibrariesVersions)
{
    apptest::registerControlLibraries();
    // Known text goes on the clipboard first, so that only a real copy can pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    frmError dialog;
    dialog.cmdCopy->click();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text, qly::CollectSystemInfo());
    EXPECT_TRUE(text.startsWith("QLY Version:  Version 1.0 Build 73\r\n" + qly::GetOSVersion() + "\r\n"));
    EXPECT_TRUE(qly::GetOSVersion().startsWith("Linux, v")) << qly::GetOSVersion().toStdString();
    // The pattern allows further suffixes after ".so" but stays within one line, so a name cannot
    // be matched with the version of another library.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("liblumpack\\.so[^\r\n]*:  v1\\.0\\.0\\.71\r\n"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("libCurvix\\.so[^\r\n]*:  v2\\.1\\.0\\.68\r\n"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("libQt6Core\\.so[^\r\n]*:  v6\\.[0-9.]+\r\n"))));
    EXPECT_TRUE(text.endsWith("\r\n"));
}

// The whole road of a report during start-up: the real dialog, closed by its button, ends
// the program through the exit step.
TEST_F(ErrorDialog, ClosingBeforeTheMainWindowShowsEndsTheProgramAfterwardsOnlyTheDialog)
{
    // The exit step is replaced by a counter, as the real one would end the test program.
    int exits = 0;
    auto previousExit = qly::setProgramExit([&exits] { ++exits; });
    auto previousPresenter = qly::setErrorPresenter(std::make_unique<qly::FormErrorPresenter>());
    // Must be called before the report: the click is queued, and runs once the modal dialog has
    // its event loop going.
    const auto pressClose = [] {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<frmError*>(QApplication::activeModalWidget()))
                dialog->cmdClose->click();
        });
    };

    // The same error is reported twice and only this flag differs: before the main window has
    // shown, closing the dialog ends the program; afterwards it does not.
    qly::setMainWindowShown(false);
    pressClose();
    qly::ReportError(QStringLiteral("frmMain"), QStringLiteral("MDIForm_Load"), 3, std::make_exception_ptr(vb::Error::standard(5)));
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(qly::programEnding());

    // Without this the second half would still see the ending state of the first.
    qly::resetProgramEnding();
    qly::setMainWindowShown(true);
    pressClose();
    qly::ReportError(QStringLiteral("frmMain"), QStringLiteral("tlbGeneral_ButtonClick"), 2,
                     std::make_exception_ptr(vb::Error::standard(5)));
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(qly::programEnding());

    qly::setErrorPresenter(std::move(previousPresenter));
    qly::setProgramExit(std::move(previousExit));
}

struct OSCase {
    qly::OSVersionInfo info;
    const char* line;
};

void PrintTo(const OSCase& row, std::ostream* os)
{
    *os << row.line;
}

// Formats given version records, so the result does not depend on the system the tests run on.
class OSLine : public ::testing::TestWithParam<OSCase> {};

TEST_P(OSLine, FormatsNameVersionBuildAndTrimmedExtra)
{
    EXPECT_EQ(qly::FormatOSVersion(GetParam().info), GetParam().line);
}

// In the first row only the low 16 bits are the build: 0x08AE is 2222. On platform 2 a build of
// 40000, more than a signed 16-bit number holds, gives 0, and an unknown platform gives an empty
// name and build 0. The extra text loses its blanks and trailing nulls, and its comma is left out
// when it is empty.
INSTANTIATE_TEST_SUITE_P(Table, OSLine, ::testing::Values(
    OSCase{{1, 4, 10, 0x040A08AE, QStringLiteral(" A \0\0")}, "Windows 98, v4.10 Build 2222, A"},
    OSCase{{1, 4, 0, 950, QString()}, "Windows 95, v4.0 Build 950"},
    OSCase{{2, 5, 0, 2195, QStringLiteral("Service Pack 4")}, "Windows NT/2000, v5.0 Build 2195, Service Pack 4"},
    OSCase{{2, 5, 1, 40000, QString()}, "Windows NT/2000, v5.1 Build 0"},
    OSCase{{7, 6, 1, 12, QString()}, ", v6.1 Build 0"},
    OSCase{{qly::kLinuxPlatform, 6, 1, 12, QStringLiteral("Debian GNU/Linux 12 (bookworm)")},
           "Linux, v6.1 Build 12, Debian GNU/Linux 12 (bookworm)"}));

TEST(AboutWindow, ShowsNameVersionCompanyAndTheSystem)
{
    qly::frmAbout about;
    EXPECT_EQ(about.Label1->text(), "Quillory");
    EXPECT_EQ(about.Label2->text(), "Version 1.0 Build 73");
    EXPECT_TRUE(about.Label3->text().endsWith(" Corvane"));
    // Compared with the function and not with fixed text, as the system differs between machines.
    EXPECT_EQ(about.lblOS->text(), qly::GetOSVersion());
    EXPECT_TRUE(about.txtControls->toPlainText().startsWith("QLY Version:  Version 1.0 Build 73"));
}

} // namespace
