#pragma once

// The user's part in the real picture dialog: a click on a file of its list, and a whole
// Insert > Image of one file.

#include "../InsertPlaying.h"

#include "FolderBrowser.h"
#include "frmImageLoad.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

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

// Runs Insert > Image on window with the dialog opening in folder, where the user clicks name
// and then OK.
inline void insertPictureFile(qly::frmButton& window, const QString& folder, const QString& name)
{
    qly::frmImageLoad::LastFolder = folder;
    qly::frmImageLoad::LastDrive = qly::DriveOf(folder);
    EXPECT_TRUE(insertPlaying<qly::frmImageLoad>(window, qly::kPicture, [&](qly::frmImageLoad& dialog) {
        clickPictureFile(dialog, name);
        QTest::mouseClick(dialog.cmdChoice[0], Qt::LeftButton);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog.reject();
        }
    }));
}

} // namespace apptest
