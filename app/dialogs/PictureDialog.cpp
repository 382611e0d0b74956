#include "PictureDialog.h"

#include "FolderBrowser.h"
#include "ProgramPaths.h"

#include "runtime/RuntimeError.h"

#include <QDir>
#include <QFile>

namespace qly {

namespace {

// Whether the element shows a picture. The window has already reported a commit that
// failed, so a picture that cannot be read here is only an answer.
bool holdsPicture(Element& element)
{
    if (element.get(QStringLiteral("FileName")).toString().isEmpty())
        return false;
    try {
        return element.get(QStringLiteral("ImageType")).toInt() != 0;
    } catch (const vb::Error&) {
        return false;
    }
}

// The working copy a failed commit made for the new element: only the commit names a file
// of the working folder on it, under a name no other element has.
void removeWorkingCopy(Element& element)
{
    const QString name = element.get(QStringLiteral("FileName")).toString();
    const QString folder = element.get(QStringLiteral("FilePath")).toString();
    if (name.isEmpty() || QDir::cleanPath(folder) != QDir::cleanPath(ProgramPaths::workingFolder()))
        return;
    QFile::remove(JoinFolderAndFile(folder, name));
}

} // namespace

void PictureDialog::CommitPicture(const QString& procedure, Element* preview,
                                  const std::function<void()>& beforeCommit)
{
    const bool committed = guarded(procedure, [&](int32_t& line) {
        hide();
        line = 2;
        if (beforeCommit)
            beforeCommit();
        line = 3;
        preview->let(QStringLiteral("DrawToControlSize"), false);
        line = 4;
        Commit(preview, objImage, false, true);
    });
    // The window reports a failed copy itself; an element it left without a picture is one.
    if (!committed || (objImage && !holdsPicture(*objImage)))
        Abandon(procedure);
}

void PictureDialog::Abandon(const QString& procedure)
{
    guarded(procedure, [&](int32_t&) {
        if (objImage)
            removeWorkingCopy(*objImage);
        UnloadElement(objImage);
    });
    done(QDialog::Rejected);
}

bool PictureDialog::Form_Cancel()
{
    return guarded(QStringLiteral("cmdChoice_Click"), [&](int32_t&) { UnloadElement(objImage); });
}

} // namespace qly
