#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/PageInk.h"

namespace {

struct InkCase {
    std::string name;
    std::vector<QPoint> inked; // on a 20 x 12 white page
    qint64 maxPixels;
    std::vector<QRect> bands;
};

void PrintTo(const InkCase& row, std::ostream* os)
{
    *os << row.name;
}

class InkedBands : public ::testing::TestWithParam<InkCase> {};

TEST_P(InkedBands, CoverEveryInkedPixelAndNoWhiteRow)
{
    QImage page(20, 12, QImage::Format_RGB32);
    page.fill(Qt::white);
    // Paper drawn without the unused top byte is still white.
    page.setPixel(5, 5, 0x00FFFFFF);
    for (const QPoint& p : GetParam().inked)
        page.setPixel(p, qRgb(0, 0, 0));
    EXPECT_EQ(printing::inkedBands(page, GetParam().maxPixels), GetParam().bands);
}

INSTANTIATE_TEST_SUITE_P(
    Page, InkedBands,
    ::testing::Values(InkCase{"white", {}, 1000, {}},
                      InkCase{"corners", {{0, 0}, {19, 11}}, 1000, {QRect(0, 0, 1, 1), QRect(19, 11, 1, 1)}},
                      InkCase{"rowsJoinIntoTheirInk", {{3, 2}, {9, 3}, {6, 4}}, 1000, {QRect(3, 2, 7, 3)}},
                      InkCase{"whiteRowSplits", {{3, 2}, {3, 4}}, 1000, {QRect(3, 2, 1, 1), QRect(3, 4, 1, 1)}},
                      InkCase{"capSplits", {{0, 0}, {19, 1}, {0, 2}}, 40, {QRect(0, 0, 20, 2), QRect(0, 2, 1, 1)}},
                      InkCase{"rowWiderThanCapStaysWhole", {{0, 7}, {19, 7}}, 4, {QRect(0, 7, 20, 1)}}),
    [](const auto& info) { return info.param.name; });

} // namespace
