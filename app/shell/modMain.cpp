#include "modMain.h"

#include "ErrorReport.h"
#include "MessageBox.h"
#include "frmMain.h"
#include "frmSplash.h"

#include "objects/ObjectFactory.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLockFile>
#include <QProgressBar>
#include <QRawFont>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace qly {

QStringList gastrFonts;

namespace {

const QString kModule = QStringLiteral("modMain");

// Qt lists a family that several foundries provide as "Family [foundry]".
QString withoutFoundry(const QString& name)
{
    const qsizetype bracket = name.indexOf(QStringLiteral(" ["));
    return bracket > 0 && name.endsWith(QLatin1Char(']')) ? name.left(bracket) : name;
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

// An unattended run (the start-up check of the tests): messages go to the error output and
// the main window closes once its first document window is laid out.
bool unattended()
{
    return qEnvironmentVariableIsSet("QUILLORY_UNATTENDED");
}

// The two control libraries lie beside the program; registering them at each start keeps
// the registry store pointing at the copies this program runs with.
void RegisterControlLibraries()
{
    for (const char* library : {"liblumpack.so", "libCurvix.so"}) {
        const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(library);
        if (QFileInfo::exists(path))
            objects::registerLibrary(path);
    }
}

void closeWhenLaidOut(frmMain& main)
{
    auto* timer = new QTimer(&main);
    QObject::connect(timer, &QTimer::timeout, &main, [&main, timer] {
        const QString caption = main.FirstWindowCaption();
        if (caption.isEmpty())
            return;
        timer->stop();
        std::fprintf(stderr, "quillory: shown \"%s\"\n", qPrintable(caption));
        main.close();
    });
    timer->start(50);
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

} // namespace

bool IsListedTrueType(const QString& listedName, const QString& resolvedFamily, bool hasGlyphOutlines)
{
    return hasGlyphOutlines && withoutFoundry(listedName).compare(resolvedFamily, Qt::CaseInsensitive) == 0;
}

bool IsTrueTypeFamily(const QString& family)
{
    QFont font(withoutFoundry(family));
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    return raw.isValid() && IsListedTrueType(family, raw.familyName(), !raw.fontTable("glyf").isEmpty());
}

void LoadFonts(frmSplash* splash)
{
    const QStringList families = QFontDatabase::families();
    gastrFonts.clear();
    if (splash) {
        splash->prbFonts->setRange(0, static_cast<int>(families.size()));
        splash->prbFonts->setValue(0);
    }
    for (const QString& family : families) {
        try {
            if (splash) {
                splash->lblFonts->setText(QStringLiteral("Loading fonts.... ") + family);
                splash->lblFonts->adjustSize();
            }
            if (IsTrueTypeFamily(family))
                gastrFonts.append(family);
        } catch (...) {
            // A font that cannot be inspected is left out; the list goes on.
        }
        if (splash)
            splash->prbFonts->setValue(splash->prbFonts->value() + 1);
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
    QLockFile file{SingleInstance::lockPath()};
};

SingleInstance::SingleInstance() : lock_(new Lock) {}

SingleInstance::~SingleInstance()
{
    delete lock_;
}

bool SingleInstance::acquire()
{
    QDir().mkpath(QFileInfo(lockPath()).absolutePath());
    return lock_->file.tryLock(0);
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
    QuilloryApplication app(argc, argv);
    QApplication::setApplicationName(kAppTitle);
    if (unattended()) {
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
        splash.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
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
    if (unattended())
        closeWhenLaidOut(main);
    result = QApplication::exec();
    return programEnding() ? 1 : result;
}

} // namespace qly
