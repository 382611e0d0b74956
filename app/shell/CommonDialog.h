#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class QWidget;

namespace qly {

// What a font dialog starts from and, when accepted, gives back.
struct FontChoice {
    QString name;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double size = 8.25;
};

// The modal dialogs behind CommonDialog. The real one shows Qt's dialogs; tests install a
// scripted one. Each function returns false when the user cancelled.
class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    virtual bool chooseColor(uint32_t& oleColor, QWidget* parent) = 0;
    virtual bool chooseFont(FontChoice& font, QWidget* parent) = 0;
    virtual bool chooseOpenFile(const QString& initDir, const QString& filter, QString& fileName, QWidget* parent) = 0;
    virtual bool chooseSaveFile(const QString& initDir, const QString& filter, QString& fileName, QWidget* parent) = 0;
};

// The backend every CommonDialog uses; installing one returns the previous.
DialogBackend& dialogBackend();
std::unique_ptr<DialogBackend> setDialogBackend(std::unique_ptr<DialogBackend> backend);

// The colour, font, open and save dialog control. Its settings persist between uses.
// With CancelError True a cancelled dialog raises error 32755; with False it returns and
// every property keeps the value it was set to.
class CommonDialog {
public:
    static constexpr int32_t kCancelError = 32755;

    explicit CommonDialog(bool cancelError = false, QWidget* parent = nullptr);

    bool CancelError = false;
    int32_t Flags = 0;
    uint32_t Color = 0;
    QString FontName;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    double FontSize = 8.25;
    QString InitDir;
    // "Description|pattern|Description|pattern", as the callers write it.
    QString Filter;
    QString FileName;
    QString FileTitle;

    void ShowColor();
    void ShowFont();
    void ShowOpen();
    void ShowSave();

    // "Button Files (*.btn)|*.btn" as Qt's filter "Button Files (*.btn)".
    static QString qtFilter(const QString& filter);

private:
    void cancelled() const;
    void takeFile(const QString& fileName);

    QWidget* parent_;
};

// The dialogs of Qt, for the running program.
class QtDialogBackend : public DialogBackend {
public:
    bool chooseColor(uint32_t& oleColor, QWidget* parent) override;
    bool chooseFont(FontChoice& font, QWidget* parent) override;
    bool chooseOpenFile(const QString& initDir, const QString& filter, QString& fileName, QWidget* parent) override;
    bool chooseSaveFile(const QString& initDir, const QString& filter, QString& fileName, QWidget* parent) override;
};

} // namespace qly
