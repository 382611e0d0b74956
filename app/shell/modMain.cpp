#include "modMain.h"

#include "ErrorReport.h"
#include "MessageBox.h"
#include "Settings.h"
#include "TwipLayout.h"
#include "frmMain.h"
#include "frmSplash.h"

#include "objects/ObjectFactory.h"
#include "objects/RegistryStore.h"
#include "runtime/LockFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPixmap>
#include <QSet>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace qly {

QStringList gastrFonts;

namespace {

const QString kModule = QStringLiteral("modMain");

// One face as fontconfig lists it: its first family name, its format, whether it has
// outlines.
struct FontFace {
    QString family;
    QString format;
    bool outline = false;
};

// One question to fontconfig for every installed face, instead of opening each font file:
// the list is read from fontconfig's cache, so start-up stays flat in the number of fonts.
std::vector<FontFace> InstalledFaces()
{
    std::vector<FontFace> faces;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_OUTLINE, nullptr), FcObjectSetDestroy);
    if (!pattern || !objects)
        return faces;
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        FcChar8* format = nullptr;
        FcBool outline = FcFalse;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format);
        FcPatternGetBool(set->fonts[i], FC_OUTLINE, 0, &outline);
        faces.push_back({QString::fromUtf8(reinterpret_cast<const char*>(family)),
                         format ? QString::fromUtf8(reinterpret_cast<const char*>(format)) : QString(),
                         outline == FcTrue});
    }
    return faces;
}

bool paletteDisplay()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->depth() <= 8;
}

bool warnPaletteDisplay()
{
    const QString text = QStringLiteral("Your monitor is set to use 256 colors or less.") + "\r\n" + kAppTitle
        + QStringLiteral(" will not function as designed unless ") + "\r\n"
        + QStringLiteral("you set your monitor resolution is ") + QStringLiteral("set to High or True color.")
        + "\r\n\r\n" + QStringLiteral("Do you wish to Exit?");
    return MsgBox(text, vbYesNo | vbExclamation, kAppTitle) == vbYes;
}

// The two control libraries lie beside the program; registering them at each start keeps
// the registry store pointing at the copies this program runs with. A store that cannot be
// written keeps the registrations it held, which still make the elements.
void RegisterControlLibraries()
{
    bool written = true;
    for (const char* library : {"liblumpack.so", "libCurvix.so"}) {
        const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(library);
        if (QFileInfo::exists(path))
            written = objects::registerLibrary(path) != objects::kSelfRegistrationFailed && written;
    }
    if (!written)
        ReportSettingsNotSaved(objects::RegistryStore::lastWriteError());
}

// Where an unattended run leaves a grab of its main window as the window system shows it,
// for the tests that look at the started program; empty for none.
QString grabPath()
{
    return qEnvironmentVariable("QUILLORY_GRAB");
}

// Once the first document window is laid out (and, for a grab, painted a tick later) the
// run reports its caption and closes. The short tick keeps the report close to the moment
// the window is there, which the start-up benchmark measures.
void closeWhenLaidOut(frmMain& main)
{
    auto* timer = new QTimer(&main);
    QObject::connect(timer, &QTimer::timeout, &main, [&main, timer, laidOut = false]() mutable {
        const QString caption = main.FirstWindowCaption();
        if (caption.isEmpty())
            return;
        if (!grabPath().isEmpty()) {
            // A busy window system may map the window well after the layout: the grab waits
            // until the window is exposed and then for one painted tick.
            const QWindow* window = main.windowHandle();
            if (!window || !window->isExposed())
                return;
            if (!laidOut) {
                laidOut = true;
                main.repaint();
                return;
            }
        }
        timer->stop();
        if (const QString path = grabPath(); !path.isEmpty() && main.screen())
            main.screen()->grabWindow(main.winId()).save(path, "PNG");
        std::fprintf(stderr, "quillory: shown \"%s\"\n", qPrintable(caption));
        main.close();
    });
    timer->start(5);
}

