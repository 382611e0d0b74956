/*
 * Turns a failure report into a modal dialog and a query string for the support page.
 * FormErrorPresenter::present builds the dialog, fills it through Form_Load and blocks until it
 * closes. Form_Load writes the labels and strQuery together; a click on the address later joins
 * strQuery to it. The labels are null until buildControls has run, so the constructor calls it.
 * The Close button and Esc both end in cmdClose_Click, which also decides whether the program goes
 * on.
 */
#include "frmError.h"

#include "SystemInfo.h"
#include "TwipLayout.h"
#include "WaitCursor.h"

#include "toolkit/Screen.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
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
// Both limits count encoded characters, so the five short fields and the description give at most
// 5 * 128 + 1024 = 1664 characters, plus the key names.
constexpr qsizetype kMaxField = 128;

std::unique_ptr<UrlOpener>& openerSlot()
{
    static std::unique_ptr<UrlOpener> opener = std::make_unique<DesktopUrlOpener>();
    return opener;
}

QFrame* line(QWidget* parent)
{
    auto* created = new QFrame(parent);
    created->setFrameShape(QFrame::HLine);
    created->setFrameShadow(QFrame::Sunken);
    return created;
}

QString escapedByte(unsigned char byte)
{
    // The first percent sign has no digit after it, so arg leaves it alone and fills the %1 that
    // follows: byte 0x0A gives %0A, padded to two digits.
    return QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

bool DesktopUrlOpener::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

// The caller receives the opener used until now and can hand it back later to restore it.
// lblURL_Click calls through the slot directly, so the new one must not be null.
std::unique_ptr<UrlOpener> setUrlOpener(std::unique_ptr<UrlOpener> opener)
{
    std::swap(openerSlot(), opener);
    return opener;
}

frmError::frmError(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmError"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    buildControls();
}

void frmError::buildControls()
{
    QBoxLayout* body = panelLayout(this, 6960, 5445);
    auto* heading = new QLabel(QStringLiteral("An Error has occurred"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setItalic(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: #FF0000"));
    body->addWidget(heading);
    Label3 = wrappingLabel(QString(), this);
    body->addWidget(Label3);
    lblURL = wrappingLabel(kSupportAddress, this);
    QFont linkFont = lblURL->font();
    linkFont.setUnderline(true);
    lblURL->setFont(linkFont);
    lblURL->setStyleSheet(QStringLiteral("color: #0000FF"));
    lblURL->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal; eventFilter turns a mouse release on it into lblURL_Click.
    lblURL->installEventFilter(this);
    body->addWidget(lblURL);
    body->addWidget(line(this));

    fields_ = new QGridLayout;
    fields_->setColumnStretch(1, 1);
    addField(QStringLiteral("Version:"), lblVersion, QString());
    addField(QStringLiteral("Error Number:"), lblErrorNumber, QString());
    addField(QStringLiteral("Error Description:"), lblErrorDescription, QString());
    addField(QStringLiteral("Module:"), lblModule, QString());
    addField(QStringLiteral("Function:"), lblFunction, QString());
    addField(QStringLiteral("Line:"), lblLine, QString());
    lblErrorDescription->setMinimumHeight(toolkit::Screen::twipsToPixelsY(735));
    body->addLayout(fields_);
    body->addWidget(line(this));

    auto* frame = new QGroupBox(QStringLiteral("Copy System Information to Clipboard"), this);
    auto* copyRow = new QHBoxLayout(frame);
    copyRow->addWidget(wrappingLabel(QStringLiteral("Click the 'Copy' button to have important system information "
                                                    "copied to your clipboard.  This system information should be "
                                                    "pasted in the 'System Information' are on the Support Web site."),
                                     frame),
                       1);
    cmdCopy = new QPushButton(QStringLiteral("Copy"), frame);
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    copyRow->addWidget(cmdCopy, 0, Qt::AlignVCenter);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setMinimumWidth(toolkit::Screen::twipsToPixelsX(1215));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(frame, 1);
    bottom->addWidget(cmdClose, 0, Qt::AlignBottom);
    body->addLayout(bottom);
}

// One row per field: its name, then its value in bold, wrapped when long.
void frmError::addField(const QString& name, QLabel*& value, const QString& text)
{
    const int row = fields_->rowCount();
    fields_->addWidget(new QLabel(name, this), row, 0, Qt::AlignLeft | Qt::AlignTop);
    // value refers to the caller's member, so this line is what sets lblVersion and the other
    // value labels.
    value = wrappingLabel(text, this);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    fields_->addWidget(value, row, 1);
}

void frmError::Form_Load(const ErrorReportData& report)
{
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
    // The order here is the order in the query. The first key has no ampersand because
    // lblURL_Click puts the question mark before it; error number 91 gives &errornum=91, and a
    // line of -1 gives &linenum=%2D1.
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
        // The label gets the whole text; only the copy in the query is cut to its limit.
        field.label->setText(field.text);
        strQuery += QLatin1String(field.key) + URLEncode(field.text, field.maxLength);
    }
    // Centred once its size is known, which depends on the texts and the desktop's fonts.
    fitToText(this);
}

// Adds one encoded character at a time, so an escape is never cut in half. With a limit of 7, "a
// é" gives "a+": the two characters so far and the six of %C3%A9 would make 8.
QString frmError::URLEncode(const QString& text, qsizetype maxLength)
{
    QString encoded;
    // Works on whole code points, because the halves of a surrogate pair have no UTF-8 form of
    // their own.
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
        // Ending the loop, rather than skipping the piece, keeps the result a true beginning of
        // the text.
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
        // The address can be set when the program is built, so its scheme is tested here too; with
        // any other scheme the click does nothing.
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

// frmMain::MDIForm_Load calls setMainWindowShown(true) once the first document exists; a report
// closed before that takes the endProgram branch.
void frmError::cmdClose_Click()
{
    // Before the main window shows, a failure means the start-up cannot go on.
    if (!mainWindowShown())
        endProgram();
    done(QDialog::Accepted);
}

// QDialog sends Esc here. Going through cmdClose_Click gives it the same start-up check, and the
// result is Accepted either way.
void frmError::reject()
{
    cmdClose_Click();
}

// A left-button release delivered to the address label is consumed; other events go on to QDialog.
// The type is tested first because the cast to QMouseEvent holds only for mouse events.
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
