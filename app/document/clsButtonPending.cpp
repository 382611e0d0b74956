// Commands of the document whose own work comes with the element, clipboard, file and
// printing parts of the program. Until each is built, it reports that it is not available
// through the document's error capture, so callers already reach it by its final name.
#include "clsButton.h"

#include "runtime/RuntimeError.h"

namespace qly {

void clsButton::notBuiltYet(const QString& procedure)
{
    guarded(procedure, [](int32_t&) {
        throw vb::Error(vb::kInvalidProcedureCall, QStringLiteral("This command is not available yet."));
    });
}

void clsButton::Center() { notBuiltYet(QStringLiteral("Center")); }
void clsButton::FontEnlarge() { notBuiltYet(QStringLiteral("FontEnlarge")); }
void clsButton::FontShrink() { notBuiltYet(QStringLiteral("FontShrink")); }
void clsButton::FontUnderline(bool) { notBuiltYet(QStringLiteral("FontUnderline")); }
void clsButton::FontItalic(bool) { notBuiltYet(QStringLiteral("FontItalic")); }
void clsButton::FontBold(bool) { notBuiltYet(QStringLiteral("FontBold")); }
void clsButton::JustifyText(int16_t) { notBuiltYet(QStringLiteral("JustifyText")); }
void clsButton::Rotate() { notBuiltYet(QStringLiteral("Rotate")); }
void clsButton::Transparent(bool, float, float) { notBuiltYet(QStringLiteral("Transparent")); }
void clsButton::Scan() { notBuiltYet(QStringLiteral("Scan")); }
void clsButton::ShowProperties() { notBuiltYet(QStringLiteral("ShowProperties")); }

// The font box passes its first entry at start-up; with no text element selected there is
// nothing to change.
void clsButton::FontNameChange(const QString&)
{
    if (SelectedControl())
        notBuiltYet(QStringLiteral("FontNameChange"));
}

} // namespace qly
