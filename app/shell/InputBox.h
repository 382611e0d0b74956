#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace qly {

// Asks for one line of text. The program shows Qt's input dialog; tests install one that
// answers from a script. A cancelled box answers with an empty string.
class InputAsker {
public:
    virtual ~InputAsker() = default;
    virtual QString InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                             QWidget* parent) = 0;
};

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText = {},
                 QWidget* parent = nullptr);

// Installs an asker and returns the previous one.
std::unique_ptr<InputAsker> setInputAsker(std::unique_ptr<InputAsker> asker);

} // namespace qly
