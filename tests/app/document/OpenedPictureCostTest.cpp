// What an open costs in pictures, counted through the real open road: each metafile played
// once for each element that shows it, each picture file read once to open and at most once to
// print, and the memory the pictures hold (their pixels and turned copies, each once however
// many elements share them) kept within the button's budget, a picture past it left out by name,
// as the commands that add or turn a picture and Save keep to it.

#include "StorageFixture.h"

#include "../printing/PrintedAlone.h"

#include "PictureBudget.h"
#include "WmfBuilder.h"
#include "frmImageRotate.h"

#include "metafile/MetafilePicture.h"
#include "toolkit/PictureLoader.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <map>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

using namespace storagetest;

ElementRecord picture(const QString& name, short left, float angle, short z)
{
    return {qly::kPicture, {w16(left), w16(300), w16(600), w16(600), name, angle, QVariant::fromValue<qint32>(0),
                            false, w16(z)}};
}

// Counts how often each file watched is opened, as the kernel sees it: any way of reading a
// file opens it. Closes are watched too: the kernel merges an event into the one before it
// when the two are alike and unread, and an open then close then open are not.
class FileOpens {
public:
    FileOpens() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~FileOpens() { ::close(fd_); }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    void watch(const QString& path)
    {
        const int wd = inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE);
        ASSERT_GE(wd, 0) << path.toStdString();
        names_[wd] = QFileInfo(path).fileName();
    }

    // The opens since the last call, by file name.
    std::map<QString, int> taken()
    {
        std::map<QString, int> opens;
        for (const auto& [wd, name] : names_)
            opens[name] = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0)
                return opens;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_OPEN)
                    ++opens[names_[event->wd]];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
    std::map<int, QString> names_;
};

class OpenedPictureCost : public Storage {
protected:
    QString images() const { return dir.filePath("images/"); }

    void writePictures()
    {
        QDir().mkpath(images());
        QImage photo(60, 40, QImage::Format_RGB32);
        photo.fill(qRgb(20, 120, 220));
        ASSERT_TRUE(photo.save(images() + "photo.jpg", "JPEG"));
        ASSERT_TRUE(photo.save(images() + "plain.bmp", "BMP"));
        ASSERT_TRUE(wmftest::WmfBuilder::write(images() + "left.wmf", wmftest::redLeftHalf().bytes({{0, 0, 100, 50}})));
        ASSERT_TRUE(wmftest::WmfBuilder::write(images() + "right.wmf", wmftest::redLeftHalf().bytes({{0, 0, 50, 50}})));
    }

    // Pictures of every kind, most shown by more than one element, upright and turned.
    QString everyKindTwice()
    {
        writePictures();
        return buttonFile({"face.btn", 0x00FFFFFF,
                           {picture("left.wmf", 100, 0, 1), picture("left.wmf", 800, 180, 2),
                            picture("right.wmf", 1500, 0, 3), picture("photo.jpg", 2200, 90, 4),
                            picture("photo.jpg", 2900, 90, 5), picture("plain.bmp", 3600, 270, 6)}});
    }
};

// Every element that shows a metafile draws it once: the staging member that reads each record
// draws nothing, and its copy draws once, after its file, size and turn are set.
TEST_F(OpenedPictureCost, PlaysEachMetafileOncePerElement)
{
    const QString button = everyKindTwice();
    std::map<const metafile::Metafile*, int> plays;
    metafile::setPlayProbe([&](const metafile::Metafile& m) { ++plays[&m]; });
    qly::frmButton* reading = opened(button);
    metafile::setPlayProbe({});
    ASSERT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    ASSERT_EQ(reading->document().ZOrderList().size(), 6);
    EXPECT_EQ(plays.size(), 2u) << "one metafile for each file";
    int total = 0;
    for (const auto& [m, count] : plays)
        total += count;
    EXPECT_EQ(total, 3) << "one play for each element showing a metafile";
}

