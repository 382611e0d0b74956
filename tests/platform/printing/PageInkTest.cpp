#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/PageInk.h"

namespace {

struct InkCase {
    std::string name;
    std::vector<QRect> inked; // black, on a 40 x 24 white page
    printing::InkCut cut;
    std::vector<QRect> pieces;
};

void PrintTo(const InkCase& row, std::ostream* os)
{
    *os << row.name;
}

QImage whitePage(QSize size)
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}

class InkedPieces : public ::testing::TestWithParam<InkCase> {};

TEST_P(InkedPieces, FollowTheInk)
{
    QImage page = whitePage(QSize(40, 24));
    // Paper drawn without the unused top byte is still white.
    page.setPixel(5, 5, 0x00FFFFFF);
    QPainter painter(&page);
    for (const QRect& r : GetParam().inked)
        painter.fillRect(r, Qt::black);
    painter.end();
    EXPECT_EQ(printing::inkedPieces(page, GetParam().cut), GetParam().pieces);
}

// Ticks and rings as a sheet has them, in a few pixels.
INSTANTIATE_TEST_SUITE_P(
    Page, InkedPieces,
    ::testing::Values(
        InkCase{"white", {}, {3, 100}, {}},
        InkCase{"corners", {{0, 0, 1, 1}, {39, 23, 1, 1}}, {3, 100}, {QRect(0, 0, 1, 1), QRect(39, 23, 1, 1)}},
        InkCase{"narrowWhiteJoinsARow", {{3, 2, 2, 1}, {7, 2, 1, 1}}, {3, 100}, {QRect(3, 2, 5, 1)}},
        InkCase{"gapWideWhiteSplitsARow", {{3, 2, 2, 1}, {8, 2, 1, 1}}, {3, 100}, {QRect(3, 2, 2, 1), QRect(8, 2, 1, 1)}},
        InkCase{"whiteRowEndsAPiece", {{3, 2, 1, 1}, {3, 4, 1, 1}}, {3, 100}, {QRect(3, 2, 1, 1), QRect(3, 4, 1, 1)}},
        InkCase{"stepsWithinTheGapContinue", {{2, 1, 2, 1}, {5, 2, 2, 1}, {8, 3, 2, 1}}, {3, 100}, {QRect(2, 1, 8, 3)}},
        InkCase{"tallInkGoesAsStrips", {{4, 0, 3, 10}, {2, 10, 8, 2}}, {3, 4},
                {QRect(4, 0, 3, 4), QRect(4, 4, 3, 4), QRect(2, 8, 8, 4)}},
        // Two rings side by side, joined by one row (the ticks between them): each ring's
        // halves are pieces of their own, and the joining row is one.
        InkCase{"joinedSideBySide", {{2, 2, 6, 6}, {20, 2, 6, 6}, {2, 5, 24, 1}}, {3, 100},
                {QRect(2, 2, 6, 3), QRect(20, 2, 6, 3), QRect(2, 5, 24, 1), QRect(2, 6, 6, 2), QRect(20, 6, 6, 2)}}),
    [](const auto& info) { return info.param.name; });

// A random scatter of ink, cut at several gaps and strip heights: every inked pixel lies in
// a piece, and the same scatter drawn again further along the page is cut the same way there.
} // namespace

namespace printing {
void PrintTo(const InkCut& cut, std::ostream* os)
{
    *os << "gap " << cut.gap << ", strips of " << cut.stripRows;
}
} // namespace printing

namespace {

class InkedPiecesOfAScatter : public ::testing::TestWithParam<printing::InkCut> {};

TEST_P(InkedPiecesOfAScatter, CoverTheInkAndRepeatWithIt)
{
    const QSize half(60, 50);
    QImage scatter = whitePage(half);
    QRandomGenerator random(11);
    for (int i = 0; i < 40; ++i)
        scatter.setPixel(random.bounded(half.width() - 4) + 2, random.bounded(half.height()), qRgb(0, 0, 128));
    const int gap = GetParam().gap;
    QImage page = whitePage(QSize(2 * half.width() + gap, half.height()));
    QPainter painter(&page);
    painter.drawImage(0, 0, scatter);
    painter.drawImage(half.width() + gap, 0, scatter);
    painter.end();

    const std::vector<QRect> pieces = printing::inkedPieces(page, GetParam());
    QImage covered = page.copy();
    std::vector<QRect> left, right;
    for (const QRect& piece : pieces) {
        QPainter(&covered).fillRect(piece, Qt::white);
        ASSERT_TRUE(piece.right() < half.width() || piece.left() >= half.width() + gap) << "a piece spans the gap";
        if (piece.left() < half.width())
            left.push_back(piece);
        else
            right.push_back(piece.translated(-half.width() - gap, 0));
    }
    EXPECT_EQ(printing::inkedPieces(covered, GetParam()), std::vector<QRect>{}) << "ink left outside the pieces";
    const auto byPlace = [](QRect a, QRect b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); };
    std::sort(left.begin(), left.end(), byPlace);
    std::sort(right.begin(), right.end(), byPlace);
    EXPECT_EQ(left, right);
}

INSTANTIATE_TEST_SUITE_P(Cuts, InkedPiecesOfAScatter,
                         ::testing::Values(printing::InkCut{1, 1}, printing::InkCut{2, 3}, printing::InkCut{8, 7},
                                           printing::InkCut{20, 100}),
                         [](const auto& info) {
                             return "gap" + std::to_string(info.param.gap) + "rows" + std::to_string(info.param.stripRows);
                         });

} // namespace
