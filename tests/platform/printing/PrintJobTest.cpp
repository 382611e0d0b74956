#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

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

TEST_F(PdfJob, CallsOutsideAJobAndWithoutDestinationFail)
{
    EXPECT_EQ(errorOf([&] { printer.NewPage(); }), 482);
    EXPECT_EQ(errorOf([&] { printer.EndPrintDoc(); }), 482);
    EXPECT_EQ(errorOf([&] { printer.hdc(); }), 482);

    PegPrinter nowhere(QStringList{}, nullptr);
    EXPECT_EQ(errorOf([&] { nowhere.StartPrintDoc(); }), 484);
    EXPECT_FALSE(nowhere.printing());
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
