#include "frmError.h"

#include "SystemInfo.h"
#include "TwipLayout.h"

#include "toolkit/Screen.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace qly {

namespace {

// Field lengths that keep the whole address well inside what browsers and servers take.
constexpr qsizetype kMaxDescription = 1024;
constexpr qsizetype kMaxField = 128;

std::unique_ptr<UrlOpener>& openerSlot()
{
    static std::unique_ptr<UrlOpener> opener = std::make_unique<DesktopUrlOpener>();
    return opener;
}

void addLine(QWidget* parent, int top)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    placeInTwips(line, 240, top - 15, 6480, 30);
}

QString escapedByte(unsigned char byte)
{
    return QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

// The hourglass on the dialog for one operation, put back also when it fails.
class WaitCursor {
public:
    explicit WaitCursor(QWidget* widget) : widget_(widget) { widget_->setCursor(Qt::WaitCursor); }
    ~WaitCursor() { widget_->unsetCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    QWidget* widget_;
};

} // namespace

bool DesktopUrlOpener::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

std::unique_ptr<UrlOpener> setUrlOpener(std::unique_ptr<UrlOpener> opener)
{
    std::swap(openerSlot(), opener);
    return opener;
}

frmError::frmError(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmError"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(toolkit::Screen::twipsToPixelsX(6960), toolkit::Screen::twipsToPixelsY(5445));
    buildControls();
}

void frmError::buildControls()
{
    QLabel* heading = labelInTwips(this, QStringLiteral("An Error has occurred"), 240, 120, 6375, 285);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setItalic(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: #FF0000"));
    Label3 = labelInTwips(this, QString(), 240, 480, 6375, 495);
    Label3->setWordWrap(true);
    lblURL = labelInTwips(this, kSupportAddress, 240, 960, 6375, 285);
    QFont linkFont = lblURL->font();
    linkFont.setUnderline(true);
    lblURL->setFont(linkFont);
    lblURL->setStyleSheet(QStringLiteral("color: #0000FF"));
    lblURL->setCursor(Qt::PointingHandCursor);
    lblURL->installEventFilter(this);
    addLine(this, 1320);
    addField(QStringLiteral("Version:"), lblVersion, QString());
    addField(QStringLiteral("Error Number:"), lblErrorNumber, QString());
    addField(QStringLiteral("Error Description:"), lblErrorDescription, QString());
    addField(QStringLiteral("Module:"), lblModule, QString());
    addField(QStringLiteral("Function:"), lblFunction, QString());
    addField(QStringLiteral("Line:"), lblLine, QString());
    addLine(this, 3720);

    auto* frame = new QGroupBox(QStringLiteral("Copy System Information to Clipboard"), this);
    placeInTwips(frame, 240, 3960, 5055, 1335);
    QLabel* hint = labelInTwips(frame,
                         QStringLiteral("Click the 'Copy' button to have important system information copied to your "
                                        "clipboard.  This system information should be pasted in the 'System "
                                        "Information' are on the Support Web site."),
                         120, 360, 3855, 855);
    hint->setWordWrap(true);
    cmdCopy = new QPushButton(QStringLiteral("Copy"), frame);
    placeInTwips(cmdCopy, 4080, 480, 855, 375);
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    placeInTwips(cmdClose, 5520, 4920, 1215, 375);
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

// The value labels stand in one column at 1920 twips, one row every 240 twips, the
// description taking four rows.
void frmError::addField(const QString& name, QLabel*& value, const QString& text)
{
    static const int kTops[] = {1560, 1800, 2040, 2880, 3120, 3360};
    const int row = static_cast<int>(findChildren<QLabel*>(QStringLiteral("fieldName"), Qt::FindDirectChildrenOnly).size());
    const int top = kTops[row];
    QLabel* caption = labelInTwips(this, name, 240, top, 1680, 240);
    caption->setObjectName(QStringLiteral("fieldName"));
    const bool description = top == 2040;
    value = labelInTwips(this, text, 1920, top, 4695, description ? 735 : 240);
    value->setWordWrap(description);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
}

void frmError::Form_Load(const ErrorReportData& report)
{
    centreOnScreen(this);
    Label3->setText(QStringLiteral("If you are able to re-create this error, please submit the following information ")
                    + QStringLiteral("to ") + ProgramVersion::CompanyName + QStringLiteral(" at ")
                    + QStringLiteral("\r\n"));
    const QString version =
        QStringLiteral("%1.%2.%3").arg(ProgramVersion::Major).arg(ProgramVersion::Minor).arg(ProgramVersion::Revision);
    struct Field {
        QLabel* label;
        const char* key;
        QString text;
        qsizetype maxLength;
    };
    const Field fields[] = {
        {lblVersion, "version=", version, kMaxField},
        {lblErrorNumber, "&errornum=", QString::number(report.number), kMaxField},
        {lblErrorDescription, "&errordesc=", report.description, kMaxDescription},
        {lblModule, "&module=", report.source, kMaxField},
        {lblFunction, "&function=", report.function, kMaxField},
        {lblLine, "&linenum=", QString::number(report.line), kMaxField},
    };
    strQuery.clear();
    for (const Field& field : fields) {
        field.label->setText(field.text);
        strQuery += QLatin1String(field.key) + URLEncode(field.text, field.maxLength);
    }
}

QString frmError::URLEncode(const QString& text, qsizetype maxLength)
{
    QString encoded;
    for (const char32_t codePoint : text.toUcs4()) {
        QString piece;
        if ((codePoint >= 'a' && codePoint <= 'z') || (codePoint >= 'A' && codePoint <= 'Z')
            || (codePoint >= '0' && codePoint <= '9'))
            piece = QChar(static_cast<char16_t>(codePoint));
        else if (codePoint == ' ')
            piece = QStringLiteral("+");
        else {
            for (const char byte : QString::fromUcs4(&codePoint, 1).toUtf8())
                piece += escapedByte(static_cast<unsigned char>(byte));
        }
        if (encoded.size() + piece.size() > maxLength)
            break;
        encoded += piece;
    }
    return encoded;
}

void frmError::lblURL_Click()
{
    try {
        const QUrl url(kSupportAddress + QLatin1Char('?') + strQuery, QUrl::StrictMode);
        if (url.isValid() && url.scheme() == QLatin1String("https"))
            openerSlot()->openUrl(url);
    } catch (...) {
        // The link is a convenience; the report itself is on the screen.
    }
}

void frmError::cmdCopy_Click()
{
    try {
        const WaitCursor wait(this);
        QGuiApplication::clipboard()->setText(CollectSystemInfo());
    } catch (...) {
        // A clipboard that cannot be written leaves the dialog as it was.
    }
}

void frmError::cmdClose_Click()
{
    // Before the main window shows, a failure means the start-up cannot go on.
    if (!mainWindowShown())
        endProgram();
    done(QDialog::Accepted);
}

void frmError::reject()
{
    cmdClose_Click();
}

bool frmError::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblURL && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblURL_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FormErrorPresenter::present(const ErrorReportData& report)
{
    frmError dialog;
    dialog.Form_Load(report);
    dialog.exec();
}

} // namespace qly
