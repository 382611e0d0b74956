// Reads arbitrary bytes as a button file, twice: as plain values, where whatever it reads
// must write and read back the same; and through the real open road into a document
// window, with real element controls, a few pictures in the images folder, the picture-name
// policy and the stacking order. A failure of the file's content is a run-time error or a
// message, never a crash, a leak, or more memory and time than the open budgets allow.
#include "ButtonFile.h"
#include "CommonDialog.h"
#include "ElementArray.h"
#include "ErrorReport.h"
#include "MessageBox.h"
#include "PictureBudget.h"
#include "clsButton.h"
#include "frmButton.h"

#include "objects/ObjectFactory.h"
#include "runtime/RuntimeError.h"

#include "FullFrames.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

// Every box is answered as if the user stopped: Cancel, or OK where that is all there is.
class StoppingPrompter : public qly::Prompter {
public:
    int MsgBox(const QString&, int style, const QString&, QWidget*) override
    {
        return (style & 7) == qly::vbOKOnly ? qly::vbOK : qly::vbCancel;
    }
};

class SilentPresenter : public qly::ErrorPresenter {
public:
    void present(const qly::ErrorReportData&) override {}
};

class CancellingDialogs : public qly::DialogBackend {
public:
    bool chooseColor(uint32_t&, QWidget*) override { return false; }
    bool chooseFont(qly::FontChoice&, QWidget*) override { return false; }
    bool chooseOpenFile(const QString&, const QString&, QString&, QWidget*) override { return false; }
    bool chooseSaveFile(const QString&, const QString&, QString&, QWidget*) override { return false; }
};

QTemporaryDir* folder = nullptr;

void makePicture(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path, "BMP");
}

// The folder the button file lies in: pictures a.bmp and b.bmp and two costly metafiles in
// its images folder, and beside them what a hostile name may try to reach.
void makeButtonFolder()
{
    static QTemporaryDir made;
    folder = &made;
    QDir().mkpath(made.filePath("images"));
    QDir().mkpath(made.filePath("home"));
    makePicture(made.filePath("images/a.bmp"), 4, 2);
    makePicture(made.filePath("images/b.bmp"), 1, 3);
    makePicture(made.filePath("outside.bmp"), 2, 2);
    // Metafiles at the drawing limit and at six tenths of what a button's pictures share.
    wmftest::WmfBuilder::write(made.filePath("images/limit.wmf"),
                               wmftest::fullFramesThenRedSquareFile(wmftest::fullFramesAtLimit()));
    wmftest::WmfBuilder::write(made.filePath("images/half.wmf"),
                               wmftest::fullFramesThenRedSquareFile(wmftest::fullFramesForShare(0.6)));
    QFile::link(made.filePath("outside.bmp"), made.filePath("images/link.bmp"));
    qputenv("QUILLORY_HOME", made.filePath("home").toLocal8Bit());
    // The libraries are registered in a registry of the fuzzer's own, never the user's.
    qputenv("QUILLORY_REGISTRY", made.filePath("registry.ini").toLocal8Bit());
}

// The round trip of plain values.
void roundTrip(const QByteArray& bytes)
{
    qly::ButtonFileContent content;
    try {
        if (!qly::decodeButtonFile(bytes, content))
            return;
    } catch (const vb::Error&) {
        return;
    }
    // A file that read to its end writes out and reads back to the same records.
    QByteArray written;
    try {
        written = qly::encodeButtonFile(content);
    } catch (const vb::Error&) {
        return; // a value beyond what its line can hold (a turn of 1e30 degrees)
    }
    qly::ButtonFileContent again;
    if (!qly::decodeButtonFile(written, again) || qly::encodeButtonFile(again) != written)
        std::abort();
}

// What an opened document must hold whatever the file said: each element once in the
// stacking list, numbered 1 to n from the front, and one staging member per kind.
void checkDocument(qly::frmButton& window)
{
    const QList<QPointer<qly::Element>>& stacked = window.document().ZOrderList();
    std::set<qly::Element*> elements;
    for (qly::ElementKind kind : {qly::kPicture, qly::kShape, qly::kText, qly::kArtText}) {
        for (qly::Element* element : window.array(kind).elements())
            elements.insert(element);
    }
    if (size_t(stacked.size()) != elements.size())
        std::abort();
    for (qsizetype i = 0; i < stacked.size(); ++i) {
        if (!stacked.at(i) || !elements.count(stacked.at(i).data()) || stacked.at(i)->ZIndex() != i + 1)
            std::abort();
    }
    static const QStringList kImages{QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("limit.wmf"),
                                     QStringLiteral("half.wmf")};
    for (qly::Element* element : window.array(qly::kPicture).elements()) {
        if (!kImages.contains(element->get(QStringLiteral("FileName")).toString()))
            std::abort(); // a picture from anywhere but the images folder
    }
    // What the open takes, Save writes: the pictures keep to their shared budgets.
    if (qly::pictureTally(stacked).exceeded() != qly::PictureBudget::None)
        std::abort();
}

void openInWindow(const QByteArray& bytes)
{
    const QString path = folder->filePath(QStringLiteral("face.btn"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        return; // the machine's disk, not the input
    file.close();
    QPointer<qly::frmButton> window = new qly::frmButton;
    window->document().OpenButton(path);
    if (window) {
        checkDocument(*window);
        window->blnPromptSave = false;
        window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (window)
        delete window.data();
}

} // namespace

// Fontconfig keeps the patterns Qt's font database and its fallback fonts ask for until the
// process ends. Fontconfig is built without frame pointers, so the leak checker's fast stacks
// end in its frames: suppressed are blocks fontconfig itself allocated, nothing of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "btnfile_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    makeButtonFolder();
    for (const char* library : {"liblumpack.so", "libCurvix.so"})
        objects::registerLibrary(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(library));
    qly::setPrompter(std::make_unique<StoppingPrompter>());
    qly::setErrorPresenter(std::make_unique<SilentPresenter>());
    qly::setDialogBackend(std::make_unique<CancellingDialogs>());
    qly::setMainWindowShown(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    roundTrip(bytes);
    openInWindow(bytes);
    return 0;
}
