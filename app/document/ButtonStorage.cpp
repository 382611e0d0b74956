#include "ButtonStorage.h"

#include "AnsiText.h"
#include "ElementArray.h"
#include "ErrorReport.h"
#include "HeldPictures.h"
#include "MessageBox.h"
#include "MetafileBudget.h"
#include "PictureCopier.h"
#include "ProgramPaths.h"
#include "WaitCursor.h"
#include "PropertySets.h"
#include "clsButton.h"
#include "frmButton.h"

#include "metafile/MetafilePlayer.h"
#include "runtime/RuntimeError.h"
#include "toolkit/PictureLoader.h"
#include "toolkit/TextBudget.h"
#include "toolkit/WhatLiesBehind.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointer>

#include <algorithm>
#include <array>

namespace qly {

QString gstrLastFolder;

namespace {

const QString kFilter = QStringLiteral("Button Files (*.btn)|*.btn");
const QString kFileErrorTitle = QStringLiteral("File Handling Error");
constexpr std::array<ElementKind, 4> kSections{kPicture, kShape, kText, kArtText};

// Budgets of an opened file, far above any real button: its size on disk, the screen pixels
// of all its elements together, each of which gets drawing surfaces of its size, and the
// characters of all its texts together, which are laid out letter by letter (each text
// element also costs about as much as 20 letters). Within them an open takes a few seconds.
constexpr double kMaxDocumentPixels = 20'000'000;
constexpr qsizetype kMaxDocumentCharacters = 50'000;

// The budget of an opened file that a button exceeds, the first one in this order.
enum class Budget { None, Elements, Pixels, Characters, Metafiles };

Budget exceededBudget(const DocumentCost& cost)
{
    if (cost.elements > clsButton::kMaxElements)
        return Budget::Elements;
    if (cost.pixels > kMaxDocumentPixels)
        return Budget::Pixels;
    if (cost.characters > kMaxDocumentCharacters)
        return Budget::Characters;
    return Budget::None;
}

// Why a button is not saved: the file would be refused when it is opened again.
QString unsavableMessage(Budget budget)
{
    switch (budget) {
    case Budget::Elements:
        return QStringLiteral("This button has more elements than a button can hold (more than %1); it is not "
                              "saved.")
            .arg(clsButton::kMaxElements);
    case Budget::Pixels:
        return QStringLiteral("The elements of this button are too large to open again together (more than %1 "
                              "million pixels); it is not saved. Make some of them smaller, then save again.")
            .arg(kMaxDocumentPixels / 1'000'000);
    case Budget::Characters:
        return QStringLiteral("The texts of this button are too many or too long to open again together (more than "
                              "%1 characters, each text counting %2 more); it is not saved. Shorten or delete some "
                              "of them, then save again.")
            .arg(kMaxDocumentCharacters)
            .arg(kTextLayoutCharacters);
    case Budget::Metafiles:
        return QStringLiteral("The metafile pictures of this button take more drawing together than a button may; "
                              "it is not saved. Delete some of them, then save again.");
    case Budget::None: break;
    }
    return {};
}

// How many names a message lists before it only counts the rest.
constexpr qsizetype kListedNames = 10;

// The open road ends here once a failure was not retried.
struct OpenStopped {};

QString canonicalFolder(const QString& folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

// True when every character of text has a byte in the button file's code page.
bool isAnsi(const QString& text)
{
    return decodeAnsi(encodeAnsi(text)) == text;
}

bool isControl(char32_t c)
{
    return QChar::category(c) == QChar::Other_Control;
}

// A name the button file can hold and read back: every character has a byte in the code
// page, and none is a control character (a line break would end the record's line).
bool isSafeName(const QString& name)
{
    const QList<uint> characters = name.toUcs4();
    return isAnsi(name) && std::none_of(characters.begin(), characters.end(), isControl);
}

// The name with every character the button file cannot hold made "_".
QString safeName(const QString& name)
{
    QString safe;
    for (char32_t c : name.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        safe += isAnsi(one) && !isControl(c) ? one : QStringLiteral("_");
    }
    return safe;
}

// The items quoted one a line, each once however many elements named it, the first few only
// and then how many more.
QString quotedList(QStringList items)
{
    items.removeDuplicates();
    QStringList lines;
    for (const QString& item : items.mid(0, kListedNames))
        lines.append(QLatin1Char('"') + item + QLatin1Char('"'));
    if (items.size() > kListedNames)
        lines.append(QStringLiteral("and %1 more").arg(items.size() - kListedNames));
    return lines.join(QLatin1Char('\n'));
}

QString printable(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return text;
}

QList<Element*> sectionElements(const clsButton& button, ElementKind kind)
{
    QList<Element*> elements;
    for (const QPointer<Element>& entry : button.ZOrderList()) {
        if (entry && entry->kind() == kind)
            elements.append(entry.data());
    }
    std::sort(elements.begin(), elements.end(), [](Element* a, Element* b) { return a->Index() < b->Index(); });
    return elements;
}

// Runs one step of the open road: a failure goes to the file-error dialog, which may run
// the step again, or ends the road with the failure's number and description.
void runOpenStep(const std::function<void()>& step, QWidget* window)
{
    for (;;) {
        try {
            step();
            return;
        } catch (const OpenStopped&) {
            throw;
        } catch (...) {
            const vb::Error error = toVbError(std::current_exception());
            if (FileErrorHandler(error.number()) == 0)
                continue;
            MsgBox(QString::number(error.number()) + QStringLiteral(":  ") + error.description(), vbOKOnly, kAppTitle,
                   window);
            throw OpenStopped{};
        }
    }
}

// Reads the records of an opened file into the document: each through the hidden member 0
// of its kind, which starts every record fresh, then cloned into a new element placed in
// the stacking list by its stored ZIndex.
class DocumentReader : public ButtonFileSink {
public:
    DocumentReader(clsButton& button, frmButton& window, QString path, QString imagesFolder)
        : button_(button), window_(window), path_(std::move(path)), images_(std::move(imagesFolder))
    {
    }

    void Caption(const QString& strCaption) override
    {
        button_.setCaption(strCaption);
        // The caption always shows the file's current name.
        button_.setCaption(button_.objFSO.GetBaseName(path_) + QLatin1Char('.') +
                           button_.objFSO.GetExtensionName(path_));
    }

    void Color(int32_t lngColor) override;
    void beginRecord(ElementKind kind) override;
    void field(ElementKind kind, const FieldSpec& spec, const QVariant& value) override;
    void endRecord(ElementKind kind, int16_t storedZIndex) override;
    // Once reading ended, also part-way: stacks what was read and gives the one report of the
    // records that failed.
    void finish();

private:
    Element& staging(ElementKind kind) const
    {
        Element* element = window_.array(kind)(0);
        if (!element)
            vb::raise(vb::kObjectRequired);
        return *element;
    }

    clsButton& button_;
    frmButton& window_;
    QString path_;
    QString images_;
    // The staging picture takes its file; a picture that cannot be had is left out, and the
    // rest of the file is still read.
    void takePicture(const QString& name);
    // The value cut to what a text may have, counted for the report when it is cut.
    QVariant withinLimits(QLatin1String member, const QVariant& value);
    // Gives the staging member the record's size, the side that shrinks it first.
    static void setSize(Element& element, const QVariant& width, const QVariant& height);
    // The one report of what the open left out or cut.
    QString leftOutReport() const;

    bool refused_ = false;
    // The record's width, set together with its height, which the file gives next.
    QVariant pendingWidth_;
    // What was left out or cut, reported once at the end: pictures refused by name, missing
    // from the images folder, or that could not be loaded (with why), and how many texts
    // were cut in length and in size.
    QStringList refusedMessages_;
    QStringList missing_;
    QMap<QString, QStringList> unloadable_;
    int cutTexts_ = 0;
    int cutSizes_ = 0;
    // The measures of the metafile pictures taken so far, together.
    double metafileCost_ = 0;
    // Every element read with its stored ZIndex, in file order.
    QList<QPair<QPointer<Element>, int16_t>> read_;
    QPointer<Element> stagedShape_;
};

void DocumentReader::beginRecord(ElementKind kind)
{
    refused_ = false;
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
    if (refused_)
        return;
    ElementArray& elements = window_.array(kind);
    const int16_t before = elements.UBound();
    button_.FromFile(kind);
    if (elements.UBound() == before)
        return;
    read_.append({elements(elements.UBound()), storedZIndex});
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
    if (!QFileInfo::exists(pathIn(images_, name)))
        return missing_.append(name);
    // Metafile pictures share one budget, each counting its own measure. One over a single
    // picture's limit is left to the picture's own load, which says why.
    const double cost = pictureCostOfFile(pathIn(images_, name));
    if (cost <= metafile::kMaxPictureMeasure && metafileCost_ + cost > kMaxButtonMetafileCost)
        return unloadable_[QStringLiteral("the pictures before them take all the drawing a button may")].append(name);
    Element& element = staging(kPicture);
    try {
        writeMember(element, "FileName", name);
    } catch (const vb::Error& error) {
        // Reported here with the picture's name, not as the library's own failure.
        element.ErrClear();
        if (error.number() == vb::kFileNotFound)
            return missing_.append(name);
        return unloadable_[error.description()].append(name);
    }
    metafileCost_ += cost;
    refused_ = false;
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

} // namespace

void DocumentReader::Color(int32_t lngColor)
{
    ButtonStorage::takeColor(button_, static_cast<uint32_t>(lngColor));
}

// Once for the whole file: renumbering after every element would make opening quadratic.
void ButtonStorage::takeStackingOrder(clsButton& button, const QList<Element*>& frontToBack)
{
    for (Element* element : frontToBack)
        button.ZOrderList_.append(element);
    button.ZOrderReindex();
}

// The background comes straight into the document: no undo step, no change mark.
void ButtonStorage::takeColor(clsButton& button, uint32_t lngColor)
{
    button.Color_ = lngColor;
    if (button.Form())
        button.Form()->shpCircle.BackColor = lngColor;
}

std::optional<FileErrorBox> fileErrorBox(int32_t number)
{
    switch (number) {
    case 52:
    case 64: return FileErrorBox{QStringLiteral("That filename is illegal"), vbRetryCancel};
    case 53:
        return FileErrorBox{QStringLiteral("File not found. Please check the spelling and path and try again."),
                            vbRetryCancel};
    case 54:
        return FileErrorBox{QStringLiteral("Bad file mode. You may have tried to write to a read-only file"),
                            vbRetryCancel};
    case 55: return FileErrorBox{QStringLiteral("File already open, close the file and try again"), vbRetryCancel};
    case 57: return FileErrorBox{QStringLiteral("Internal disk error, see documentation."), vbOKOnly};
    case 61: return FileErrorBox{QStringLiteral("Disk full, continue?"), vbYesNoCancel};
    case 62: return FileErrorBox{QStringLiteral("This file has a nonstandard end of file marker."), vbRetryCancel};
    case 68: return FileErrorBox{QStringLiteral("That device appears unavailable"), vbRetryCancel};
    case 71: return FileErrorBox{QStringLiteral("Disk drive not ready. Insert a disk into the drive"), vbRetryCancel};
    case 76: return FileErrorBox{QStringLiteral("That path does not exist"), vbRetryCancel};
    default: return std::nullopt;
    }
}

int FileErrorHandler(int32_t number)
{
    const auto box = fileErrorBox(number);
    if (!box)
        return 3;
    switch (MsgBox(box->message, box->style | vbExclamation, kFileErrorTitle)) {
    case vbRetry:
    case vbYes: return 0;
    case vbNo: return 3;
    default: return 2;
    }
}

namespace {

QString realButtonPath(const QString& buttonPath)
{
    try {
        return FileSystemObject().ResolvedPath(buttonPath);
    } catch (const vb::Error&) {
        // A loop of links: saving or reading the file fails on its own.
        return buttonPath;
    }
}

} // namespace

QString imagesFolderOf(const QString& buttonPath)
{
    // Beside the real file: a button file reached through a link keeps its pictures there too.
    return pathIn(QFileInfo(realButtonPath(buttonPath)).absolutePath(), QStringLiteral("images"));
}

std::optional<QString> refusedPictureName(const QString& imagesFolder, const QString& name)
{
    const QString refused = QStringLiteral("The picture \"%1\" is left out: a button file may name only a picture "
                                           "file in its images folder.")
                                .arg(printable(name));
    const bool control = std::any_of(name.begin(), name.end(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || control ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return refused;
    const QFileInfo file(pathIn(imagesFolder, name));
    if (!file.exists() && !file.isSymLink())
        return std::nullopt;
    // A link must lead to a regular file in the same folder; nothing else is ever read.
    const QFileInfo target(file.canonicalFilePath());
    if (!target.exists() || !target.isFile() || target.isSymLink() ||
        target.absolutePath() != canonicalFolder(imagesFolder))
        return refused;
    return std::nullopt;
}

// ---- saving ----

struct ButtonStorage::SavePlan {
    QString images;
    QString caption;
    // Pictures whose element is to show its copy in the images folder once the file is written.
    QList<QPair<QPointer<Element>, QString>> renamed;
    // Working copies moved into the images folder, deleted once the file is written.
    QStringList moved;
    // Copies this save made in the images folder; a save that fails removes them again.
    QStringList copied;
    // Makes the copies; held until the file is written or the copies are taken back, and
    // given up before any message shows.
    std::optional<PictureCopier> copier;
    // Pictures whose file is gone; their records keep the name.
    QStringList missing;
    // Texts with characters the button file has no byte for; they are written with "?".
    QStringList lossy;
};

bool ButtonStorage::SaveButton()
{
    bool saved = false;
    button_.guarded(QStringLiteral("SaveButton"), [&](int32_t&) {
        if (button_.ButtonPath.isEmpty()) {
            saved = SaveFirst();
            return;
        }
        if (!button_.Form())
            vb::raise(91);
        saved = SaveTheButton(button_.ButtonPath, button_.Form()->windowTitle());
    });
    return saved;
}

bool ButtonStorage::SaveAsButton()
{
    bool saved = false;
    button_.guarded(QStringLiteral("SaveAsButton"), [&](int32_t&) {
        button_.SavingAs = true;
        saved = SaveFirst();
        button_.SavingAs = false;
    });
    button_.SavingAs = false;
    return saved;
}

bool ButtonStorage::SaveFirst()
{
    bool saved = false;
    button_.guarded(QStringLiteral("SaveFirst"), [&](int32_t& line) {
        frmButton* window = button_.Form();
        if (!window)
            vb::raise(91);
        CommonDialog& dialog = window->cdlColor;
        dialog.CancelError = true;
        dialog.Flags = 2;
        dialog.InitDir = ProgramPaths::buttonsFolder();
        dialog.Filter = kFilter;
        try {
            dialog.ShowSave();
        } catch (const vb::Error& error) {
            if (error.number() == CommonDialog::kCancelError)
                return;
            throw;
        }
        // The window takes the new name only once the file is written, and the file is not
        // created empty first: it is written whole or not at all.
        line = 6;
        saved = SaveTheButton(dialog.FileName, dialog.FileTitle);
    });
    return saved;
}

bool ButtonStorage::SaveTheButton(const QString& path, const QString& caption)
{
    bool written = false;
    button_.guarded(QStringLiteral("SaveTheButton"), [&](int32_t& line) {
        if (!button_.Form())
            vb::raise(91);
        // Counted from the pictures' own files, which the text does not hold; nothing is
        // written or copied for a button the open would cut.
        if (metafileCost(button_.ZOrderList()) > kMaxButtonMetafileCost) {
            MsgBox(unsavableMessage(Budget::Metafiles), vbExclamation, kAppTitle, button_.Form());
            return;
        }
        SavePlan plan;
        plan.caption = caption;
        plan.images = imagesFolderOf(path);
        try {
            if (!button_.objFSO.FolderExists(plan.images))
                button_.objFSO.CreateFolder(plan.images);
            plan.copier.emplace(realButtonPath(path), plan.images);
            plan.copier->removeLeftovers(picturesInImages(plan.images));
            line = 2;
            const QByteArray bytes = encodeButtonFile(contentToSave(plan));
            // A file the open would refuse is not written: what is on disk stays openable.
            if (const Budget exceeded = exceededBudget(documentCost(decodeAnsi(bytes))); exceeded != Budget::None) {
                removeCopies(plan);
                MsgBox(unsavableMessage(exceeded), vbExclamation, kAppTitle, button_.Form());
                return;
            }
            line = 3;
            button_.objFSO.ReplaceFile(path, bytes);
        } catch (...) {
            removeCopies(plan);
            throw;
        }
        plan.copier->finish();
        plan.copier.reset();
        written = true;
        button_.setIsDirty(false);
        button_.ButtonPath = path;
        button_.setCaption(caption);
        line = 4;
        afterSave(plan);
    });
    return written;
}

ButtonFileContent ButtonStorage::contentToSave(SavePlan& plan)
{
    frmButton& window = *button_.Form();
    ButtonFileContent content;
    content.Caption = plan.caption;
    content.Color = static_cast<int32_t>(window.shpCircle.BackColor);
    for (ElementKind kind : kSections) {
        for (Element* element : sectionElements(button_, kind)) {
            ElementRecord record{kind, {}};
            for (const FieldSpec& spec : recordFields(kind)) {
                if (kind == kPicture && QLatin1String(spec.member) == QLatin1String("FileName")) {
                    record.values.append(pictureForSave(*element, plan));
                    continue;
                }
                const QVariant value = readMember(*element, spec.member);
                if (spec.form == FieldForm::String && !isAnsi(value.toString()))
                    plan.lossy.append(value.toString());
                record.values.append(value);
            }
            content.records.append(record);
        }
    }
    return content;
}

QString ButtonStorage::pictureForSave(Element& picture, SavePlan& plan)
{
    const FileSystemObject& fso = button_.objFSO;
    const QString fileName = picture.get(QStringLiteral("FileName")).toString();
    const QString folder = picture.get(QStringLiteral("FilePath")).toString();
    const QString source = folder + fileName;
    if (fileName.isEmpty())
        return fileName;
    // A picture gone from its folder cannot be copied; its record keeps the name, the rest
    // of the document is saved and the user is told.
    if (!fso.FileExists(source)) {
        plan.missing.append(fileName);
        return fileName;
    }
    // Decided by the folder: a picture already in this images folder is not copied again,
    // also not by Save As onto the same file.
    const bool inImages =
        !fileName.contains(QLatin1Char('/')) && canonicalFolder(folder) == canonicalFolder(plan.images);
    if (inImages && isSafeName(fileName))
        return fileName;
    const QString target = plan.copier->copy(fso, source, safeName(fso.GetFileName(fileName)));
    plan.copied.append(pathIn(plan.images, target));
    plan.renamed.append({&picture, target});
    const QString real = QFileInfo(source).canonicalFilePath();
    const bool working = QFileInfo(real).absolutePath() == canonicalFolder(ProgramPaths::workingFolder());
    if (!button_.SavingAs && working && !plan.moved.contains(real))
        plan.moved.append(real);
    return target;
}

void ButtonStorage::removeCopies(SavePlan& plan)
{
    bool removed = true;
    for (const QString& copy : plan.copied)
        removed = QFile::remove(copy) && removed;
    // A copy that stays is left listed for the next save of the file.
    if (removed && plan.copier)
        plan.copier->finish();
    plan.copier.reset();
}

QSet<QString> ButtonStorage::picturesInImages(const QString& images) const
{
    QSet<QString> names;
    for (Element* picture : sectionElements(button_, kPicture)) {
        if (canonicalFolder(picture->get(QStringLiteral("FilePath")).toString()) == canonicalFolder(images))
            names.insert(picture->get(QStringLiteral("FileName")).toString());
    }
    return names;
}

void ButtonStorage::afterSave(const SavePlan& plan)
{
    for (const auto& [element, name] : plan.renamed) {
        if (!element)
            continue;
        element->let(QStringLiteral("FilePath"), pathIn(plan.images, QString()));
        element->let(QStringLiteral("FileName"), name);
        refreshWithHourglass(button_.Form(), *element);
    }
    for (const QString& source : plan.moved) {
        if (pictureHeldForUndoOrPaste(source))
            continue;
        try {
            button_.objFSO.GetFile(source).Delete(true);
        } catch (const vb::Error&) {
            // The file is saved; a working copy left behind goes with the working folder.
        }
    }
    if (!plan.missing.isEmpty()) {
        MsgBox(QStringLiteral("The button is saved, but these pictures are missing from its images folder:\n") +
                   quotedList(plan.missing),
               vbExclamation, kAppTitle, button_.Form());
    }
    if (!plan.lossy.isEmpty()) {
        MsgBox(QStringLiteral("The button is saved, but a button file cannot hold some characters of these texts; "
                              "they are saved as \"?\":\n") +
                   quotedList(plan.lossy),
               vbExclamation, kAppTitle, button_.Form());
    }
}

// ---- opening ----

void ButtonStorage::OpenButton(const QString& strString)
{
    button_.guarded(QStringLiteral("OpenButton"), [&](int32_t&) {
        if (!button_.Form())
            vb::raise(91);
        button_.objFSO = FileSystemObject();
        try {
            const QString path = strString.isEmpty() ? chooseFileToOpen() : strString;
            if (path.isEmpty())
                return;
            button_.ButtonPath = path;
            readOpenedFile();
        } catch (const OpenStopped&) {
            // A later Save asks for a name rather than writing over a file not read whole.
            button_.ButtonPath.clear();
        }
    });
}

QString ButtonStorage::chooseFileToOpen()
{
    frmButton& window = *button_.Form();
    CommonDialog& dialog = window.cdlColor;
    dialog.InitDir = gstrLastFolder.isEmpty() ? ProgramPaths::buttonsFolder() : gstrLastFolder;
    dialog.Filter = kFilter;
    bool cancelled = false;
    runOpenStep(
        [&] {
            try {
                dialog.ShowOpen();
            } catch (const vb::Error& error) {
                if (error.number() != CommonDialog::kCancelError)
                    throw;
                cancelled = true;
            }
        },
        &window);
    if (cancelled) {
        closeWindowUnasked();
        return {};
    }
    if (!button_.objFSO.FileExists(dialog.FileName)) {
        MsgBox(QStringLiteral("Selected file does not exist."), vbCritical, kAppTitle, &window);
        closeWindowUnasked();
        return {};
    }
    return dialog.FileName;
}

void ButtonStorage::readOpenedFile()
{
    frmButton& window = *button_.Form();
    const auto run = [&](const std::function<void()>& step) { runOpenStep(step, &window); };
    FileSystemObject& fso = button_.objFSO;
    run([&] { gstrLastFolder = fso.GetFile(button_.ButtonPath).ParentFolder().Path(); });
    if (QFileInfo(button_.ButtonPath).size() > kMaxButtonFileBytes)
        return refuseFile(QStringLiteral("This file is too large to be a button file (more than %1 MB); it is not opened.")
                              .arg(kMaxButtonFileBytes / (1024 * 1024)));
    QString text;
    run([&] { text = fso.OpenTextFile(button_.ButtonPath)->ReadAll(); });
    const Budget exceeded = exceededBudget(documentCost(text));
    if (exceeded == Budget::Elements)
        return refuseFile(QStringLiteral("This button file has more elements than a button can hold (more than %1); "
                                         "it is not opened.")
                              .arg(clsButton::kMaxElements));
    if (exceeded == Budget::Pixels)
        return refuseFile(QStringLiteral("The elements of this button file are too large to open together (more "
                                         "than %1 million pixels); it is not opened.")
                              .arg(kMaxDocumentPixels / 1'000'000));
    if (exceeded == Budget::Characters)
        return refuseFile(QStringLiteral("The texts of this button file are too many or too long to lay out "
                                         "together (more than %1 characters, each text counting %2 more); it is "
                                         "not opened.")
                              .arg(kMaxDocumentCharacters)
                              .arg(kTextLayoutCharacters));
    ButtonFileLines lines(std::move(text));
    DocumentReader reader(button_, window, button_.ButtonPath, imagesFolderOf(button_.ButtonPath));
    bool accepted = false;
    button_.holdReports();
    try {
        accepted = readButtonFile([&] { return lines.ReadLine(); }, reader, run);
    } catch (...) {
        reader.finish();
        paintOpened();
        throw;
    }
    reader.finish();
    if (!accepted) {
        MsgBox(QStringLiteral("Button file is not the correct version"), vbCritical, kAppTitle, &window);
        button_.ButtonPath.clear();
        return;
    }
    button_.ZOrderRefresh();
    window.repaintFace();
    paintOpened();
}

// Elements are painted once the whole file is read, not as each is made, in the stacking
// the read left them in. One that fails to paint is reported (the first failure only) and
// leaves the others painted.
void ButtonStorage::paintOpened()
{
    const WaitCursor hourglass(button_.Form());
    const toolkit::RepaintFromTheBack fromTheBack(button_.Form() ? button_.Form()->canvas() : nullptr);
    button_.holdReports();
    for (const QPointer<Element>& element : button_.BackToFront()) {
        button_.guarded(QStringLiteral("Refresh"), [&](int32_t& line) {
            line = 2;
            if (element)
                element->Refresh();
        });
    }
    button_.releaseReports();
}

void ButtonStorage::refuseFile(const QString& message)
{
    MsgBox(message, vbCritical, kAppTitle, button_.Form());
    button_.ButtonPath.clear();
}

// The window made for this open goes again, without its save prompt.
void ButtonStorage::closeWindowUnasked()
{
    frmButton* window = button_.Form();
    window->blnPromptSave = false;
    window->close();
}

// ---- the document's commands ----

bool clsButton::SaveButton()
{
    return ButtonStorage(*this).SaveButton();
}

bool clsButton::SaveAsButton()
{
    return ButtonStorage(*this).SaveAsButton();
}

void clsButton::OpenButton(const QString& strString)
{
    ButtonStorage(*this).OpenButton(strString);
}

} // namespace qly
