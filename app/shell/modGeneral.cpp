/*
 * Puts new document windows into the main window's work area and lets its commands follow the
 * count of open ones. Without a main window, NewButton raises an error inside its guard, while
 * CheckOpenForms and EnablePaste leave the commands alone.
 */
#include "modGeneral.h"

#include "ErrorReport.h"
#include "frmButton.h"
#include "frmMain.h"

#include <QMdiArea>

namespace qly {

int16_t gintButtonCount = 0;
int16_t gintOpenButtons = 0;

namespace {
const QString kName = QStringLiteral("modGeneral");
} // namespace

frmButton* NewButton()
{
    frmButton* window = nullptr;
    guarded(kName, QStringLiteral("NewButton"), [&](int32_t& line) {
        frmMain* main = frmMain::instance();
        if (!main)
            vb::raise(91);
        line = 2;
        auto* created = new frmButton;
        main->mdiArea()->addSubWindow(created);
        // Restored, the window keeps a size that shows the whole face.
        created->resize(created->sizeHint());
        line = 3;
        created->showMaximized();
        // Set only after the last step, so an error on the way leaves the null to return.
        window = created;
    });
    return window;
}

void CheckOpenForms()
{
    guarded(kName, QStringLiteral("CheckOpenForms"), [](int32_t&) {
        if (gintOpenButtons < 0)
            gintOpenButtons = 0;
        if (frmMain* main = frmMain::instance())
            main->enableDocumentCommands(gintOpenButtons > 0);
    });
}

void EnablePaste()
{
    if (frmMain* main = frmMain::instance())
        main->enablePaste();
}

QString MenuItemText(const QString& strCaption)
{
    // replace() changes the string it is called on, hence the copy.
    return QString(strCaption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace qly
