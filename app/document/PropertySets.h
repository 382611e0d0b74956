#pragma once

#include "Element.h"

#include <QString>
#include <QVariant>

#include <span>

class QWidget;

namespace qly {

class FileSystemObject;

// When a row of a property set is copied.
enum class CopyWhen { Always, Position, Size };

// One property of an element's look. A member "Font.X" is member X of the element's font.
struct PropertyRow {
    const char* member;
    CopyWhen when;
};

// The property set of a kind in the order in which it is copied. The picture's order
// carries its control's rules: loading a file sizes the element unless it draws to its own
// size, and a quarter turn swaps width and height, so the size comes last.
std::span<const PropertyRow> propertySet(ElementKind kind);

// A member of an element, or of its font object for "Font.X".
QVariant readMember(Element& element, const char* member);
void writeMember(Element& element, const char* member, const QVariant& value);

// The first name "<base><n>.<extension>" (n = 0, 1, ...) that names nothing in folder yet,
// with the file system's base and extension rules ("a.tar.gz" gives "a.tar0.gz").
QString firstFreeName(const FileSystemObject& fso, const QString& folder, const QString& fileName);

// folder and name joined with one "/".
QString pathIn(const QString& folder, const QString& name);

// The element's Refresh under the window's hourglass, which goes back also on failure.
void refreshWithHourglass(QWidget* window, Element& element);

// Puts a new element at 90, 90 twips, where every new element appears, and shows it; called
// once it has its final look, so a half-made element is never seen.
void showAtNewPlace(QWidget* window, Element& element);

} // namespace qly
