#include "frmSplash.h"

#include "ProgramPaths.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>

namespace qly {

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(501, 300);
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

void frmSplash::centre()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }
}

} // namespace qly
