/*
 * Picks one tip from the tips file and shows it in a small fixed-size dialog. The constructor
 * builds the controls and then calls Form_Load, which reads the file and draws the tip through
 * RandomIdea, so the text is ready before the dialog is shown. Closing goes through done, which
 * stores the check box as the "show" setting. The source of random numbers is shared by all
 * instances, so a replacement has to be set before a dialog is constructed.
 */
#include "frmIdea.h"

#include "ErrorReport.h"
#include "FileSystemObject.h"
#include "ProgramPaths.h"
#include "Settings.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <random>

namespace qly {

namespace {

const QString kName = QStringLiteral("frmIdea");

std::function<double()>& randomSource()
{
    static std::function<double()> source = [] {
        // Static inside the lambda, so it is seeded once, at the first draw, and later draws
        // continue the same sequence.
        static std::mt19937 generator(static_cast<unsigned>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    };
    return source;
}

} // namespace

frmIdea::frmIdea(QWidget* parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Bright Idea of the Day!"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(287, 255);

    picIdeas = new QLabel(this);
    picIdeas->setPixmap(QPixmap(ProgramPaths::iconFile()));
    txtIdea = new QPlainTextEdit(this);
    txtIdea->setReadOnly(true);
    chkDont = new QCheckBox(QStringLiteral("&Don't Show Again."), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picIdeas, 0, Qt::AlignHCenter);
    layout->addWidget(txtIdea, 1);
    layout->addWidget(chkDont);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);

    Form_Load();
}

void frmIdea::Form_Load()
{
    guarded(kName, QStringLiteral("Form_Load"), [&](int32_t& line) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            // Relies on the fixed size set by the constructor: on a 1920 by 1080 screen this gives
            // 960 - 143 = 817 and 540 - 127 = 413.
            move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
        }
        line = 2;
        FileSystemObject fso;
        if (!fso.FileExists(ProgramPaths::tipsFile())) {
            txtIdea->setPlainText(
                QStringLiteral("Sorry, no tips available at this time, please contact vendor."));
            return;
        }
        line = 3;
        auto stream = fso.OpenTextFile(ProgramPaths::tipsFile(), ForReading, false, TristateFalse);
        const QString ideas = stream->ReadAll();
        line = 4;
        txtIdea->setPlainText(RandomIdea(ideas));
        stream->Close();
    });
}

// With three tips, r = 0.5 gives floor(1.5) = 1, the second tip. An empty text still splits into
// one empty tip, so index 0 exists for every text.
QString frmIdea::RandomIdea(const QString& strIdeas, double r)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    const QStringList ideas = strIdeas.split(lineEnd);
    // Computed in double and clamped, so r just below 1 never reaches past the last tip.
    const auto index = std::min<qsizetype>(static_cast<qsizetype>(std::floor(r * ideas.size())), ideas.size() - 1);
    return ideas.at(std::max<qsizetype>(index, 0));
}

QString frmIdea::RandomIdea(const QString& strIdeas)
{
    QString idea;
    guarded(kName, QStringLiteral("RandomIdea"), [&](int32_t&) { idea = RandomIdea(strIdeas, randomSource()()); });
    return idea;
}

void frmIdea::setRandomSource(std::function<double()> source)
{
    randomSource() = std::move(source);
}

// Every way of closing (the button, Enter, Esc, the close box) passes here.
void frmIdea::done(int result)
{
    guarded(kName, QStringLiteral("Form_QueryUnload"), [&](int32_t&) {
        // Written at each close, so leaving the box clear stores "yes"; frmMain::showTips skips
        // the dialog on "no".
        SaveSetting(QStringLiteral("ideas"), QStringLiteral("show"),
                    chkDont->isChecked() ? QStringLiteral("no") : QStringLiteral("yes"));
    });
    QDialog::done(result);
}

} // namespace qly
