#include "DocumentReader.h"

#include "ButtonStorage.h"
#include "ElementArray.h"
#include "MessageBox.h"
#include "PropertySets.h"
#include "clsButton.h"
#include "frmButton.h"

#include "runtime/RuntimeError.h"
#include "toolkit/TextBudget.h"

#include <QFileInfo>

#include <algorithm>

namespace qly {

DocumentReader::DocumentReader(clsButton& button, frmButton& window, QString path, QString imagesFolder)
    : button_(button), window_(window), path_(std::move(path)), images_(std::move(imagesFolder))
{
}

void DocumentReader::Caption(const QString& strCaption)
{
    button_.setCaption(strCaption);
    // The caption always shows the file's current name.
    button_.setCaption(button_.objFSO.GetBaseName(path_) + QLatin1Char('.') + button_.objFSO.GetExtensionName(path_));
}

void DocumentReader::Color(int32_t lngColor)
{
    ButtonStorage::takeColor(button_, static_cast<uint32_t>(lngColor));
}

Element& DocumentReader::staging(ElementKind kind) const
{
    Element* element = window_.array(kind)(0);
    if (!element)
        vb::raise(vb::kObjectRequired);
    return *element;
}

void DocumentReader::beginRecord(ElementKind kind)
{
    refused_ = false;
    stagedPicture_.reset();
    pendingWidth_.clear();
    ElementArray& elements = window_.array(kind);
    // A shape record gives its staging member every property the copy takes, and a shape
    // takes each as given whatever it held before: the shape this read staged is as fresh
    // as a new one. Members of the other kinds are made anew (a picture's turn, for one,
    // swaps its box by the turn it had).
    if (kind == kShape && elements(0) && elements(0) == stagedShape_)
        return;
    // Freed now, not after the read: each staging member holds drawing surfaces of its size.
    if (elements(0))
        elements.UnloadNow(0);
    Element* element = elements.Load(0);
    if (kind == kShape)
        stagedShape_ = element;
    element->Move(0, 0, 375, 255);
    if (kind == kPicture)
        element->let(QStringLiteral("FilePath"), pathIn(images_, QString()));
}

void DocumentReader::field(ElementKind kind, const FieldSpec& spec, const QVariant& value)
{
    if (refused_)
        return;
    const QLatin1String member(spec.member);
    if (kind == kPicture && member == QLatin1String("FileName"))
        return takePicture(value.toString());
    if (member == QLatin1String("Width")) {
        pendingWidth_ = value;
        return;
    }
    Element& element = staging(kind);
    if (member == QLatin1String("Height"))
        return setSize(element, pendingWidth_, value);
    const bool colour = spec.form == FieldForm::Colour;
    const QVariant taken = colour ? QVariant::fromValue(static_cast<uint>(value.toInt())) : value;
    writeMember(element, spec.member, withinLimits(member, taken));
    if (kind == kPicture && member == QLatin1String("RotationAngle")) {
        // Turning the upright staging picture sideways swapped its stored size; swap back.
        const int angle = element.get(QStringLiteral("RotationAngle")).toInt();
        if (angle == 90 || angle == 270) {
            const float width = element.Width();
            element.setWidth(element.Height());
            element.setHeight(width);
        }
    }
}

// Each side set takes drawing surfaces of the box it makes. Set in the file's order, a wide
// box of almost no height would first take the staging member's own height (surfaces of
// hundreds of megabytes that the open's budget, which counts the record's box, never sees);
// shrinking first, no box on the way is larger than the member's or the record's.
void DocumentReader::setSize(Element& element, const QVariant& width, const QVariant& height)
{
    const bool heightFirst = height.toDouble() < element.Height();
    if (heightFirst)
        writeMember(element, "Height", height);
    writeMember(element, "Width", width);
    if (!heightFirst)
        writeMember(element, "Height", height);
}

void DocumentReader::endRecord(ElementKind kind, int16_t storedZIndex)
{
    if (refused_ || (kind == kPicture && !pictureFits()))
        return;
    ElementArray& elements = window_.array(kind);
    const int16_t before = elements.UBound();
    button_.FromFile(kind);
    if (elements.UBound() == before)
        return;
    read_.append({elements(elements.UBound()), storedZIndex});
    if (kind == kPicture)
        pictures_.add(*stagedPicture_);
}

void DocumentReader::finish()
{
    // Equal stored values keep their file order: each element goes in front of the first one
    // read with a greater value, behind all the others.
    std::stable_sort(read_.begin(), read_.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    QList<Element*> frontToBack;
    for (const auto& [element, storedZIndex] : read_) {
        if (element)
            frontToBack.append(element);
    }
    read_.clear();
    ButtonStorage::takeStackingOrder(button_, frontToBack);
    button_.releaseReports();
    const QString report = leftOutReport();
    refusedMessages_.clear();
    missing_.clear();
    unloadable_.clear();
    cutTexts_ = 0;
    cutSizes_ = 0;
    if (!report.isEmpty())
        MsgBox(report, vbExclamation, kAppTitle, &window_);
}

void DocumentReader::takePicture(const QString& name)
{
    refused_ = true;
    if (const auto why = refusedPictureName(images_, name))
        return refusedMessages_.append(*why);
    const QString path = pathIn(images_, name);
    if (!QFileInfo::exists(path))
        return missing_.append(name);
    Element& element = staging(kPicture);
    try {
        // Read here, once: the staging member takes the picture the cost holds. A picture past a
        // single picture's limits is refused by its load, which says why.
        stagedPicture_ = pictureCostOf(path, 0);
        writeMember(element, "FileName", name);
    } catch (const vb::Error& error) {
        // Reported here with the picture's name, not as the library's own failure.
        element.ErrClear();
        if (error.number() == vb::kFileNotFound)
            return missing_.append(name);
        return unloadable_[error.description()].append(name);
    }
    stagedPictureName_ = name;
    refused_ = false;
}

bool DocumentReader::pictureFits()
{
    const int angle = staging(kPicture).get(QStringLiteral("RotationAngle")).toInt();
    stagedPicture_->turnTo(angle / 90);
    switch (pictures_.exceededBy(*stagedPicture_)) {
    case PictureBudget::None: return true;
    case PictureBudget::Drawing:
        unloadable_[QStringLiteral("the pictures before them take all the drawing a button may")].append(
            stagedPictureName_);
        return false;
    case PictureBudget::Memory:
        unloadable_[QStringLiteral("the pictures before them take all the memory a button may")].append(
            stagedPictureName_);
        return false;
    }
    return false;
}

QVariant DocumentReader::withinLimits(QLatin1String member, const QVariant& value)
{
    if (member == QLatin1String("Text") && value.toString().size() > toolkit::kMaxTextLength) {
        ++cutTexts_;
        return value.toString().left(toolkit::kMaxTextLength);
    }
    if (member == QLatin1String("Font.Size") && value.toDouble() > toolkit::kLargestFontSize) {
        ++cutSizes_;
        return toolkit::kLargestFontSize;
    }
    return value;
}

namespace {

// The sentence for the texts the open cut to a limit: what they went beyond, and what of
// them was cut.
QString cutTextsSentence(int count, const QString& beyond, const QString& cut)
{
    if (count == 1)
        return QStringLiteral("A text is %1; it is cut to that %2, and is saved so if the button is saved again.")
            .arg(beyond, cut);
    return QStringLiteral("%1 texts are %2; they are cut to that %3, and are saved so if the button is saved again.")
        .arg(count)
        .arg(beyond, cut);
}

} // namespace

QString DocumentReader::leftOutReport() const
{
    QStringList parts;
    if (!refusedMessages_.isEmpty()) {
        QString part = refusedMessages_.constFirst();
        if (refusedMessages_.size() > 1)
            part += QStringLiteral(" %1 more pictures are left out as well.").arg(refusedMessages_.size() - 1);
        parts.append(part);
    }
    if (!missing_.isEmpty())
        parts.append(QStringLiteral("These pictures are missing from the button's images folder:\n") +
                     quotedList(missing_));
    for (auto reason = unloadable_.cbegin(); reason != unloadable_.cend(); ++reason)
        parts.append(QStringLiteral("These pictures cannot be shown (%1):\n").arg(reason.key()) +
                     quotedList(reason.value()));
    if (!missing_.isEmpty() || !unloadable_.isEmpty())
        parts.append(QStringLiteral("They are left out, and are not in the button if it is saved again."));
    if (cutTexts_ > 0)
        parts.append(cutTextsSentence(
            cutTexts_, QStringLiteral("longer than the %1 characters a text may have").arg(toolkit::kMaxTextLength),
            QStringLiteral("length")));
    if (cutSizes_ > 0)
        parts.append(cutTextsSentence(
            cutSizes_, QStringLiteral("larger than the %1 points a text may have").arg(toolkit::kLargestFontSize),
            QStringLiteral("size")));
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace qly
