#include "InputBox.h"

#include <QInputDialog>

namespace qly {

namespace {

class QtInputAsker : public InputAsker {
public:
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     QWidget* parent) override
    {
        bool accepted = false;
        const QString answer = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &accepted);
        return accepted ? answer : QString();
    }
};

std::unique_ptr<InputAsker>& askerSlot()
{
    static std::unique_ptr<InputAsker> asker = std::make_unique<QtInputAsker>();
    return asker;
}

} // namespace

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget* parent)
{
    return askerSlot()->InputBox(prompt, title, defaultText, parent);
}

std::unique_ptr<InputAsker> setInputAsker(std::unique_ptr<InputAsker> asker)
{
    std::swap(askerSlot(), asker);
    return asker;
}

} // namespace qly
