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

} // namespace
