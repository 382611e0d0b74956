/*
 * Runs small lambdas that raise on purpose through frame::guarded and reads what is left in a
 * frame::ErrorRecord. While the record is free, guarded fills it and names the error's source;
 * once it is taken, errors pass through unchanged until clear() frees it. Each test owns its
 * record, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "ErrorRecord.h"

namespace {

// The step call has to come before the raise, because the record takes the line last passed to
// step.
void failAt(frame::ErrorRecord& record, const char* procedure, const char* source, int line, int number)
{
    frame::guarded(record, procedure, source, [&](frame::Step& step) {
        step(line);
        vb::raise(number);
    });
}

TEST(ErrorRecord, FirstFailureWinsAndEveryFailureIsRaisedUnchanged)
{
    frame::ErrorRecord record;
    EXPECT_FALSE(record.pending());

    try {
        failAt(record, "DrawShapeToDC", "modFX", 7, 6);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.description(), "Overflow");
        EXPECT_EQ(e.source(), "modFX");
    }
    EXPECT_EQ(record.LastErrLine, 7);
    EXPECT_EQ(record.LastErrFunction, "DrawShapeToDC");

    // A second failure before a clear keeps the record but is still raised with its own number,
    // and the source of an error that finds the record taken stays as it was.
    try {
        failAt(record, "Paint", "lumShape", 3, 11);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 11);
        EXPECT_EQ(e.source(), "");
    }
    EXPECT_EQ(record.LastErrLine, 7);
    EXPECT_EQ(record.LastErrFunction, "DrawShapeToDC");

    record.clear();
    EXPECT_EQ(record.LastErrLine, 0);
    EXPECT_EQ(record.LastErrFunction, "");
}

TEST(ErrorRecord, OuterProcedureFindsTheInnerRecordAndRaisesAgain)
{
    frame::ErrorRecord record;
    try {
        // The outer procedure had reached step 4, but the record is already taken when the error
        // gets there, so 12 and ApplyGradient stay.
        frame::guarded(record, "Paint", "lumShape", [&](frame::Step& step) {
            step(4);
            failAt(record, "ApplyGradient", "modGradient", 12, 6);
        });
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.source(), "modGradient") << "the innermost catcher names the source";
    }
    EXPECT_EQ(record.LastErrFunction, "ApplyGradient");
    EXPECT_EQ(record.LastErrLine, 12);
}

TEST(ErrorRecord, FailureBeforeTheFirstNumberedStepIsStillRecorded)
{
    frame::ErrorRecord record;
    // The lambda never calls step, so a pending record must not depend on having a line number.
    EXPECT_THROW(frame::guarded(record, "Resize", "lumText", [](frame::Step&) { vb::raise(6); }), vb::Error);
    EXPECT_TRUE(record.pending());
    EXPECT_EQ(record.LastErrFunction, "Resize");
}

TEST(ErrorRecord, GuardedPassesTheResultThrough)
{
    frame::ErrorRecord record;
    // A run without an error hands back the lambda's value and leaves the record free.
    EXPECT_EQ(frame::guarded(record, "f", "modFX", [](frame::Step&) { return 42; }), 42);
    EXPECT_FALSE(record.pending());
}

} // namespace
