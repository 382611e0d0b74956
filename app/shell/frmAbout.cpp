#include "frmAbout.h"

#include "ProgramPaths.h"
#include "SystemInfo.h"
#include "TwipLayout.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace qly {

namespace {

// Every step of the load stands alone: one that fails leaves its part empty.
void step(const std::function<void()>& body)
{
    try {
        body();
    } catch (...) {
    }
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(toolkit::Screen::twipsToPixelsX(5520), toolkit::Screen::twipsToPixelsY(4605));

    QLabel* icon = labelInTwips(this, QString(), 120, 240, 480, 480);
    icon->setPixmap(QPixmap(ProgramPaths::iconFile()));
    icon->setScaledContents(true);
    Label1 = labelInTwips(this, QString(), 840, 240, 3015, 495);
    QFont large = Label1->font();
    large.setPointSize(18);
    Label1->setFont(large);
    labelInTwips(this, QStringLiteral("TM"), 3840, 240, 255, 255);
    Label2 = labelInTwips(this, QString(), 360, 840, 3855, 255);
    Label3 = labelInTwips(this, QString(), 360, 1200, 3855, 255);
    lblOS = labelInTwips(this, QString(), 360, 1560, 4455, 255);
    labelInTwips(this, QStringLiteral("System Information:"), 360, 1920, 1575, 255);
    txtControls = new QPlainTextEdit(this);
    placeInTwips(txtControls, 360, 2160, 4815, 1695);
    txtControls->setReadOnly(true);
    txtControls->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    placeInTwips(cmdOK, 2400, 3960, 1095, 375);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    Form_Load();
}

void frmAbout::Form_Load()
{
    step([&] { txtControls->clear(); });
    step([&] { centreOnScreen(this); });
    step([&] { Label1->setText(ProgramVersion::Comments); });
    step([&] { Label2->setText(VersionBuildText()); });
    step([&] { Label3->setText(ProgramVersion::LegalCopyright + QLatin1Char(' ') + ProgramVersion::CompanyName); });
    step([&] { lblOS->setText(GetOSVersion()); });
    step([&] { txtControls->setPlainText(CollectSystemInfo()); });
}

void frmAbout::cmdOK_Click()
{
    accept();
}

} // namespace qly