// Opening reads each picture file once, however many elements show it and whatever the open
// counts of it; printing reads each at most once more.
TEST_F(OpenedPictureCost, ReadsEachPictureFileOnceToOpenAndAtMostOnceToPrint)
{
    const QString button = everyKindTwice();
    FileOpens opens;
    for (const char* name : {"photo.jpg", "plain.bmp", "left.wmf", "right.wmf"})
        opens.watch(images() + name);
    qly::frmButton* reading = opened(button);
    const std::map<QString, int> opening = opens.taken();
    ASSERT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    ASSERT_EQ(reading->document().ZOrderList().size(), 6);
    EXPECT_EQ(opening, (std::map<QString, int>{{"left.wmf", 1}, {"photo.jpg", 1}, {"plain.bmp", 1}, {"right.wmf", 1}}));

    apptest::printedAlone(reading, qly::kSize225, -2);
    for (const auto& [name, count] : opens.taken())
        EXPECT_LE(count, 1) << name.toStdString() << " read again to print";
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Saved elsewhere, the elements that share a picture file share its copy, so the button opens
// again holding what it held, each picture once.
TEST_F(OpenedPictureCost, SaveAsCopiesEachSharedPictureOnce)
{
    qly::frmButton* reading = opened(everyKindTwice());
    ASSERT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    const qint64 held = qly::pictureTally(reading->document().ZOrderList()).bytes();
    QDir().mkpath(dir.filePath("elsewhere"));
    dialogFiles = {dir.filePath("elsewhere/copy.btn")};
    ASSERT_TRUE(reading->document().SaveAsButton());
    EXPECT_EQ(QDir(dir.filePath("elsewhere/images")).entryList(QDir::Files).size(), 4);

    qly::frmButton* again = opened(dir.filePath("elsewhere/copy.btn"));
    ASSERT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    ASSERT_EQ(again->document().ZOrderList().size(), 6);
    EXPECT_EQ(qly::pictureTally(again->document().ZOrderList()).bytes(), held);
}

// --- memory ---

// A one-bit bitmap file of side x side pixels: small on disk, four bytes a pixel decoded.
void writeBitmap(const QString& path, int side)
{
    QImage image(side, side, QImage::Format_Mono);
    image.fill(1);
    ASSERT_TRUE(image.save(path, "BMP")) << path.toStdString();
}

constexpr int kQuarterSide = 4096; // decoded, a quarter of what a button's pictures may hold
static_assert(qint64(kQuarterSide) * kQuarterSide * 4 * 4 == qly::kMaxButtonPictureBytes);

// A picture held once and turned three ways fills the budget exactly: a fourth element at one
// of those turns shares what is held and is taken, any other picture is left out by name, and
// so is one that alone would hold more than a picture may, before it is decoded. Duplicating
// a picture, which makes a file of its own, is refused in the same words as an insert.
TEST_F(OpenedPictureCost, PicturesPastTheMemoryBudgetAreLeftOutByName)
{
    QDir().mkpath(images());
    writeBitmap(images() + "quarter.bmp", kQuarterSide);
    writeBitmap(images() + "huge.bmp", 2 * kQuarterSide);
    writeBitmap(images() + "small.bmp", 8);
    const QString button = buttonFile(
        {"face.btn", 0x00FFFFFF,
         {picture("huge.bmp", 100, 0, 1), picture("quarter.bmp", 100, 0, 2), picture("quarter.bmp", 800, 90, 3),
          picture("quarter.bmp", 1500, 180, 4), picture("quarter.bmp", 2200, 270, 5), picture("small.bmp", 2900, 0, 6),
          picture("quarter.bmp", 3600, 90, 7)}});
    qly::frmButton* reading = opened(button);
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.front().text,
              "These pictures cannot be shown (Picture too large to hold in memory):\n\"huge.bmp\"\n\n"
              "These pictures cannot be shown (the pictures before them take all the memory a button may):\n"
              "\"small.bmp\"\n\n"
              "They are left out, and are not in the button if it is saved again.");
    ASSERT_EQ(reading->document().ZOrderList().size(), 5);
    EXPECT_EQ(qly::pictureTally(reading->document().ZOrderList()).bytes(), qly::kMaxButtonPictureBytes);
    EXPECT_TRUE(ui.reports.isEmpty());

    ui.prompts.clear();
    reading->document().setSelectedControl(reading->document().ZOrderList().front());
    reading->document().Duplicate();
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.front().text, "The pictures of this button would take more memory together than a button "
                                       "may, so \"quarter.bmp\" is not added. Delete a picture before adding another.");
    EXPECT_EQ(reading->document().ZOrderList().size(), 5);
}

// Turning a picture and saving keep to the same budget: a turn that would need a turned copy
// past it is refused by name and undone, and a button past it is not saved.
TEST_F(OpenedPictureCost, RotateAndSaveKeepToTheMemoryBudget)
{
    QDir().mkpath(images());
    writeBitmap(images() + "quarter.bmp", kQuarterSide);
    writeBitmap(images() + "other.bmp", kQuarterSide);
    const QString button =
        buttonFile({"face.btn", 0x00FFFFFF,
                    {picture("quarter.bmp", 100, 0, 1), picture("quarter.bmp", 800, 90, 2),
                     picture("quarter.bmp", 1500, 180, 3), picture("other.bmp", 2200, 0, 4)}});
    qly::frmButton* reading = opened(button);
    ASSERT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    qly::clsButton& doc = reading->document();
    ASSERT_EQ(doc.ZOrderList().size(), 4);
    qly::Element* other = doc.ZOrderList().back();
    ASSERT_EQ(other->get("FileName").toString(), "other.bmp");

    doc.setSelectedControl(other);
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<qly::frmImageRotate*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        QTest::mouseClick(dialog->optRotate[1], Qt::LeftButton);
        QTest::mouseClick(dialog->cmdFinish[0], Qt::LeftButton);
    });
    answer.start();
    doc.Rotate();
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.front().text, "The pictures of this button would take more memory together than a button "
                                       "may, so \"other.bmp\" is not turned. Delete a picture before turning this one.");
    EXPECT_EQ(other->get("RotationAngle").toInt(), 0);

    ui.prompts.clear();
    const QByteArray saved = bytesOf(button);
    addPicture(*reading, images(), "quarter.bmp", 2900, 300, 600, 600, 270);
    EXPECT_FALSE(doc.SaveButton());
    ASSERT_EQ(ui.prompts.size(), 1);
    EXPECT_EQ(ui.prompts.front().text, "The pictures of this button take more memory together than a button may; it "
                                       "is not saved. Delete some of them, then save again.");
    EXPECT_EQ(bytesOf(button), saved);
    EXPECT_TRUE(ui.reports.isEmpty());
}

} // namespace
