/*
 * Checks colour, scale and font conversions against exact numbers, and that nested pointer guards
 * unwind in order. The colour and font cases work on plain values or a local font, while the
 * screen scale and mouse pointer are state shared by the whole process. The tests that touch that
 * state therefore have to leave it as they found it.
 */
#include <QCursor>
#include <QGuiApplication>
#include <QSignalSpy>

#include <stdexcept>

#include <gtest/gtest.h>

#include "runtime/RuntimeError.h"
#include "toolkit/OleColor.h"
#include "toolkit/Screen.h"
#include "toolkit/StdFont.h"

namespace {

using toolkit::StdFont;

TEST(OleColor, ChannelsAndSystemColours)
{
    // The lowest byte is red and the third is blue, the reverse of QRgb, so 0x000000FF is pure
    // red.
    EXPECT_EQ(toolkit::toQRgb(0x000000FF), qRgb(255, 0, 0));
    EXPECT_EQ(toolkit::toQRgb(0x00FF0000), qRgb(0, 0, 255));
    EXPECT_EQ(toolkit::toQRgb(0x0200FF00), qRgb(0, 255, 0)); // only a 0x80 top byte names a system colour
    EXPECT_EQ(toolkit::fromQRgb(qRgb(1, 2, 3)), 0x00030201u);
    EXPECT_EQ(toolkit::toQRgb(0x80000008), qRgb(0, 0, 0));       // window text
    EXPECT_EQ(toolkit::toQRgb(0x8000000F), qRgb(240, 240, 240)); // button face
    EXPECT_EQ(toolkit::toQRgb(0x80000005), qRgb(255, 255, 255)); // window
    EXPECT_EQ(toolkit::translateColor(0x8000000F), 0x00F0F0F0u);
    try {
        toolkit::translateColor(0x80000040);
        FAIL() << "an unknown system colour must fail";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

TEST(Screen, OffscreenScaleAndPinnedScale)
{
    EXPECT_EQ(toolkit::Screen::TwipsPerPixelX(), 15.0f);
    EXPECT_EQ(toolkit::Screen::twipsToPixelsX(22.5), 2); // 1.5 to even
    EXPECT_EQ(toolkit::Screen::twipsToPixelsY(37.5), 2); // 2.5 to even
    // The scale is static, so without the reset below the 12 would leak into later tests; 10
    // pixels at 12 give 120 twips.
    toolkit::Screen::setTwipsPerPixel(12, 12);
    EXPECT_EQ(toolkit::Screen::pixelsToTwipsY(10), 120.0f);
    toolkit::Screen::resetTwipsPerPixel();
    EXPECT_EQ(toolkit::Screen::TwipsPerPixelY(), 15.0f);
}

TEST(StdFont, SizeIsKeptExactly)
{
    StdFont font;
    for (double size : {8.25, 13.5, 7.3, 0.1, 72.123})
    {
        font.setSize(size);
        EXPECT_EQ(font.Size(), size);
    }
}

TEST(StdFont, BoldAndWeightAreOneValue)
{
    StdFont font;
    QSignalSpy changed(&font, &StdFont::changed);
    font.setBold(true);
    EXPECT_EQ(font.Weight(), 700);
    font.setBold(false);
    EXPECT_EQ(font.Weight(), 400);
    // Bold is derived from the weight, with the threshold at 550: 550 reads as bold, 549 does not.
    font.setWeight(550);
    EXPECT_TRUE(font.Bold());
    font.setWeight(549);
    EXPECT_FALSE(font.Bold());
    // One signal for each of the four setter calls above, as every one of them altered the weight.
    EXPECT_EQ(changed.count(), 4);
    font.setWeight(549);
    EXPECT_EQ(changed.count(), 4); // no change, no signal
}

TEST(StdFont, DeviceHeightAndIndependentClone)
{
    StdFont font;
    font.setName(QStringLiteral("Liberation Serif"));
    font.setSize(8.25);
    font.setItalic(true);
    // The height is minus size * dpi / 72, rounded to a whole pixel: 8.25 * 600 / 72 = 68.75 gives
    // -69.
    EXPECT_EQ(font.toGdiFont(96).height, -11);  // 11.0
    EXPECT_EQ(font.toGdiFont(600).height, -69); // 68.75
    font.setSize(9);
    EXPECT_EQ(font.toGdiFont(96).height, -12);
    font.setSize(7.5);
    EXPECT_EQ(font.toGdiFont(96).height, -10); // 10.0
    EXPECT_EQ(font.toGdiFont(300).height, -31); // 31.25

    auto copy = font.clone();
    copy->setSize(20);
    EXPECT_EQ(font.Size(), 7.5);
    EXPECT_TRUE(copy->Italic());
    EXPECT_EQ(copy->toGdiFont(96).faceName, QStringLiteral("Liberation Serif"));
}

} // namespace

namespace {

TEST(MousePointer, GuardPutsThePreviousPointerBackAlsoOnFailure)
{
    using toolkit::Screen;
    EXPECT_EQ(Screen::MousePointer(), 0);
    try {
        toolkit::MousePointerGuard busy;
        EXPECT_EQ(Screen::MousePointer(), 11);
        // Stops the test here if no override cursor is set, as the next line dereferences it.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            toolkit::MousePointerGuard resize(7);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeVerCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Unwinding destroys the outer guard before the handler runs, so the checks after it see
        // the pointer already restored.
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Screen::MousePointer(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
