/*
 * Drives a SlotModel through queueing, choosing, filling, deleting and resizing, and checks which
 * document each slot holds and which slots are shown. The long test runs a table of steps on a
 * single model, so each expected row builds on the state the step before it left and the order of
 * the steps is part of the test. A second test covers numbers that no queued document has.
 */
#include "SlotModel.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

using qly::SlotModel;

struct Step {
    const char* what;
    std::function<void(SlotModel&)> act;
    const char* tags; // slots 0 to 5, comma separated
    int shown;
};

// A slot without a document adds nothing between its commas, so a model with only document 2 in
// slot 0 reads "2,,,,,".
QString tagsOf(const SlotModel& model)
{
    QStringList tags;
    for (int slot = 0; slot < qly::kSlotCount; ++slot)
        tags << model.tag(slot);
    return tags.join(',');
}

TEST(SlotModel, FillChooseFillAllResizeAndDelete)
{
    QObject a, b;
    SlotModel model;
    model.AddButton(&a, {}, "A");
    model.AddButton(&b, {}, "B");
    EXPECT_EQ(model.CurrentButton(), 2);

    // Tags are queue numbers from 1: A is 1 and B is 2.
    const Step steps[] = {
        {"activation shows the document queued last in slot 0", [](SlotModel& m) { m.activate(); }, "2,,,,,", 6},
        {"A chosen from the list for slot 0", [](SlotModel& m) { m.click(0), m.choose(1); }, "1,,,,,", 6},
        {"B chosen for slot 2", [](SlotModel& m) { m.click(2), m.choose(2); }, "1,,2,,,", 6},
        {"fill all from slot 0 uses slot 0's document, not the one chosen last",
         [](SlotModel& m) { m.click(0), m.fillAllEmpty(); }, "1,1,2,1,1,1", 6},
        {"3 inches hides slots 4 and 5 but keeps them", [](SlotModel& m) { m.setSize(qly::kSize300); }, "1,1,2,1,1,1", 4},
        {"slot 1 deleted", [](SlotModel& m) { m.click(1), m.deleteCurrent(); }, "1,,2,1,1,1", 4},
        {"fill all at 3 inches leaves hidden slots alone",
         [](SlotModel& m) { m.click(2), m.fillAllEmpty(); }, "1,2,2,1,1,1", 4},
        {"back to 2.25 shows them again, filled", [](SlotModel& m) { m.setSize(qly::kSize225); }, "1,2,2,1,1,1", 6},
        {"slot 5 deleted", [](SlotModel& m) { m.click(5), m.deleteCurrent(); }, "1,2,2,1,1,", 6},
        {"activation fills slot 0 with the document chosen last", [](SlotModel& m) { m.activate(); }, "2,2,2,1,1,", 6},
    };
    for (const Step& step : steps) {
        step.act(model);
        EXPECT_EQ(tagsOf(model), step.tags) << step.what;
        // With 4 shown, slots 4 and 5 must report hidden although their tags are still there.
        for (int slot = 0; slot < qly::kSlotCount; ++slot)
            EXPECT_EQ(model.shown(slot), slot < step.shown) << step.what << ", slot " << slot;
    }

    // The sheet at 2.25 inches: the windows by slot, an empty slot none.
    const qly::SheetSlots sheet = model.sheet();
    EXPECT_EQ(sheet[0], &b);
    EXPECT_EQ(sheet[3], &a);
    EXPECT_EQ(sheet[5], nullptr);
    model.setSize(qly::kSize300);
    // Slot 4 still holds A from the steps above, but a hidden slot is handed out as null.
    EXPECT_EQ(model.sheet()[4], nullptr);
}

TEST(SlotModel, ANumberNotQueuedFillsNothing)
{
    SlotModel model;
    // With nothing queued there is no document to put in slot 0, so it stays empty.
    model.activate();
    EXPECT_FALSE(model.filled(0));
    QObject a;
    model.AddButton(&a, {}, "A");
    model.fill(3, 7);
    EXPECT_FALSE(model.filled(3));
}

} // namespace
