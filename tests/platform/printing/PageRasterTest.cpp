#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "printing/PageRaster.h"

namespace {

bool allWhite(const QImage& page)
{
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (line[x] != 0xFFFFFFFF)
                return false;
        }
    }
    return true;
}

} // namespace

QT_BEGIN_NAMESPACE
void PrintTo(const QSize& size, std::ostream* os)
{
    *os << size.width() << " x " << size.height();
}
QT_END_NAMESPACE

namespace {

// Sizes on either side of where the painting is shared out between threads, with odd widths
// so that the shares do not end on whole rows.
class WhitePage : public ::testing::TestWithParam<QSize> {};

TEST_P(WhitePage, IsWhiteAndPaintsWhiteAgain)
{
    QImage page = printing::whitePage(GetParam());
    ASSERT_EQ(page.size(), GetParam());
    EXPECT_EQ(page.format(), QImage::Format_RGB32);
    EXPECT_TRUE(allWhite(page));

    QPainter(&page).fillRect(QRect(QPoint(0, 0), GetParam()).adjusted(1, 1, -1, -1), Qt::blue);
    page.setPixel(0, page.height() - 1, qRgb(0, 0, 0));
    printing::whiten(page);
    EXPECT_TRUE(allWhite(page));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WhitePage, ::testing::Values(QSize(3, 2), QSize(1275, 1650), QSize(4003, 3001)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST(WhitePage, NothingForAnEmptySize)
{
    EXPECT_TRUE(printing::whitePage(QSize(0, 10)).isNull());
}

// An area taken out of a blank page keeps its pixels after the page is drawn on again where
// it was; its rows are blank (black) on the page afterwards, and the rest of the page keeps
// what it had. Areas off the system pages' edges, and one that is cut to the page.
class TakenArea : public ::testing::TestWithParam<QRect> {};

TEST_P(TakenArea, KeepsItsPixelsAndLeavesItsRowsBlank)
{
    QImage page = printing::blankPage(QSize(3001, 900));
    ASSERT_FALSE(page.isNull());
    const QRect area = GetParam() & page.rect();
    printing::whitenArea(page, area);
    QPainter(&page).fillRect(area.adjusted(2, 3, -5, -1), Qt::blue);
    page.setPixel(area.topLeft(), qRgb(1, 2, 3));
    page.setPixel(area.bottomRight(), qRgb(4, 5, 6));
    const QImage expected = page.copy(area);
    const QRect far(0, area.top() >= 100 ? 20 : 860, 10, 10); // rows far from the area's
    printing::whitenArea(page, far);

    const QImage taken = printing::takeArea(page, GetParam());
    EXPECT_EQ(taken, expected);
    for (const int y : {area.top(), area.bottom()})
        EXPECT_EQ(page.pixel(area.left(), y), qRgb(0, 0, 0)) << y;
    EXPECT_EQ(page.pixel(far.center()), qRgb(255, 255, 255));

    printing::whitenArea(page, area);
    QPainter(&page).fillRect(area, Qt::red);
    EXPECT_EQ(taken, expected);
}

INSTANTIATE_TEST_SUITE_P(Areas, TakenArea,
                         ::testing::Values(QRect(0, 0, 40, 30), QRect(1001, 333, 1654, 401),
                                           QRect(2900, 700, 300, 300)));

} // namespace
