/*
 * Runs dialogs through a replaceable runner kept in a function-local static, and falls back to
 * Qt's exec while none is installed.
 */
#include "ModalDialog.h"

#include <QDialog>

namespace qly {

namespace {
std::function<void(QDialog&)>& runner()
{
    static std::function<void(QDialog&)> installed;
    return installed;
}
} // namespace

void showModal(QDialog& dialog)
{
    if (runner())
        runner()(dialog);
    else
        dialog.exec();
}

std::function<void(QDialog&)> setModalRunner(std::function<void(QDialog&)> next)
{
    std::swap(runner(), next);
    return next;
}

} // namespace qly
