#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace qly {

// The program's title, shown on its message boxes and used for its settings.
inline const QString kAppTitle = QStringLiteral("Quillory");

// Buttons and icons of a message box, summed, and its answers, with the toolkit's values.
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbRetry = 4, vbYes = 6, vbNo = 7 };

// Shows message boxes. The program uses Qt's; tests install one that answers from a script.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual int MsgBox(const QString& prompt, int style, const QString& title, QWidget* parent) = 0;
};

// A modal message box over parent (the active window when null); returns the answer.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = kAppTitle, QWidget* parent = nullptr);

// Where a message box of that size goes when Qt's own placement (centred on its owner
// window) would be wrong: centred on the screen while the owner is not yet placed on it
// (hidden, not yet exposed, or maximised and so still changing size). Empty otherwise.
std::optional<QPoint> MessageBoxPlace(const QSize& box, const QWidget* owner);

// Installs a prompter and returns the previous one.
std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> prompter);

// Qt's message boxes.
class QtPrompter : public Prompter {
public:
    int MsgBox(const QString& prompt, int style, const QString& title, QWidget* parent) override;
};

// For unattended runs: writes each message to the error output and gives the answer that
// changes nothing (OK, No or Cancel).
class LoggingPrompter : public Prompter {
public:
    int MsgBox(const QString& prompt, int style, const QString& title, QWidget* parent) override;
};

} // namespace qly
