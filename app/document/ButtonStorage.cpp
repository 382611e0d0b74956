#include "ButtonStorage.h"

#include "AnsiText.h"
#include "DocumentReader.h"
#include "ErrorReport.h"
#include "HeldPictures.h"
#include "MessageBox.h"
#include "PictureBudget.h"
#include "PictureCopier.h"
#include "ProgramPaths.h"
#include "WaitCursor.h"
#include "PropertySets.h"
#include "clsButton.h"
#include "frmButton.h"

#include "runtime/RuntimeError.h"
#include "toolkit/WhatLiesBehind.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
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
enum class Budget { None, Elements, Pixels, Characters, Metafiles, PictureMemory };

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
    case Budget::PictureMemory:
        return QStringLiteral("The pictures of this button take more memory together than a button may; it is not "
                              "saved. Delete some of them, then save again.");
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

} // namespace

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
    // The name each picture file copied took, by the file's real path: elements that share a
    // file share its copy, so the saved button holds what the document holds.
    QHash<QString, QString> copiedAs;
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
        if (const PictureBudget exceeded = pictureTally(button_.ZOrderList()).exceeded(); exceeded != PictureBudget::None) {
            MsgBox(unsavableMessage(exceeded == PictureBudget::Drawing ? Budget::Metafiles : Budget::PictureMemory),
                   vbExclamation, kAppTitle, button_.Form());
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
    const QString real = QFileInfo(source).canonicalFilePath();
    if (const auto shared = plan.copiedAs.constFind(real); shared != plan.copiedAs.cend()) {
        plan.renamed.append({&picture, *shared});
        return *shared;
    }
    const QString target = plan.copier->copy(fso, source, safeName(fso.GetFileName(fileName)));
    plan.copied.append(pathIn(plan.images, target));
    plan.copiedAs.insert(real, target);
    plan.renamed.append({&picture, target});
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
