#include "ButtonFile.h"

#include "AnsiText.h"

#include "runtime/RuntimeError.h"
#include "runtime/VbNumber.h"
#include "toolkit/TextBudget.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace qly {

namespace {

using F = FieldForm;
using R = FieldRead;

// The box is read in 32 bits: a photo at its own size, or moved far off the face, lies
// beyond 16 bits of twips, and what a save wrote must open again.
#define QLY_BOX_FIELDS                                                                                  \
    {"Left", F::Length, R::W32}, {"Top", F::Length, R::W32}, {"Width", F::Length, R::W32},              \
        {"Height", F::Length, R::W32}

constexpr std::array<FieldSpec, 9> kPictureFields{{
    QLY_BOX_FIELDS,
    {"FileName", F::String, R::String},
    {"RotationAngle", F::Whole, R::Single},
    {"TransparentColor", F::Colour, R::W32},
    {"Transparent", F::Boolean, R::Boolean},
    {"ZIndex", F::Whole, R::W16},
}};

constexpr std::array<FieldSpec, 12> kShapeFields{{
    QLY_BOX_FIELDS,
    {"Shape", F::Whole, R::W16},
    {"BorderWidth", F::Whole, R::W16},
    {"ForeColor", F::Colour, R::W32},
    {"ForeGradientStyle", F::Whole, R::W16},
    {"ForeGradientColor1", F::Colour, R::W32},
    {"ForeGradientColor2", F::Colour, R::W32},
    {"ForeFillStyle", F::Whole, R::W16},
    {"ZIndex", F::Whole, R::W16},
}};

constexpr std::array<FieldSpec, 30> kTextFields{{
    QLY_BOX_FIELDS,
    {"Font.Bold", F::Boolean, R::Boolean},
    {"Font.Charset", F::Whole, R::Whole},
    {"Font.Italic", F::Boolean, R::Boolean},
    {"Font.Name", F::String, R::String},
    {"Font.Size", F::Points, R::Points},
    {"Font.Strikethrough", F::Boolean, R::Boolean},
    {"Font.Underline", F::Boolean, R::Boolean},
    {"Font.Weight", F::Whole, R::Whole},
    {"Text", F::String, R::String},
    {"Alignment", F::Whole, R::W16},
    {"ForeFillStyle", F::Whole, R::W16},
    {"BackFillStyle", F::Whole, R::W16},
    {"ForeGradientColor1", F::Colour, R::W32},
    {"ForeGradientColor2", F::Colour, R::W32},
    {"ForeGradientStyle", F::Whole, R::W16},
    {"BackGradientColor1", F::Colour, R::W32},
    {"BackGradientColor2", F::Colour, R::W32},
    {"BackGradientStyle", F::Whole, R::W16},
    {"ForeColor", F::Colour, R::W32},
    {"BackColor", F::Colour, R::W32},
    {"Fore3DStyle", F::Whole, R::W16},
    {"Fore3DColor1", F::Colour, R::W32},
    {"Fore3DColor2", F::Colour, R::W32},
    {"ForeOutlineColor", F::Colour, R::W32},
    {"ForeShadowColor", F::Colour, R::W32},
    {"ZIndex", F::Whole, R::W16},
}};

// The art-text record has its own order: the size before the name, no charset or weight.
constexpr std::array<FieldSpec, 16> kArtTextFields{{
    QLY_BOX_FIELDS,
    {"Shape", F::Whole, R::W16},
    {"Text", F::String, R::String},
    {"FillColor", F::Colour, R::W32},
    {"Font.Size", F::Points, R::Points},
    {"Font.Name", F::String, R::String},
    {"Font.Bold", F::Boolean, R::Boolean},
    {"Font.Italic", F::Boolean, R::Boolean},
    {"Font.Strikethrough", F::Boolean, R::Boolean},
    {"Font.Underline", F::Boolean, R::Boolean},
    {"TextOutlineOnly", F::Boolean, R::Boolean},
    {"TextOutlineWidth", F::Whole, R::W16},
    {"ZIndex", F::Whole, R::W16},
}};

#undef QLY_BOX_FIELDS

constexpr std::array<ElementKind, 4> kSectionOrder{kPicture, kShape, kText, kArtText};

const QString kCrLf = QStringLiteral("\r\n");

// The shortest decimal that reads back as the same value, never with an exponent and
// never with the user's separators.
template <typename Real>
QString shortestDecimal(Real value)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

qint64 wholeOf(const QVariant& value)
{
    const int id = value.metaType().id();
    if (id == QMetaType::Float || id == QMetaType::Double)
        return vb::N(value.toDouble());
    return value.toLongLong();
}

// A line break inside a value would shift every later line, so it becomes a blank.
QString singleLine(QString text)
{
    text.replace(kCrLf, QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Sign, digits with one optional decimal separator, optional exponent; at least one digit
// before the exponent. The separator is "." or, when the text holds no ".", one ",".
std::optional<QByteArray> normalisedNumber(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QByteArray text = trimmed.toLatin1();
    if (!text.contains('.'))
        text.replace(',', '.');
    qsizetype i = 0;
    if (text.at(0) == '+')
        text.remove(0, 1);
    else if (text.at(0) == '-')
        i = 1;
    qsizetype digits = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text.at(i)))
            ++digits;
        else if (text.at(i) == '.' && !separator)
            separator = true;
        else
            break;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text.at(i) == 'e' || text.at(i) == 'E')) {
        ++i;
        if (i < text.size() && (text.at(i) == '+' || text.at(i) == '-'))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && isDigit(text.at(i)))
            ++i;
        if (i == start)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return text;
}

