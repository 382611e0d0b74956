// Dialogs centre within the available part of the screen their owner stands on, the
// screen's offset included. The plain run has one screen at the origin; a second run gives
// the program two screens that stand away from it (two_offset_screens.json).

#include "TwipLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QPoint centredIn(const QRect& area, QSize size)
{
    return area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

TEST(CentreOnScreen, AWindowWithoutOwnerCentresOnThePrimaryScreenWhereverItStands)
{
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.resize(200, 100);
    qly::centreOnScreen(&dialog);
    EXPECT_EQ(dialog.pos(), centredIn(QGuiApplication::primaryScreen()->availableGeometry(), {200, 100}));
}

TEST(CentreOnScreen, ADialogCentresOnTheScreenOfItsOwner)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        GTEST_SKIP() << "one screen";
    const QRect second = screens.at(1)->availableGeometry();
    QWidget owner;
    owner.setGeometry(QRect(second.topLeft() + QPoint(40, 40), QSize(300, 200)));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    ASSERT_EQ(owner.screen(), screens.at(1));
    QWidget dialog(&owner, Qt::Dialog);
    dialog.resize(200, 100);
    qly::centreOnScreen(&dialog);
    EXPECT_EQ(dialog.pos(), centredIn(second, {200, 100}));
}

} // namespace
