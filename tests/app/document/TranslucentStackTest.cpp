// Buttons of many translucent shapes stacked over each other, opened and refreshed through
// the document: each shape's copy of what lies behind it costs its neighbourhood, not the
// whole stack below it, and holds the same pixels as a copy taken on its own.

#include "StorageFixture.h"

#include "toolkit/ControlSurface.h"
#include "toolkit/WhatLiesBehind.h"

#include <QImage>

#include <string>
#include <vector>

namespace {

using namespace storagetest;

struct Stack {
    std::string name;
    int count;
    short step; // twips right and down of the shape behind
};

void PrintTo(const Stack& s, std::ostream* os)
{
    *os << s.name;
}

// A translucent circle of 44 pixels, its lines in a colour of its own.
ElementRecord circle(short left, short top, int seed, short zIndex)
{
    const auto c = [](qint32 value) { return QVariant::fromValue(value); };
    return {qly::kShape, {w16(left), w16(top), w16(660), w16(660), w16(3), w16(1), c(0x10203 * (seed % 80)), w16(3),
                          c(0xFFFFFF), c(0xFF0000), w16(3), w16(zIndex)}};
}

class TranslucentStack : public Storage, public ::testing::WithParamInterface<Stack> {
protected:
    // The circles from the back to the front, over a solid square below them all.
    QString stackFile()
    {
        const Stack& stack = GetParam();
        ButtonFileContent content{"stack.btn", 0x00E0FFE0, {}};
        const auto colour = QVariant::fromValue<qint32>(0x3080C0);
        content.records.append({qly::kShape, {w16(1200), w16(1200), w16(1500), w16(900), w16(0), w16(1), colour, w16(0),
                                              colour, colour, w16(0), w16(stack.count + 1)}});
        for (int i = 0; i < stack.count; ++i) {
            const short offset = short(1500 + stack.step * i);
            content.records.append(circle(offset, offset, i, short(stack.count - i)));
        }
        return buttonFile(content);
    }

    // The pictures of the document's shapes, from the back.
    static std::vector<QImage> shapePictures(qly::frmButton& on)
    {
        std::vector<QImage> shown;
        for (const QPointer<qly::Element>& element : on.document().BackToFront())
            shown.push_back(qobject_cast<toolkit::ControlSurface*>(element->control())->Image());
        return shown;
    }

    // The elements looked at by the copies of what lies behind them, while body runs.
    static qint64 visitsDuring(const std::function<void()>& body)
    {
        qint64 visits = 0;
        toolkit::setBehindWorkProbe([&](const toolkit::BehindWork& work) { visits += work.childrenVisited; });
        body();
        toolkit::setBehindWorkProbe({});
        return visits;
    }
};

TEST_P(TranslucentStack, OpensAndRefreshesLookingAtAFewElementsAShape)
{
    const QString file = stackFile();
    qly::frmButton* reading = nullptr;
    const qint64 opening = visitsDuring([&] { reading = opened(file); });
    ASSERT_TRUE(ui.prompts.isEmpty()) << promptTexts().join("|").toStdString();
    ASSERT_EQ(reading->document().ZOrderList().size(), GetParam().count + 1);
    const qint64 refreshing = visitsDuring([&] { reading->ProcessRefreshCommand(); });
    const std::vector<QImage> shown = shapePictures(*reading);

    EXPECT_LE(opening, 4 * GetParam().count);
    EXPECT_LE(refreshing, 4 * GetParam().count);
    // Each shape refreshed on its own, from the back, copies what lies behind it by walking
    // down the whole stack: the pictures are those of the open.
    for (const QPointer<qly::Element>& element : reading->document().BackToFront())
        element->Refresh();
    EXPECT_TRUE(shapePictures(*reading) == shown);
}

INSTANTIATE_TEST_SUITE_P(Stacks, TranslucentStack,
                         ::testing::Values(Stack{"inOneBox", 300, 0}, Stack{"downTheDiagonal", 300, 15}),
                         [](const auto& info) { return info.param.name; });

} // namespace
