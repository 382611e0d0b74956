/*
 * Builds a frameless dialog that shows the program's version texts and a report on the system. The
 * constructor lays out empty labels and a read-only text box, then Form_Load fills them one by one
 * and fits the window to the result. Each part is filled on its own, so a failing system query
 * still leaves a dialog that can be read and closed.
 */
#include "frmAbout.h"

#include "ProgramPaths.h"
#include "SystemInfo.h"
#include "TwipLayout.h"

#include <QBoxLayout>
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
    // Form_Load runs inside the constructor, so an exception let through here would keep the whole
    // dialog from being made.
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
    QBoxLayout* body = panelLayout(this, 5520, 4605);

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(ProgramPaths::iconFile()));
    // The picture is scaled to the label's fixed size whatever its own; at 15 twips a pixel, 480
    // twips make 32 pixels.
    icon->setScaledContents(true);
    icon->setFixedSize(toolkit::Screen::twipsToPixelsX(480), toolkit::Screen::twipsToPixelsY(480));
    Label1 = new QLabel(this);
    QFont large = Label1->font();
    large.setPointSize(18);
    Label1->setFont(large);
    auto* trademark = new QLabel(QStringLiteral("TM"), this);
    auto* heading = new QHBoxLayout;
    heading->addWidget(icon);
    heading->addSpacing(toolkit::Screen::twipsToPixelsX(240));
    heading->addWidget(Label1);
    heading->addWidget(trademark, 0, Qt::AlignTop);
    heading->addStretch(1);
    body->addLayout(heading);

    Label2 = wrappingLabel(QString(), this);
    Label3 = wrappingLabel(QString(), this);
    lblOS = wrappingLabel(QString(), this);
    for (QLabel* line : {Label2, Label3, lblOS})
        body->addWidget(line);
    body->addWidget(new QLabel(QStringLiteral("System Information:"), this));
    txtControls = new QPlainTextEdit(this);
    txtControls->setReadOnly(true);
    txtControls->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtControls->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The only item with a stretch factor, so spare height goes to the report and not between the
    // labels.
    body->addWidget(txtControls, 1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setMinimumSize(toolkit::Screen::twipsToPixelsX(1095), toolkit::Screen::twipsToPixelsY(375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    body->addWidget(cmdOK, 0, Qt::AlignHCenter);

    // Comes last because it writes into the controls made above and measures the finished layout.
    Form_Load();
}

void frmAbout::Form_Load()
{
    step([&] { txtControls->clear(); });
    step([&] { Label1->setText(ProgramVersion::Comments); });
    step([&] { Label2->setText(VersionBuildText()); });
    step([&] { Label3->setText(ProgramVersion::LegalCopyright + QLatin1Char(' ') + ProgramVersion::CompanyName); });
    step([&] { lblOS->setText(GetOSVersion()); });
    step([&] { txtControls->setPlainText(CollectSystemInfo()); });
    // Centred once its size is known, which depends on the texts and the desktop's fonts.
    step([&] { fitToText(this); });
}

void frmAbout::cmdOK_Click()
{
    accept();
}

} // namespace qly