double numberOf(const QString& line)
{
    const auto text = normalisedNumber(line);
    if (!text)
        vb::raise(vb::kTypeMismatch);
    double value = 0;
    const auto result = std::from_chars(text->constData(), text->constData() + text->size(), value);
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(value))
        vb::raise(vb::kOverflow);
    if (result.ec != std::errc() || result.ptr != text->constData() + text->size())
        vb::raise(vb::kTypeMismatch);
    return value;
}

bool booleanOf(const QString& line)
{
    const QString text = line.trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return numberOf(text) != 0;
}

float singleOf(const QString& line)
{
    const double value = numberOf(line);
    if (std::fabs(value) > FLT_MAX)
        vb::raise(vb::kOverflow);
    return static_cast<float>(value);
}

// How many records a section line announces. A count beyond 16 bits is still a count, which
// the open refuses as more elements than a button holds; only a negative one overflows.
qint64 sectionCount(const QString& line)
{
    // More records than any file holds: reading stops at its end.
    constexpr double kEndless = 1e15;
    double value = 0;
    try {
        value = numberOf(line);
    } catch (const vb::Error& error) {
        if (error.number() != vb::kOverflow || line.trimmed().startsWith(QLatin1Char('-')))
            throw;
        value = kEndless;
    }
    if (value <= INT16_MAX)
        return vb::N16(value);
    return qint64(std::min(std::nearbyint(value), kEndless));
}

// Runs one step that needs the next line; a step run again takes the same line again.
void lineStep(const std::function<QString()>& readLine, const ReadStepRunner& run,
              const std::function<void(const QString&)>& act)
{
    std::optional<QString> line;
    run([&] {
        if (!line)
            line = readLine();
        act(*line);
    });
}

void readRecord(ElementKind kind, const std::function<QString()>& readLine, ButtonFileSink& sink,
                const ReadStepRunner& run)
{
    const auto fields = recordFields(kind);
    int16_t storedZIndex = 0;
    run([&] { sink.beginRecord(kind); });
    for (const FieldSpec& spec : fields) {
        lineStep(readLine, run, [&](const QString& line) {
            const QVariant value = parseValue(line, spec.read);
            if (&spec == &fields.back())
                storedZIndex = value.value<short>();
            sink.field(kind, spec, value);
        });
    }
    run([&] { sink.endRecord(kind, storedZIndex); });
}

// Adds up the cost of every record read: its pixels from its width and height, and the
// characters of its text. The open gives an element each field as it is read, so a record
// that the file cuts short still sizes its element: its box counts as soon as a side is
// read, the side not read yet at an element's first size or more.
class CostSink : public ButtonFileSink {
public:
    void Caption(const QString&) override {}
    void Color(int32_t) override {}
    void beginRecord(ElementKind) override
    {
        width_ = height_ = kUnreadSide;
        counted_ = 0;
    }
    void field(ElementKind, const FieldSpec& spec, const QVariant& value) override
    {
        const QLatin1String member(spec.member);
        if (member == QLatin1String("Width"))
            countBox(width_ = std::max(0, value.toInt()), height_);
        else if (member == QLatin1String("Height"))
            countBox(width_, height_ = std::max(0, value.toInt()));
        else if (member == QLatin1String("Text"))
            cost_.characters +=
                std::min<qsizetype>(value.toString().size(), toolkit::kMaxTextLength) + kTextLayoutCharacters;
    }
    void beginSection(ElementKind, qint64 count) override { cost_.elements += std::max<qint64>(count, 0); }
    void endRecord(ElementKind, int16_t) override {}
    const DocumentCost& cost() const { return cost_; }

private:
    static constexpr double kTwipsPerPixel = 15;
    // A side not read yet: at least what an element is made with (100 pixels).
    static constexpr int kUnreadSide = 1500;

    void countBox(int width, int height)
    {
        const double pixels = (double(width) / kTwipsPerPixel) * (double(height) / kTwipsPerPixel);
        cost_.pixels += pixels - counted_;
        counted_ = pixels;
    }

    int width_ = 0;
    int height_ = 0;
    double counted_ = 0;
    DocumentCost cost_;
};

