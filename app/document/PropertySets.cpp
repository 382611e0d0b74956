/*
 * Copies the look of one button element to another from tables that list, for each of the four
 * element kinds, which members to copy and in what order. CopyProperties walks the source kind's
 * table, reading each member from the source and writing it to the destination, where "Font."
 * members go through the element's font object. A picture can first get a file of its own in the
 * working folder, and its new path and name then replace the source's. CopyToNew uses this to
 * duplicate the selected element, and FromFile to give a newly loaded element the properties of
 * member 0 of its array.
 */
#include "PropertySets.h"

#include "ElementArray.h"
#include "FileSystemObject.h"
#include "NewMembers.h"
#include "ProgramPaths.h"
#include "WaitCursor.h"
#include "clsButton.h"
#include "frmButton.h"

#include "objects/Dispatch.h"
#include "runtime/RuntimeError.h"

#include <QFile>

#include <array>

namespace qly {

namespace {

using W = CopyWhen;

// These rows end each table, so place and size are written after the other members.
#define QLY_PLACE_ROWS {"Left", W::Position}, {"Top", W::Position}, {"Height", W::Size}, {"Width", W::Size}

constexpr std::array<PropertyRow, 10> kPictureSet{{
    {"DrawToControlSize", W::Always},
    {"FilePath", W::Always},
    {"FileName", W::Always},
    {"RotationAngle", W::Always},
    {"Transparent", W::Always},
    {"TransparentColor", W::Always},
    QLY_PLACE_ROWS,
}};

// The declared size must equal the rows, here 24 plus the 4 place rows. Too small a number fails
// to compile, but too large a one leaves rows with a null member name.
constexpr std::array<PropertyRow, 28> kTextSet{{
    {"Alignment", W::Always},
    {"BackColor", W::Always},
    {"BackFillStyle", W::Always},
    {"BackGradientColor1", W::Always},
    {"BackGradientColor2", W::Always},
    {"BackGradientStyle", W::Always},
    {"Font.Bold", W::Always},
    {"Font.Italic", W::Always},
    {"Font.Name", W::Always},
    {"Font.Size", W::Always},
    {"Font.Strikethrough", W::Always},
    {"Font.Underline", W::Always},
    {"Font.Weight", W::Always},
    {"ForeColor", W::Always},
    {"Fore3DStyle", W::Always},
    {"Fore3DColor1", W::Always},
    {"Fore3DColor2", W::Always},
    {"ForeFillStyle", W::Always},
    {"ForeGradientStyle", W::Always},
    {"ForeGradientColor1", W::Always},
    {"ForeGradientColor2", W::Always},
    {"ForeOutlineColor", W::Always},
    {"ForeShadowColor", W::Always},
    {"Text", W::Always},
    QLY_PLACE_ROWS,
}};

constexpr std::array<PropertyRow, 10> kShapeSet{{
    {"Shape", W::Always},
    {"ForeColor", W::Always},
    {"ForeGradientStyle", W::Always},
    {"ForeGradientColor1", W::Always},
    {"ForeGradientColor2", W::Always},
    {"ForeFillStyle", W::Always},
    QLY_PLACE_ROWS,
}};

constexpr std::array<PropertyRow, 16> kArtTextSet{{
    {"Font.Bold", W::Always},
    {"Font.Italic", W::Always},
    {"Font.Name", W::Always},
    {"Font.Strikethrough", W::Always},
    {"Font.Underline", W::Always},
    {"Font.Size", W::Always},
    {"FillStyle", W::Always},
    {"FillColor", W::Always},
    {"Shape", W::Always},
    {"TextOutlineOnly", W::Always},
    {"TextOutlineWidth", W::Always},
    {"Text", W::Always},
    QLY_PLACE_ROWS,
}};

#undef QLY_PLACE_ROWS

const QString kFontPrefix = QStringLiteral("Font.");

// The object that holds member: the element's control, or its font object.
QObject* holderOf(Element& element, const QString& member)
{
    // A name without the prefix belongs to the control itself. The font is fetched anew on each
    // call, so no font pointer is kept between two rows.
    if (!member.startsWith(kFontPrefix))
        return element.control();
    QObject* font = element.get(QStringLiteral("Font")).value<QObject*>();
    if (!font)
        vb::raise(vb::kObjectRequired);
    return font;
}

bool copied(const PropertyRow& row, bool blnCopyPosition, bool blnCopySize)
{
    return row.when == CopyWhen::Always || (row.when == CopyWhen::Position && blnCopyPosition) ||
           (row.when == CopyWhen::Size && blnCopySize);
}

// The longest file name, in bytes, that the file systems in use take.
constexpr qsizetype kMaxFileNameBytes = 255;

// base followed by tail, the base shortened from its end as far as the whole would pass the
// longest file name: each copy of a copy adds a digit, and a picture duplicated a few hundred
// times over would otherwise get a name no folder takes, so it could be neither copied nor saved.
QString nameWithin(QString base, const QString& tail)
{
    // Length is counted in encoded bytes because one character may take several. With a base of
    // 300 ASCII letters and the tail "0.png" (5 bytes), the base is cut to 250. An empty base ends
    // the loop whatever the tail's length.
    while (!base.isEmpty() && QFile::encodeName(base + tail).size() > kMaxFileNameBytes) {
        base.chop(1);
        // Chopping the low half of a surrogate pair leaves the high half alone, which is no valid
        // character, so it goes too.
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    return base + tail;
}

// Copies the source picture's file into the working folder under a free name; the name.
QString makeWorkingCopy(const FileSystemObject& fso, Element& source)
{
    const QString fileName = source.get(QStringLiteral("FileName")).toString();
    // Path and name are joined without a separator, so FilePath has to end in one; CopyProperties
    // writes it that way.
    const QString sourcePath = source.get(QStringLiteral("FilePath")).toString() + fileName;
    const QString folder = ProgramPaths::workingFolder();
    const QString name = firstFreeName(fso, folder, fileName);
    fso.GetFile(sourcePath).Copy(pathIn(folder, name), true);
    rememberPictureName(pathIn(folder, name), pictureName(source));
    return name;
}

} // namespace

// The spans point at constants that live as long as the program, so callers may keep them. An
// unknown kind gives an empty span, and copying it does nothing.
std::span<const PropertyRow> propertySet(ElementKind kind)
{
    switch (kind) {
    case kPicture: return kPictureSet;
    case kText: return kTextSet;
    case kShape: return kShapeSet;
    case kArtText: return kArtTextSet;
    }
    return {};
}

QVariant readMember(Element& element, const char* member)
{
    const QString name = QLatin1String(member);
    QObject* holder = holderOf(element, name);
    // The holder tells whether the prefix must go: "Font.Bold" is asked of the font as "Bold",
    // while "ForeColor" is asked of the control unchanged.
    return objects::get(holder, holder == element.control() ? name : name.mid(kFontPrefix.size()));
}

void writeMember(Element& element, const char* member, const QVariant& value)
{
    const QString name = QLatin1String(member);
    QObject* holder = holderOf(element, name);
    objects::let(holder, holder == element.control() ? name : name.mid(kFontPrefix.size()), value);
}

// An empty name gives the folder with its closing slash, "/w" becoming "/w/", which is the form
// CopyProperties needs for FilePath.
QString pathIn(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Counting starts at 0 for each call and the number is added to the whole base: "cat.png" gives
// "cat0.png", and copying that gives "cat00.png". The name is only looked up, not reserved, so the
// file must be made before the next name is asked for.
QString firstFreeName(const FileSystemObject& fso, const QString& folder, const QString& fileName)
{
    const QString base = fso.GetBaseName(fileName);
    const QString extension = fso.GetExtensionName(fileName);
    for (int64_t n = 0;; ++n) {
        const QString name = nameWithin(base, QString::number(n) + QLatin1Char('.') + extension);
        const QString path = pathIn(folder, name);
        if (!fso.FileExists(path) && !fso.FolderExists(path))
            return name;
    }
}

void refreshWithHourglass(QWidget* window, Element& element)
{
    const WaitCursor hourglass(window);
    element.Refresh();
}

void showAtNewPlace(QWidget* window, Element& element)
{
    element.setLeft(90);
    element.setTop(90);
    element.setVisible(true);
    refreshWithHourglass(window, element);
}

bool clsButton::CopyProperties(Element* ctlSource, Element* ctlDest, bool blnCopyPosition, bool blnCopySize,
                               bool blnCopyFile)
{
    return guarded(QStringLiteral("CopyProperties"), [&](int32_t& line) {
        if (!ctlSource || !ctlDest)
            vb::raise(91);
        const ElementKind kind = ctlSource->kind();
        QString workingName;
        line = 2;
        // The file is copied before any member is written, so a failure here leaves the
        // destination as it was.
        if (kind == kPicture && blnCopyFile)
            workingName = makeWorkingCopy(objFSO, *ctlSource);
        line = 3;
        for (const PropertyRow& row : propertySet(kind)) {
            if (!copied(row, blnCopyPosition, blnCopySize))
                continue;
            const QLatin1String member(row.member);
            // An empty workingName means no file was copied, and the destination then takes the
            // source's own path and name, so both show the same file.
            if (!workingName.isEmpty() && member == QLatin1String("FilePath"))
                writeMember(*ctlDest, row.member, pathIn(ProgramPaths::workingFolder(), QString()));
            else if (!workingName.isEmpty() && member == QLatin1String("FileName"))
                writeMember(*ctlDest, row.member, workingName);
            else
                writeMember(*ctlDest, row.member, readMember(*ctlSource, row.member));
        }
    });
}

// A copy that fails leaves no element behind; the selection is then the source or none.
void clsButton::CopyToNew(int32_t kind)
{
    NewMembers made(*this);
    guarded(QStringLiteral("CopyToNew"), [&](int32_t& line) {
        if (!SelectedControl_ || !Form_)
            return;
        ElementArray& elements = Form_->array(static_cast<ElementKind>(kind));
        line = 2;
        Element* element = made.Load(elements);
        // The position is left out because showAtNewPlace sets it. CopyProperties has already
        // reported its own failure, so this returns without raising a second one.
        if (!CopyProperties(SelectedControl_, element, false, true, kind == kPicture))
            return;
        // The selection moves only now because the selected element was the source of the copy.
        setSelectedControl(element);
        ZOrderAdd(element, kFront);
        line = 3;
        showAtNewPlace(Form_, *element);
        line = 4;
        ShowFocusRectangle();
        ShowGrips();
        IsDirty_ = true;
    });
}

void clsButton::FromFile(int32_t intType)
{
    guarded(QStringLiteral("FromFile"), [&](int32_t& line) {
        if (!Form_ || intType < kPicture || intType > kArtText)
            return;
        ElementArray& elements = Form_->array(static_cast<ElementKind>(intType));
        line = 2;
        Element* element = elements.Load(static_cast<int16_t>(elements.UBound() + 1));
        // Member 0 supplies the starting values, position and size included, and no picture file
        // is duplicated.
        CopyProperties(elements(0), element, true, true, false);
        line = 3;
        // Painted with the others once the whole file is read.
        element->setVisible(true);
    });
}

} // namespace qly
