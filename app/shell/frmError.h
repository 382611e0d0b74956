#pragma once

#include "ErrorReport.h"

#include <QDialog>
#include <QString>

#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;
class QUrl;

// The support page that receives error reports. Fixed when the program is built (never
// read from a setting), and only ever an https address.
#ifndef QUILLORY_SUPPORT_URL
#define QUILLORY_SUPPORT_URL "https://support.corvane.example/quillory/error"
#endif

namespace qly {

inline const QString kSupportAddress = QStringLiteral(QUILLORY_SUPPORT_URL);

// Opens an address in the desktop's browser; tests install one that records.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl& url) = 0;
};

class DesktopUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};

std::unique_ptr<UrlOpener> setUrlOpener(std::unique_ptr<UrlOpener> opener);

// The error dialog: what failed, where, in which version; the system information for the
// clipboard and the link that sends the report to the support page.
class frmError : public QDialog {
    Q_OBJECT

public:
    explicit frmError(QWidget* parent = nullptr);

    // Fills the dialog and the report's query string from the report being shown.
    void Form_Load(const ErrorReportData& report);

    void cmdCopy_Click();
    void cmdClose_Click();
    void lblURL_Click();

    // Letters and digits as they are, a space as "+", every other character as "%" and
    // two upper-case hexadecimal digits per byte of its UTF-8 form. The result stops
    // before the character that would make it longer than maxLength.
    static QString URLEncode(const QString& text, qsizetype maxLength = 1024);

    const QString& query() const { return strQuery; }

    QLabel* Label3 = nullptr;
    QLabel* lblURL = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblErrorNumber = nullptr;
    QLabel* lblErrorDescription = nullptr;
    QLabel* lblModule = nullptr;
    QLabel* lblFunction = nullptr;
    QLabel* lblLine = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdClose = nullptr;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void addField(const QString& name, QLabel*& value, const QString& text);

    QString strQuery;
    QGridLayout* fields_ = nullptr;
};

// Shows each report in the error dialog, modally, without an owner window.
class FormErrorPresenter : public ErrorPresenter {
public:
    void present(const ErrorReportData& report) override;
};

} // namespace qly
