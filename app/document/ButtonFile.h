#pragma once

#include "Element.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <span>

namespace qly {

// The button file: one value per line, Windows-1252, CR LF. The version line, the caption,
// the background colour, then one section per element kind (picture, shape, text, art
// text), each a count line and that many records of fixed length.
inline const QString kButtonFileVersion = QStringLiteral("1.0.2");

// How a value is written.
enum class FieldForm {
    Length,  // shortest decimal of a Single, no exponent ("1440", "8.25")
    Whole,   // decimal whole number
    Colour,  // the 32-bit OLE colour as a signed decimal
    Boolean, // "True" or "False"
    Points,  // shortest decimal of a font size
    String,  // as it is, line breaks made blanks
};

// How a line is read back: the three conversions of the reader, and the text the element
// property converts itself.
enum class FieldRead {
    W16,     // 16-bit whole number, halves to even
    W32,     // 32-bit whole number, halves to even
    Single,  // single-precision number
    Boolean, // text into a Boolean property
    Whole,   // text into a 16-bit whole-number property
    Points,  // text into a font size that keeps its fraction
    String,  // text into a string property
};

// One line of a record. A member "Font.X" is member X of the element's font object.
struct FieldSpec {
    const char* member;
    FieldForm form;
    FieldRead read;
};

// The fields of a record of the kind, in their order on disk; ZIndex is always the last.
std::span<const FieldSpec> recordFields(ElementKind kind);

// One element as the file holds it: its kind and its field values in record order.
struct ElementRecord {
    ElementKind kind = kPicture;
    QVariantList values;
    int16_t storedZIndex() const;
    bool operator==(const ElementRecord&) const = default;
};

// A whole file as plain values.
struct ButtonFileContent {
    QString Caption;
    int32_t Color = 0x00FFFFFF;
    // The records of every kind; the writer puts each kind's in its section, in this order.
    QList<ElementRecord> records;
    bool operator==(const ButtonFileContent&) const = default;
};

// The text of one value; never contains a line break.
QString formatValue(const QVariant& value, FieldForm form);
// The value of one line, converted as read says: 13 (type mismatch) for text that is no
// number or Boolean, 6 (overflow) for a number out of range. Numbers take "." as the
// decimal separator, or a lone "," when the text has no "."; never digit grouping.
QVariant parseValue(const QString& line, FieldRead read);

// The whole file's bytes.
QByteArray encodeButtonFile(const ButtonFileContent& content);

// Where the reader hands what it reads, step by step.
class ButtonFileSink {
public:
    virtual ~ButtonFileSink() = default;
    virtual void Caption(const QString& strCaption) = 0;
    virtual void Color(int32_t lngColor) = 0;
    // A section's count line: how many records of the kind follow.
    virtual void beginSection(ElementKind, qint64 /*count*/) {}
    virtual void beginRecord(ElementKind kind) = 0;
    virtual void field(ElementKind kind, const FieldSpec& spec, const QVariant& value) = 0;
    virtual void endRecord(ElementKind kind, int16_t storedZIndex) = 0;
};

// Runs one step of reading. The open road runs each step under its file-error handling and
// may run a failed step again; a step that failed after taking its line takes the same line
// again, so a retry never shifts the file.
using ReadStepRunner = std::function<void(const std::function<void()>& step)>;

// Reads a button file line by line from readLine (which raises 62 past the end) into sink.
// Returns false, having read only the first line, when that line is not the version.
bool readButtonFile(const std::function<QString()>& readLine, ButtonFileSink& sink, const ReadStepRunner& run);

// The lines of a file's bytes: Windows-1252, a line ends at LF with one CR before it dropped.
class ButtonFileLines {
public:
    explicit ButtonFileLines(const QByteArray& bytes);
    // Lines of text already decoded.
    explicit ButtonFileLines(QString text);
    // The next line; 62 past the end.
    QString ReadLine();

private:
    QString text_;
    qsizetype position_ = 0;
};

// What opening a file's text would cost, as far as the text can be read: the screen pixels
// (at 15 twips a pixel) of all its elements, for which drawing surfaces are allocated; how
// many elements its sections announce; and the characters of its texts that are laid out, each text
// counted up to the most characters an element lays out and kTextLayoutCharacters more for
// laying out the element itself.
constexpr qsizetype kTextLayoutCharacters = 20;
struct DocumentCost {
    double pixels = 0;
    qsizetype elements = 0;
    qsizetype characters = 0;
};
DocumentCost documentCost(const QString& text);

// Reads the whole file into plain values; the first failure is raised. Returns false when
// the version line is refused.
bool decodeButtonFile(const QByteArray& bytes, ButtonFileContent& content);

} // namespace qly
