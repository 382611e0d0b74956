// Printing through a real print queue. The test starts a scheduler of its own (cupsd with its
// configuration, spool and logs in a private folder, reached through its own socket) with
// one queue that uses the PDF printer's driver and writes the job into that folder. It
// installs nothing; without the scheduler or the driver it is skipped. The scheduler is
// stopped by its process id at the end.

#include "ModalDialog.h"
#include "frmPrint.h"

#include "../AppTestSupport.h"
#include "../document/DocumentFixture.h"

#include "printing/PegPrinter.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <memory>

namespace {

const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kPdfDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kQueue = QStringLiteral("QlyPDF");

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

class PrivateScheduler {
public:
    // Empty when the scheduler is running with the queue, else why not.
    QString start()
    {
        if (!QFileInfo::exists(kCupsd) || !QFileInfo::exists(kPdfDriver))
            return QStringLiteral("cups or printer-driver-cups-pdf is not installed");
        if (geteuid() != 0)
            return QStringLiteral("a private scheduler needs root");
        if (!root_.isValid())
            return QStringLiteral("no temporary folder");
        // The filters run as the scheduler's unprivileged user and must reach the spool.
        QFile::setPermissions(root_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out"})
            QDir(root_.path()).mkpath(QString::fromLatin1(sub));
        const QString dir = root_.path();
        const bool written =
            writeFile(dir + "/etc/cups-files.conf",
                      QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                     "TempDir %1/spool/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                     "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                     "FileDevice Yes\nSandboxing Relaxed\n")
                          .arg(dir)) &&
            writeFile(dir + "/etc/cupsd.conf",
                      QStringLiteral("Listen %1/cups.sock\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                     "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                          .arg(dir));
        if (!written)
            return QStringLiteral("cannot write the scheduler's configuration");
        cupsd_.start(kCupsd, {"-f", "-c", dir + "/etc/cupsd.conf", "-s", dir + "/etc/cups-files.conf"});
        if (!cupsd_.waitForStarted(10000))
            return QStringLiteral("cupsd did not start");
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(socket()); }, 10000))
            return QStringLiteral("cupsd opened no socket");
        if (!admin({"-p", kQueue, "-E", "-v", "file://" + dir + "/out/job.ps", "-P", kPdfDriver}) ||
            !admin({"-d", kQueue}))
            return QStringLiteral("the queue could not be made");
        return {};
    }

    ~PrivateScheduler()
    {
        if (cupsd_.state() != QProcess::NotRunning) {
            ::kill(pid_t(cupsd_.processId()), SIGTERM);
            if (!cupsd_.waitForFinished(10000))
                ::kill(pid_t(cupsd_.processId()), SIGKILL);
            cupsd_.waitForFinished(5000);
        }
    }

    QString socket() const { return root_.path() + "/cups.sock"; }
    QString pageLog() const
    {
        QFile log(root_.path() + "/log/page_log");
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

private:
    bool admin(QStringList args)
    {
        QProcess lpadmin;
        lpadmin.start(QStringLiteral("lpadmin"), QStringList{"-h", socket()} + args);
        return lpadmin.waitForFinished(30000) && lpadmin.exitCode() == 0;
    }

    QTemporaryDir root_{QStringLiteral("/tmp/qlycups-XXXXXX")};
    QProcess cupsd_;
};

class RealQueue : public apptest::DocumentTest {};

TEST_F(RealQueue, TheDialogPrintsTwoSheetsAsAJobNamedQuillory)
{
    PrivateScheduler scheduler;
    const QString unavailable = scheduler.start();
    if (!unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    // Before anything in this process asks for printers.
    qputenv("CUPS_SERVER", scheduler.socket().toLocal8Bit());

    qly::frmPrint dialog(nullptr, std::make_unique<printing::PegPrinter>());
    ASSERT_TRUE(ui.prompts.isEmpty());
    ASSERT_EQ(dialog.cboPrinterSelect->currentText(), kQueue);

    // "Advanced..." opens the printer's own settings, modally, over the dialog.
    QString shown;
    auto previous = qly::setModalRunner([&](QDialog& settings) {
        shown = QString::fromLatin1(settings.metaObject()->className());
        settings.reject();
    });
    dialog.cmdAdvanced_Click();
    qly::setModalRunner(previous);
    EXPECT_EQ(shown, "QPageSetupDialog");
    EXPECT_TRUE(ui.prompts.isEmpty());

    dialog.AddButton(window, QImage(), window->windowTitle());
    dialog.Form_Activate();
    dialog.cboPrintQuality->setCurrentIndex(0); // draft keeps the job small
    dialog.txtNumOfSheets->setText("2");
    dialog.cmdPrint_Click(0);
    ASSERT_TRUE(dialog.printed());
    ASSERT_TRUE(ui.reports.isEmpty());

    // The scheduler logs each finished job: queue, user, job id, time, "total" pages, ...,
    // and the job's title.
    QString line;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            line = scheduler.pageLog();
            return line.contains(QStringLiteral(" total "));
        },
        60000))
        << "no job finished";
    EXPECT_TRUE(line.contains(QRegularExpression(" total 2 .* Quillory "))) << line.toStdString();
    qunsetenv("CUPS_SERVER");
}

} // namespace
