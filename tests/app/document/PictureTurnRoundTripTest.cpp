#include "DocumentFixture.h"

#include <QFile>

namespace {

// Open a file and save it again: pictures turned every way, with sizes that are no whole
// number of pixels, must come back byte for byte (the model keeps twips as they were set).
class PictureTurns : public apptest::DocumentTest {};

TEST_F(PictureTurns, OpenThenSaveGivesTheSameBytes)
{
    QDir(dir.path()).mkpath("images");
    makePicture(dir.path() + "/images/b.bmp", 3, 2);
    const QByteArray original = QByteArray("1.0.2\r\nturn.btn\r\n16777215\r\n4\r\n")
        + "90\r\n120\r\n2000\r\n1000\r\nb.bmp\r\n0\r\n0\r\nFalse\r\n1\r\n"
        + "100\r\n130\r\n2000\r\n1000\r\nb.bmp\r\n90\r\n0\r\nFalse\r\n2\r\n"
        + "110\r\n140\r\n1999\r\n1007\r\nb.bmp\r\n180\r\n0\r\nFalse\r\n3\r\n"
        + "120\r\n150\r\n2011\r\n997\r\nb.bmp\r\n270\r\n0\r\nFalse\r\n4\r\n"
        + "0\r\n0\r\n0\r\n";
    const QString path = dir.path() + "/turn.btn";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(original);
    file.close();

    window->document().OpenButton(path);
    ASSERT_EQ(window->document().ZOrderList().size(), 4);
    ASSERT_TRUE(window->document().SaveButton());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).toStdString(), QString::fromLatin1(original).toStdString());
    EXPECT_TRUE(ui.reports.isEmpty());
    EXPECT_TRUE(ui.prompts.isEmpty());
}

} // namespace
