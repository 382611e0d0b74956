#include "PictureDialog.h"

namespace qly {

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
    // The window reports a failed copy itself; an element it left without a file is one.
    if (!committed || (objImage && objImage->get(QStringLiteral("FileName")).toString().isEmpty()))
        Abandon(procedure);
}

void PictureDialog::Abandon(const QString& procedure)
{
    guarded(procedure, [&](int32_t&) { UnloadElement(objImage); });
    done(QDialog::Rejected);
}

bool PictureDialog::Form_Cancel()
{
    return guarded(QStringLiteral("cmdChoice_Click"), [&](int32_t&) { UnloadElement(objImage); });
}

} // namespace qly