// The last resort: whatever a handler let escape is reported, never left to unwind Qt.
class QuilloryApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            ReportError(kModule, QStringLiteral("notify"), 1, std::current_exception());
            return false;
        }
    }
};

// The windows are laid out in twips for an 8-point sans-serif dialog font; a desktop's
// default font is wider and cuts their captions short.
void useDialogFont()
{
    if (QFontDatabase::hasFamily(kDialogFontFamily))
        QApplication::setFont(dialogFont());
}

} // namespace

bool Unattended()
{
    return qEnvironmentVariableIsSet("QUILLORY_UNATTENDED");
}

bool IsTrueTypeFace(const QString& format, bool outline)
{
    return outline && format == QLatin1String("TrueType");
}

void LoadFonts(frmSplash* splash)
{
    gastrFonts.clear();
    std::vector<FontFace> faces;
    try {
        faces = InstalledFaces();
    } catch (...) {
        // No list of fonts leaves the font box empty; the program still starts.
    }
    if (splash)
        splash->BeginFonts(static_cast<int>(faces.size()));
    QSet<QString> listed;
    int done = 0;
    for (const FontFace& face : faces) {
        try {
            if (IsTrueTypeFace(face.format, face.outline) && !listed.contains(face.family)) {
                listed.insert(face.family);
                gastrFonts.append(face.family);
            }
            if (splash)
                splash->ShowFont(face.family, ++done);
        } catch (...) {
            // A font that cannot be listed is left out; the list goes on.
        }
    }
    QuickSort(gastrFonts, qsizetype(0), gastrFonts.size() - 1);
}

void QuickSort(QStringList& astrList, int16_t intLow, int16_t intHigh)
{
    QuickSort(astrList, qsizetype(intLow), qsizetype(intHigh));
}

// The comparison is the one the font box has always used, without regard to case; the
// sort itself is O(n log n), so a long list that arrives in order stays fast.
void QuickSort(QStringList& astrList, qsizetype low, qsizetype high)
{
    if (low < 0 || high >= astrList.size() || low >= high)
        return;
    std::sort(astrList.begin() + low, astrList.begin() + high + 1, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

struct SingleInstance::Lock {
    vb::LockFile file{SingleInstance::lockPath()};
};

SingleInstance::SingleInstance() : lock_(new Lock) {}

SingleInstance::~SingleInstance()
{
    delete lock_;
}

bool SingleInstance::acquire()
{
    QDir().mkpath(QFileInfo(lockPath()).absolutePath());
    return lock_->file.tryLock();
}

QString SingleInstance::lockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/quillory.lock");
}

QString CommandLine(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

int Main(int argc, char** argv)
{
    // A write beyond the process's file size limit then fails with EFBIG, which every save
    // and print reports, instead of ending the program with the user's changes unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    QuilloryApplication app(argc, argv);
    QApplication::setApplicationName(kAppTitle);
    useDialogFont();
    if (Unattended()) {
        setPrompter(std::make_unique<LoggingPrompter>());
        // Reports go through the logging message box too, never a dialog nobody closes.
        setErrorPresenter(std::make_unique<SimpleErrorPresenter>());
    }

    SingleInstance instance;
    int result = 0;
    const bool started = guarded(kModule, QStringLiteral("Main"), [&](int32_t& line) {
        if (!instance.acquire()) {
            MsgBox(kAppTitle + QStringLiteral(" is already running."), vbOKOnly | vbInformation, kAppTitle);
            return endProgram();
        }
        line = 2;
        RegisterControlLibraries();
        frmSplash splash;
        line = 3;
        if (paletteDisplay() && warnPaletteDisplay())
            return endProgram();
        line = 4;
        splash.centre();
        splash.showPainted();
        line = 5;
        LoadFonts(&splash);
        line = 6;
        splash.close();
    });
    if (!started || programEnding())
        return result;

    frmMain main;
    main.MDIForm_Load(CommandLine(QCoreApplication::arguments()));
    if (programEnding())
        return 1;
    if (Unattended())
        closeWhenLaidOut(main);
    result = QApplication::exec();
    return programEnding() ? 1 : result;
}

} // namespace qly
