/*
 * Exercises the front-to-back list that clsButton keeps of its elements, on real shape controls
 * but without a document window. Positions count from 1 at the front, and after an operation each
 * element's ZIndex must equal its place in the list. A table covers adding, moving and removing,
 * with positions outside the list among them; the other tests look at the on-screen stacking, the
 * change mark, unloaded elements and very long lists. Errors are counted through the reports that
 * ScriptedUi collects.
 */
#include "../AppTestSupport.h"

#include "ButtonStorage.h"
#include "ElementArray.h"
#include "clsButton.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using qly::clsButton;
using qly::Element;

// A document with real shape controls A, B, C stacked in that order (A front-most) and a
// fourth, D, outside the list.
class StackingList : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::registerControlLibraries();
        // Array indexes start at 1 but the elements list at 0, so A is elements[0] with index 1
        // and D is elements[3] with index 4.
        for (int16_t i = 1; i <= 4; ++i)
            elements.append(shapes.Load(i));
        // Adding each at the back keeps the first one, A, in front.
        for (int i = 0; i < 3; ++i)
            document.ZOrderAdd(elements[i], clsButton::kBack);
    }

    // The list as letters, front-most first.
    QString order() const
    {
        QString letters;
        // The letter comes from the place in elements, not from ZIndex, so wrong numbering can't
        // hide a wrong order. A null entry would show as '@', since indexOf then gives -1.
        for (const auto& entry : document.ZOrderList())
            letters += QChar(char16_t('A' + elements.indexOf(entry.data())));
        return letters;
    }

    void expectIndexesArePositions() const
    {
        const auto& list = document.ZOrderList();
        for (qsizetype i = 0; i < list.size(); ++i)
            EXPECT_EQ(list.at(i)->ZIndex(), i + 1) << "at position " << i + 1;
    }

    // Members are destroyed in reverse order: the document goes before the elements it lists, and
    // the array before the container whose address it was given.
    apptest::ScriptedUi ui;
    QWidget container;
    qly::ElementArray shapes{qly::kShape, &container};
    QList<Element*> elements;
    clsButton document;
};

// One row: the operation, the letters expected afterwards, and how many errors it may report. The
// operation gets the elements too, since adding needs D, which is e[3].
struct ListCase {
    const char* name;
    std::function<void(clsButton&, const QList<Element*>&)> operation;
    const char* order;
    int reports;
};

void PrintTo(const ListCase& row, std::ostream* os)
{
    *os << row.name;
}

// Each row gets a fixture of its own, so it starts again from ABC.
class StackingListTable : public StackingList, public ::testing::WithParamInterface<ListCase> {};

TEST_P(StackingListTable, KeepsOrderAndIndexesInStep)
{
    GetParam().operation(document, elements);
    EXPECT_EQ(order(), QString(GetParam().order));
    expectIndexesArePositions();
    EXPECT_EQ(ui.reports.size(), GetParam().reports);
}

