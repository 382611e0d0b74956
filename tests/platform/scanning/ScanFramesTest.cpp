// Putting a scanner's frames together into one picture, from small frames made here.

#include "scanning/ScanFrames.h"

#include <QImage>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace scanning {
namespace {

struct Frame {
    FrameFormat format;
    QByteArray data;
};

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray data;
    for (int value : values)
        data.append(char(value));
    return data;
}

// Samples of 16 bits in the machine's own byte order.
QByteArray wide(std::initializer_list<int> values)
{
    QByteArray data;
    for (int value : values) {
        const uint16_t sample = uint16_t(value);
        data.append(reinterpret_cast<const char*>(&sample), sizeof sample);
    }
    return data;
}

struct AssemblyCase {
    const char* name;
    std::vector<Frame> frames;
    QSize size;
    // The first two pixels of the top line, and the last pixel.
    QRgb first;
    QRgb second;
    QRgb last;
};

void PrintTo(const AssemblyCase& row, std::ostream* os)
{
    *os << row.name;
}

class Assembly : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(Assembly, GivesThePictureTheFramesDescribe)
{
    const AssemblyCase& c = GetParam();
    ImageAssembler assembler;
    for (const Frame& frame : c.frames)
        ASSERT_TRUE(assembler.addFrame(frame.format, frame.data));
    const QImage& image = assembler.image();
    ASSERT_EQ(image.size(), c.size);
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(image.pixel(0, 0), c.first);
    EXPECT_EQ(image.pixel(1, 0), c.second);
    EXPECT_EQ(image.pixel(c.size.width() - 1, c.size.height() - 1), c.last);
}

using K = FrameKind;

INSTANTIATE_TEST_SUITE_P(Table, Assembly, ::testing::Values(
    AssemblyCase{"Grey8", {{{K::Gray, 2, 2, 2, 8}, bytes({0x00, 0xFF, 0x40, 0x80})}},
                 {2, 2}, qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0x80, 0x80, 0x80)},
    // Lines are padded to their byte count.
    AssemblyCase{"Grey16Padded", {{{K::Gray, 6, 2, 1, 16}, wide({0x12FF, 0xAB00, 0xFFFF})}},
                 {2, 1}, qRgb(0x12, 0x12, 0x12), qRgb(0xAB, 0xAB, 0xAB), qRgb(0xAB, 0xAB, 0xAB)},
    // Line art: a set bit is black, the most significant bit comes first.
    AssemblyCase{"Grey1", {{{K::Gray, 2, 9, 1, 1}, bytes({0x80, 0x80})}},
                 {9, 1}, qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)},
    AssemblyCase{"Colour8", {{{K::Rgb, 6, 2, 1, 8}, bytes({0xFF, 0, 0, 0, 0x80, 0xFF})}},
                 {2, 1}, qRgb(255, 0, 0), qRgb(0, 0x80, 0xFF), qRgb(0, 0x80, 0xFF)},
    AssemblyCase{"Colour16", {{{K::Rgb, 12, 2, 1, 16}, wide({0xFFFF, 0, 0x0100, 0, 0x8000, 0x7FFF})}},
                 {2, 1}, qRgb(255, 0, 1), qRgb(0, 0x80, 0x7F), qRgb(0, 0x80, 0x7F)},
    // In colour line art a set bit is full intensity: red, then green, blue and black.
    AssemblyCase{"Colour1", {{{K::Rgb, 1, 2, 1, 1}, bytes({0b10001100})}},
                 {2, 1}, qRgb(255, 0, 0), qRgb(0, 255, 255), qRgb(0, 255, 255)},
    AssemblyCase{"ThreePass", {{{K::Red, 2, 2, 1, 8}, bytes({0x10, 0x20})},
                               {{K::Green, 2, 2, 1, 8}, bytes({0x30, 0x40})},
                               {{K::Blue, 2, 2, 1, 8}, bytes({0x50, 0x60})}},
                 {2, 1}, qRgb(0x10, 0x30, 0x50), qRgb(0x20, 0x40, 0x60), qRgb(0x20, 0x40, 0x60)},
    // A hand scanner's height is the number of whole lines that arrived.
    AssemblyCase{"UnknownHeight", {{{K::Gray, 2, 2, -1, 8}, bytes({1, 2, 3, 4, 5, 6, 7})}},
                 {2, 3}, qRgb(1, 1, 1), qRgb(2, 2, 2), qRgb(6, 6, 6)}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::vector<Frame> frames;
};

void PrintTo(const RefusedCase& row, std::ostream* os)
{
    *os << row.name;
}

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, FramesThatDoNotFitTheirFormat)
{
    ImageAssembler assembler;
    bool accepted = true;
    for (const Frame& frame : GetParam().frames)
        accepted = assembler.addFrame(frame.format, frame.data);
    EXPECT_FALSE(accepted);
}

INSTANTIATE_TEST_SUITE_P(Table, Refused, ::testing::Values(
    RefusedCase{"Depth4", {{{K::Gray, 1, 2, 1, 4}, bytes({0})}}},
    RefusedCase{"LineShorterThanItsPixels", {{{K::Rgb, 5, 2, 1, 8}, bytes({0, 0, 0, 0, 0})}}},
    RefusedCase{"FewerLinesThanAnnounced", {{{K::Gray, 2, 2, 3, 8}, bytes({0, 0, 0, 0})}}},
    RefusedCase{"NoData", {{{K::Gray, 2, 2, -1, 8}, QByteArray()}}},
    RefusedCase{"NoPixels", {{{K::Gray, 2, 0, 1, 8}, bytes({0, 0})}}},
    // Line art packs eight pixels into a byte: 33 lines of a megabyte are too many pixels.
    RefusedCase{"BeyondThePixelBudget", {{{K::Gray, 1 << 20, 1 << 23, 33, 1}, QByteArray(33 << 20, '\0')}}},
    RefusedCase{"PassesOfDifferentSizes", {{{K::Red, 2, 2, 1, 8}, bytes({0, 0})},
                                           {{K::Green, 1, 1, 1, 8}, bytes({0})}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace scanning