// Keeps what is read as plain records.
class CollectingSink : public ButtonFileSink {
public:
    explicit CollectingSink(ButtonFileContent& content) : content_(content) {}
    void Caption(const QString& strCaption) override { content_.Caption = strCaption; }
    void Color(int32_t lngColor) override { content_.Color = lngColor; }
    void beginRecord(ElementKind kind) override { current_ = ElementRecord{kind, {}}; }
    void field(ElementKind, const FieldSpec&, const QVariant& value) override { current_.values.append(value); }
    void endRecord(ElementKind, int16_t) override { content_.records.append(current_); }

private:
    ButtonFileContent& content_;
    ElementRecord current_;
};

} // namespace

std::span<const FieldSpec> recordFields(ElementKind kind)
{
    switch (kind) {
    case kPicture: return kPictureFields;
    case kShape: return kShapeFields;
    case kText: return kTextFields;
    case kArtText: return kArtTextFields;
    }
    return {};
}

int16_t ElementRecord::storedZIndex() const
{
    return values.isEmpty() ? 0 : values.constLast().value<short>();
}

QString formatValue(const QVariant& value, FieldForm form)
{
    switch (form) {
    case FieldForm::Length: return shortestDecimal(value.toFloat());
    case FieldForm::Points: return shortestDecimal(value.toDouble());
    case FieldForm::Whole: return QString::number(wholeOf(value));
    case FieldForm::Colour: return QString::number(static_cast<int32_t>(static_cast<uint32_t>(wholeOf(value))));
    case FieldForm::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldForm::String: return singleLine(value.toString());
    }
    return {};
}

QVariant parseValue(const QString& line, FieldRead read)
{
    switch (read) {
    case FieldRead::W16:
    case FieldRead::Whole: return QVariant::fromValue<short>(vb::N16(numberOf(line)));
    case FieldRead::W32: return QVariant::fromValue<qint32>(vb::N(numberOf(line)));
    case FieldRead::Single: return QVariant::fromValue(singleOf(line));
    case FieldRead::Boolean: return QVariant(booleanOf(line));
    case FieldRead::Points: return QVariant(numberOf(line));
    case FieldRead::String: return QVariant(line);
    }
    return {};
}

QByteArray encodeButtonFile(const ButtonFileContent& content)
{
    QStringList lines{kButtonFileVersion, formatValue(content.Caption, FieldForm::String),
                      formatValue(content.Color, FieldForm::Colour)};
    for (ElementKind kind : kSectionOrder) {
        const auto fields = recordFields(kind);
        QList<const ElementRecord*> section;
        for (const ElementRecord& record : content.records) {
            if (record.kind == kind)
                section.append(&record);
        }
        lines.append(QString::number(section.size()));
        for (const ElementRecord* record : section) {
            if (record->values.size() != qsizetype(fields.size()))
                vb::raise(vb::kInvalidProcedureCall);
            for (std::size_t i = 0; i < fields.size(); ++i)
                lines.append(formatValue(record->values.at(qsizetype(i)), fields[i].form));
        }
    }
    return encodeAnsi(lines.join(kCrLf) + kCrLf);
}

bool readButtonFile(const std::function<QString()>& readLine, ButtonFileSink& sink, const ReadStepRunner& run)
{
    bool accepted = false;
    lineStep(readLine, run, [&](const QString& line) { accepted = line == kButtonFileVersion; });
    if (!accepted)
        return false;
    lineStep(readLine, run, [&](const QString& line) { sink.Caption(line); });
    lineStep(readLine, run, [&](const QString& line) { sink.Color(parseValue(line, FieldRead::W32).toInt()); });
    for (ElementKind kind : kSectionOrder) {
        qint64 count = 0;
        lineStep(readLine, run, [&](const QString& line) {
            count = sectionCount(line);
            sink.beginSection(kind, count);
        });
        for (qint64 i = 1; i <= count; ++i)
            readRecord(kind, readLine, sink, run);
    }
    return true;
}

ButtonFileLines::ButtonFileLines(const QByteArray& bytes) : text_(decodeAnsi(bytes)) {}

ButtonFileLines::ButtonFileLines(QString text) : text_(std::move(text)) {}

QString ButtonFileLines::ReadLine()
{
    if (position_ >= text_.size())
        vb::raise(vb::kInputPastEndOfFile);
    return takeLine(text_, position_);
}

DocumentCost documentCost(const QString& text)
{
    ButtonFileLines lines(text);
    CostSink sink;
    try {
        readButtonFile([&] { return lines.ReadLine(); }, sink, [](const std::function<void()>& step) { step(); });
    } catch (const vb::Error&) {
        // The reader stops at the same line; what it can make lies before it.
    }
    return sink.cost();
}

bool decodeButtonFile(const QByteArray& bytes, ButtonFileContent& content)
{
    ButtonFileLines lines(bytes);
    CollectingSink sink(content);
    return readButtonFile([&] { return lines.ReadLine(); }, sink, [](const std::function<void()>& step) { step(); });
}

} // namespace qly
