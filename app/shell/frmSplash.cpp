/*
 * Builds a fixed-size start-up window and keeps its label and progress bar current while a long
 * list is read. The caller shows it with showPainted, sets the bar's range with BeginFonts, then
 * calls ShowFont once per font. BeginFonts and ShowFont share sinceRepaint_, which limits how
 * often ShowFont paints. Painting goes through repaint(), so progress shows without an event loop
 * running.
 */
#include "frmSplash.h"

#include "ProgramPaths.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace qly {

namespace {
constexpr qint64 kRepaintMs = 40;
constexpr qint64 kExposeWaitMs = 1000;
} // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(501, 300);
    // Qt style sheets write the "::" of a namespace as "--", so this selector matches
    // qly::frmSplash.
    setStyleSheet(QStringLiteral("qly--frmSplash { background: #ffffff; }"));
    auto* picture = new QLabel(this);
    picture->setGeometry(0, 0, 501, 300);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap(ProgramPaths::iconFile()).scaled(96, 96, Qt::KeepAspectRatio));
    auto* title = new QLabel(QStringLiteral("Quillory"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(24);
    title->setFont(titleFont);
    title->setGeometry(8, 16, 485, 48);
    title->setAlignment(Qt::AlignHCenter);

    lblFonts = new QLabel(QStringLiteral("Loading fonts...."), this);
    lblFonts->setAttribute(Qt::WA_TranslucentBackground);
    lblFonts->setStyleSheet(QStringLiteral("color: #400040;"));
    lblFonts->move(8, 80);
    lblFonts->adjustSize();
    prbFonts = new QProgressBar(this);
    prbFonts->setGeometry(203, 256, 105, 17);
    prbFonts->setTextVisible(false);
}

void frmSplash::BeginFonts(int intFonts)
{
    prbFonts->setRange(0, std::max(intFonts, 0));
    prbFonts->setValue(0);
    // An invalid timer makes the next ShowFont paint at once, however recent the last paint was.
    sinceRepaint_.invalidate();
}

void frmSplash::ShowFont(const QString& strFontName, int intDone)
{
    const bool last = intDone >= prbFonts->maximum();
    // With 200 fonts, one read 10 ms after the last paint is skipped, but number 200 is painted
    // even then, so the bar ends full.
    if (sinceRepaint_.isValid() && sinceRepaint_.elapsed() < kRepaintMs && !last)
        return;
    lblFonts->setText(QStringLiteral("Loading fonts.... ") + strFontName);
    lblFonts->adjustSize();
    prbFonts->setValue(std::min(intDone, prbFonts->maximum()));
    // Painted now, not by pumping events: nothing the user does runs in the middle.
    repaint();
    sinceRepaint_.start();
}

void frmSplash::showPainted()
{
    show();
    // A new window can be painted only once the display has put it on the screen; until
    // then only the window system's own events are taken, and not for long.
    QElapsedTimer waited;
    waited.start();
    // Gives up after kExposeWaitMs, so a display that never exposes the window cannot hold up the
    // start.
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kExposeWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 10);
    repaint();
}

void frmSplash::centre()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // A 1920 by 1080 screen gives 710, 390.
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }
}

} // namespace qly
