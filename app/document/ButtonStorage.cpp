#include "ButtonStorage.h"

#include "AnsiText.h"
#include "ElementArray.h"
#include "ErrorReport.h"
#include "HeldPictures.h"
#include "MessageBox.h"
#include "ProgramPaths.h"
#include "PropertySets.h"
#include "clsButton.h"
#include "frmButton.h"

#include "runtime/RuntimeError.h"

#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>
#include <array>

namespace qly {

QString gstrLastFolder;

namespace {

const QString kFilter = QStringLiteral("Button Files (*.btn)|*.btn");
const QString kFileErrorTitle = QStringLiteral("File Handling Error");
constexpr std::array<ElementKind, 4> kSections{kPicture, kShape, kText, kArtText};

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

// A file name whose characters all have a byte in the code page, so the file can name it.
QString ansiSafe(const QString& name)
{
    QString safe;
    for (char32_t c : name.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        safe += isAnsi(one) ? one : QStringLiteral("_");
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

// Writes bytes to path through a temporary file beside it that replaces path only once it
// is complete, so a failure leaves the previous file as it was.
void writeAtomically(const FileSystemObject& fso, const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    bool done = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    const QFileDevice::FileError error = file.error();
    done = done && file.commit();
    if (done)
        return;
    file.cancelWriting();
    if (!fso.FolderExists(QFileInfo(path).absolutePath()))
        vb::raise(vb::kPathNotFound);
    if (error == QFileDevice::OpenError || error == QFileDevice::PermissionsError)
        vb::raise(vb::kPermissionDenied);
    vb::raise(error == QFileDevice::WriteError ? vb::kDiskFull : vb::kPathFileAccessError);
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
    bool refused_ = false;
    // The stored ZIndex of every element read so far, in stacking-list order.
    QList<int16_t> stored_;
};

void DocumentReader::beginRecord(ElementKind kind)
{
    refused_ = false;
    ElementArray& elements = window_.array(kind);
    if (elements(0))
        elements.Unload(0);
    Element* element = elements.Load(0);
    element->Move(0, 0, 375, 255);
    if (kind == kPicture)
        element->let(QStringLiteral("FilePath"), pathIn(images_, QString()));
}

void DocumentReader::field(ElementKind kind, const FieldSpec& spec, const QVariant& value)
{
    if (refused_)
        return;
    const QLatin1String member(spec.member);
    if (kind == kPicture && member == QLatin1String("FileName")) {
        if (const auto why = refusedPictureName(images_, value.toString())) {
            refused_ = true;
            MsgBox(*why, vbExclamation, kAppTitle, &window_);
            return;
        }
    }
    Element& element = staging(kind);
    const bool colour = spec.form == FieldForm::Colour;
    writeMember(element, spec.member, colour ? QVariant::fromValue(static_cast<uint>(value.toInt())) : value);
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

void DocumentReader::endRecord(ElementKind kind, int16_t storedZIndex)
{
    if (refused_)
        return;
    ElementArray& elements = window_.array(kind);
    const int16_t before = elements.UBound();
    button_.FromFile(kind);
    if (elements.UBound() == before)
        return;
    Element* element = elements(elements.UBound());
    const auto behind = std::find_if(stored_.begin(), stored_.end(), [&](int16_t z) { return z > storedZIndex; });
    const bool atBack = behind == stored_.end();
    const auto position = static_cast<int16_t>(behind - stored_.begin());
    stored_.insert(position, storedZIndex);
    button_.ZOrderAdd(element, atBack ? clsButton::kBack : static_cast<int16_t>(position + 1));
}

} // namespace

void DocumentReader::Color(int32_t lngColor)
{
    ButtonStorage::takeColor(button_, static_cast<uint32_t>(lngColor));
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

QString imagesFolderOf(const QString& buttonPath)
{
    return pathIn(QFileInfo(buttonPath).absolutePath(), QStringLiteral("images"));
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
    // Pictures whose element is to show its copy in the images folder once the file is written.
    QList<QPair<QPointer<Element>, QString>> renamed;
    // Working copies moved into the images folder, deleted once the file is written.
    QStringList moved;
};

bool ButtonStorage::SaveButton()
{
    bool saved = false;
    button_.guarded(QStringLiteral("SaveButton"), [&](int32_t&) {
        saved = button_.ButtonPath.isEmpty() ? SaveFirst() : SaveTheButton();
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
        line = 3;
        button_.setCaption(dialog.FileTitle);
        button_.ButtonPath = dialog.FileName;
        // The file is not created empty here: it is written whole or not at all.
        line = 6;
        saved = SaveTheButton();
    });
    return saved;
}

bool ButtonStorage::SaveTheButton()
{
    bool written = false;
    button_.guarded(QStringLiteral("SaveTheButton"), [&](int32_t& line) {
        if (!button_.Form())
            vb::raise(91);
        SavePlan plan;
        plan.images = imagesFolderOf(button_.ButtonPath);
        if (!button_.objFSO.FolderExists(plan.images))
            button_.objFSO.CreateFolder(plan.images);
        line = 2;
        const QByteArray bytes = encodeButtonFile(contentToSave(plan));
        line = 3;
        writeAtomically(button_.objFSO, button_.ButtonPath, bytes);
        written = true;
        button_.setIsDirty(false);
        line = 4;
        afterSave(plan);
    });
    return written;
}

ButtonFileContent ButtonStorage::contentToSave(SavePlan& plan)
{
    frmButton& window = *button_.Form();
    ButtonFileContent content;
    content.Caption = window.windowTitle();
    content.Color = static_cast<int32_t>(window.shpCircle.BackColor);
    for (ElementKind kind : kSections) {
        for (Element* element : sectionElements(button_, kind)) {
            ElementRecord record{kind, {}};
            for (const FieldSpec& spec : recordFields(kind)) {
                if (kind == kPicture && QLatin1String(spec.member) == QLatin1String("FileName"))
                    record.values.append(pictureForSave(*element, plan));
                else
                    record.values.append(readMember(*element, spec.member));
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
    const QString source = picture.get(QStringLiteral("FilePath")).toString() + fileName;
    const QFileInfo sourceInfo(source);
    const bool inImages = sourceInfo.fileName() == fileName && sourceInfo.canonicalPath() == canonicalFolder(plan.images);
    if (!button_.SavingAs && inImages && isAnsi(fileName))
        return fileName;
    const QString target = firstFreeName(fso, plan.images, ansiSafe(fso.GetFileName(fileName)));
    fso.GetFile(source).Copy(pathIn(plan.images, target), true);
    plan.renamed.append({&picture, target});
    const bool working = sourceInfo.canonicalPath() == canonicalFolder(ProgramPaths::workingFolder());
    if (!button_.SavingAs && working && !plan.moved.contains(sourceInfo.canonicalFilePath()))
        plan.moved.append(sourceInfo.canonicalFilePath());
    return target;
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
    std::unique_ptr<TextStream> stream;
    run([&] { stream = fso.OpenTextFile(button_.ButtonPath); });
    DocumentReader reader(button_, window, button_.ButtonPath, imagesFolderOf(button_.ButtonPath));
    const bool accepted = readButtonFile([&] { return stream->ReadLine(); }, reader, run);
    stream->Close();
    if (!accepted) {
        MsgBox(QStringLiteral("Button file is not the correct version"), vbCritical, kAppTitle, &window);
        button_.ButtonPath.clear();
        return;
    }
    button_.ZOrderRefresh();
    window.repaintFace();
    button_.Refresh();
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