// Adding at 3 puts D third and pushes C to fourth. Moving from 1 to 3 appends, because only two
// entries remain once A is taken out. Moves and removals from a position outside the list change
// nothing and report nothing; a negative position other than the two constants does report.
INSTANTIATE_TEST_SUITE_P(Table, StackingListTable, ::testing::Values(
    ListCase{"AddPastTheEndAppends", [](clsButton& d, const auto& e) { d.ZOrderAdd(e[3], 5); }, "ABCD", 0},
    ListCase{"AddAtOneIsFront", [](clsButton& d, const auto& e) { d.ZOrderAdd(e[3], 1); }, "DABC", 0},
    ListCase{"AddAtTwoLandsThere", [](clsButton& d, const auto& e) { d.ZOrderAdd(e[3], 2); }, "ADBC", 0},
    ListCase{"AddAtCountLandsThere", [](clsButton& d, const auto& e) { d.ZOrderAdd(e[3], 3); }, "ABDC", 0},
    ListCase{"AddFront", [](clsButton& d, const auto& e) { d.ZOrderAdd(e[3], clsButton::kFront); }, "DABC", 0},
    ListCase{"AddBack", [](clsButton& d, const auto& e) { d.ZOrderAdd(e[3], clsButton::kBack); }, "ABCD", 0},
    ListCase{"AddAtOtherNegativeFails", [](clsButton& d, const auto& e) { d.ZOrderAdd(e[3], -2); }, "ABC", 1},
    ListCase{"MoveToFront", [](clsButton& d, const auto&) { d.ZOrderMove(3, clsButton::kFront); }, "CAB", 0},
    ListCase{"MoveToBack", [](clsButton& d, const auto&) { d.ZOrderMove(1, clsButton::kBack); }, "BCA", 0},
    ListCase{"MovePastTheEndAppends", [](clsButton& d, const auto&) { d.ZOrderMove(1, 3); }, "BCA", 0},
    ListCase{"MoveToSelf", [](clsButton& d, const auto&) { d.ZOrderMove(2, 2); }, "ABC", 0},
    ListCase{"MoveFromZero", [](clsButton& d, const auto&) { d.ZOrderMove(0, 1); }, "ABC", 0},
    ListCase{"MoveFromPastTheEnd", [](clsButton& d, const auto&) { d.ZOrderMove(4, 1); }, "ABC", 0},
    ListCase{"RemoveZero", [](clsButton& d, const auto&) { d.ZOrderRemove(0); }, "ABC", 0},
    ListCase{"RemovePastTheEnd", [](clsButton& d, const auto&) { d.ZOrderRemove(4); }, "ABC", 0},
    ListCase{"RemoveMiddle", [](clsButton& d, const auto&) { d.ZOrderRemove(2); }, "AC", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StackingList, ScreenStackingFollowsTheListAfterRefresh)
{
    // Disturbs the stacking on the controls themselves, past the document's list, so that Refresh
    // has something to put right.
    elements[2]->ZOrder(0);
    elements[0]->ZOrder(1);
    document.Refresh();
    QList<QWidget*> stacked;
    for (QObject* child : container.children()) {
        // D is a child of the container too but not in the list, so its place says nothing here.
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != elements[3]->control())
            stacked.append(widget);
    }
    // Qt keeps siblings bottom first: C, B, A.
    ASSERT_EQ(stacked.size(), 3);
    EXPECT_EQ(stacked[0], elements[2]->control());
    EXPECT_EQ(stacked[2], elements[0]->control());
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(StackingList, FrontAndBackMarkChangedOnlyWithASelection)
{
    document.ToFront();
    document.ToBack();
    EXPECT_FALSE(document.IsDirty());
    EXPECT_EQ(order(), "ABC");

    document.setSelectedControl(elements[0]);
    // A is already in front: the order stays, yet the document counts as changed.
    document.ToFront();
    EXPECT_TRUE(document.IsDirty());
    EXPECT_EQ(order(), "ABC");

    document.setSelectedControl(elements[1]);
    document.ToBack();
    EXPECT_EQ(order(), "ACB");
    document.ToFront();
    EXPECT_EQ(order(), "BAC");
    expectIndexesArePositions();
}

TEST_F(StackingList, AnUnloadedElementLeavesTheListAtTheNextChange)
{
    shapes.Unload(2);
    // No event loop runs in the test, so the deferred deletion has to be carried out by hand. From
    // here on elements[1] must not be dereferenced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    document.ZOrderAdd(elements[3], clsButton::kFront);
    // Three entries, with D added, B gone. The array does not close the gap, so its upper bound
    // stays 4.
    EXPECT_EQ(document.ZOrderList().size(), 3);
    expectIndexesArePositions();
    EXPECT_EQ(shapes.UBound(), 4);
}

TEST_F(StackingList, ColourDeselectsAndKeepsTheOldColourForUndo)
{
    document.setSelectedControl(elements[0]);
    document.setColor(0x000000FF);
    EXPECT_EQ(document.SelectedControl(), nullptr);
    EXPECT_EQ(document.UndoType, 5);
    // Nothing set a colour before, so this is the one a new document starts with.
    EXPECT_EQ(document.UndoColor, 0x00FFFFFFu);
    EXPECT_EQ(document.Color(), 0x000000FFu);
    EXPECT_TRUE(document.IsDirty());
}

// Renumbering reaches the last position a 16-bit index can hold without its counter wrapping
// (one element stands for many, so the list is long without as many controls).
TEST_F(StackingList, RenumbersAListAsLongAsAWholeNumberIndexReaches)
{
    // With A, B and C this makes 3 + 32764 = 32767 entries, the largest signed 16-bit value. A
    // counter of that width stepped once more would wrap. D stands at every place from 4 on and
    // keeps the number written last.
    qly::ButtonStorage::takeStackingOrder(document, QList<Element*>(32764, elements[3]));
    ASSERT_EQ(document.ZOrderList().size(), 32767);
    EXPECT_EQ(elements[0]->ZIndex(), 1);
    EXPECT_EQ(elements[2]->ZIndex(), 3);
    EXPECT_EQ(elements[3]->ZIndex(), 32767);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// Uses no fixture, because the document must never have held an element.
TEST(EmptyDocument, RefreshesDoNothing)
{
    apptest::ScriptedUi ui;
    clsButton document;
    document.Refresh();
    document.SelectiveRefresh();
    document.ZOrderRefresh();
    EXPECT_TRUE(document.ZOrderList().isEmpty());
    EXPECT_FALSE(document.IsDirty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

} // namespace
