#include "InputBox.h"

#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>

namespace qly {

namespace {

// Qt's dialog takes the width of its prompt, which for a short prompt leaves no room for the
// box's own title or for a line of text. Its layout fixes the box to what its contents ask,
// so the text line asks for this much.
constexpr int kTextLineWidth = 340;

class QtInputAsker : public InputAsker {
public:
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     QWidget* parent) override
    {
        QInputDialog box(parent);
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setTextValue(defaultText);
        if (auto* line = box.findChild<QLineEdit*>())
            line->setMinimumWidth(kTextLineWidth);
        // Qt's dialog bounds only its height by its contents. Fixed to what they ask in both
        // directions, the box is offered no resizing or maximising by the window manager.
        box.sizeHint(); // builds the dialog's layout
        if (QLayout* layout = box.layout())
            layout->setSizeConstraint(QLayout::SetFixedSize);
        return box.exec() == QDialog::Accepted ? box.textValue() : QString();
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
