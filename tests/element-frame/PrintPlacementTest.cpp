#include <gtest/gtest.h>

#include "PrintPlacement.h"
#include "runtime/RuntimeError.h"

namespace {

struct PlacementCase {
    const char* name;
    frame::PlacementInput in;
    frame::PrintBox expected;
};

void PrintTo(const PlacementCase& row, std::ostream* os)
{
    *os << row.name;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, MatchesWorkedExample)
{
    EXPECT_EQ(frame::PlaceInCell(GetParam().in), GetParam().expected);
}

frame::PlacementInput cell(float w, float h, int32_t twipLeft, int32_t twipTop, int32_t printerLeft,
                           int32_t printerTop, int32_t side, float scale)
{
    return {w, h, twipLeft, twipTop, printerLeft, printerTop, side, side, scale, scale};
}

// Fields: Width, Height, TwipLeft, TwipTop, PrinterLeft, PrinterTop, cell side, scale.
INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    ::testing::Values(
        // Scale 1: the element keeps its size, its top-left at the cell corner plus its position.
        PlacementCase{"full_size", cell(1500, 900, 1200, 600, 300, 1020, 3960, 1), {1500, 1620, 3000, 2520}},
        // Half scale with an odd height: N(450.5) and N(1050.5) both tie to the even neighbour.
        PlacementCase{"half_scale_odd_height", cell(1500, 901, 1200, 600, 930, 1600, 2340, 0.5f),
                      {2115, 2485, 2865, 2935}},
        // An odd width keeps the unrounded half: one twip narrower here ...
        PlacementCase{"odd_width_narrower", cell(1501, 900, 1200, 600, 300, 1020, 3960, 1), {1500, 1620, 3000, 2520}},
        // ... and one twip wider when the cell moves by one.
        PlacementCase{"odd_width_wider", cell(1501, 900, 1200, 600, 301, 1020, 3960, 1), {1500, 1620, 3002, 2520}},
        // Without a twips position the centre is measured from the face's corner.
        PlacementCase{"no_position", cell(1500, 900, 0, 0, 300, 1020, 3960, 1), {300, 1020, 1800, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementOverflow, HugeScaleRaisesOverflow)
{
    try {
        frame::PlaceInCell(cell(1500, 900, 0, 0, 0, 0, 3960, 3.0e7f));
        FAIL() << "expected Overflow";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

} // namespace
