#pragma once

// The user's part in the real insert dialogs: an insert whose dialog the test closes, a click
// on a file of the picture dialog's list, and a whole Insert > Image of one file.

#include "../InsertPlaying.h"

#include "FolderBrowser.h"
#include "frmImageLoad.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

namespace apptest {

// Clicks name in the dialog's file list.
inline void clickPictureFile(qly::frmImageLoad& dialog, const QString& name)
{
    const QList<QListWidgetItem*> found = dialog.filPreview->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    QListWidget* files = dialog.filPreview;
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
}

// Runs Insert on window (type 0: its scan command) while script plays the user's part in the
// dialog it opens, which script leaves closed.
template <typename Dialog>
void insertThrough(qly::frmButton& window, int32_t type, const std::function<void(Dialog&)>& script)
{
    EXPECT_TRUE(insertPlaying<Dialog>(window, type, [&](Dialog& dialog) {
        script(dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog.reject();
        }
    }));
}

// Runs Insert > Image on window with the dialog opening in folder while script plays the
// user's part.
inline void insertPicture(qly::frmButton& window, const QString& folder,
                          const std::function<void(qly::frmImageLoad&)>& script)
{
    qly::frmImageLoad::LastFolder = folder;
    qly::frmImageLoad::LastDrive = qly::DriveOf(folder);
    insertThrough<qly::frmImageLoad>(window, qly::kPicture, script);
}

// Runs Insert > Image on window with the dialog opening in folder, where the user clicks name
// and then OK.
inline void insertPictureFile(qly::frmButton& window, const QString& folder, const QString& name)
{
    insertPicture(window, folder, [&](qly::frmImageLoad& dialog) {
        clickPictureFile(dialog, name);
        QTest::mouseClick(dialog.cmdChoice[0], Qt::LeftButton);
    });
}

} // namespace apptest
