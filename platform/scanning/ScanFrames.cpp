/*
 * Checks each scanner frame against its format, then writes its samples as 8-bit values into one
 * RGB888 picture. A grey or interleaved colour frame starts a new picture and fills it alone.
 * Single-colour frames each fill one channel of a shared picture, so they may come in any order
 * but must agree in size.
 */
#include "ScanFrames.h"

#include <cstring>

namespace scanning {

namespace {

int channelsOf(FrameKind kind)
{
    return kind == FrameKind::Rgb ? 3 : 1;
}

// The channel of the picture a single-colour frame fills.
int channelOf(FrameKind kind)
{
    switch (kind) {
    case FrameKind::Green: return 1;
    case FrameKind::Blue: return 2;
    default: return 0;
    }
}

bool sensible(const FrameFormat& format, const QByteArray& data)
{
    if (format.depth != 1 && format.depth != 8 && format.depth != 16)
        return false;
    if (format.pixelsPerLine <= 0 || format.bytesPerLine <= 0 || data.size() < format.bytesPerLine)
        return false;
    // Counted in 64 bits so a huge width cannot overflow. Rounded up to whole bytes: 10 grey
    // pixels at depth 1 need (10 + 7) / 8 = 2 bytes.
    const int64_t bitsNeeded = int64_t(format.pixelsPerLine) * channelsOf(format.kind) * format.depth;
    return (bitsNeeded + 7) / 8 <= format.bytesPerLine;
}

} // namespace

uint8_t sampleAt(const uint8_t* line, int index, int depth)
{
    switch (depth) {
    // Index 10 reads byte 1 with mask 0x80 >> 2 = 0x20.
    case 1: return (line[index / 8] & (0x80 >> (index % 8))) ? 255 : 0;
    case 16: {
        uint16_t sample = 0;
        // Copied rather than cast, as the line need not be aligned for 16-bit reads.
        std::memcpy(&sample, line + 2 * index, sizeof sample);
        return uint8_t(sample >> 8);
    }
    default: return line[index];
    }
}

bool ImageAssembler::addFrame(const FrameFormat& format, const QByteArray& data)
{
    if (!sensible(format, data))
        return false;
    // Whole lines only: a hand scanner's height is what arrived.
    const int complete = int(data.size() / format.bytesPerLine);
    const int lines = format.lines < 0 ? complete : format.lines;
    if (lines <= 0 || lines > complete || int64_t(lines) * format.pixelsPerLine > kMaxScanPixels)
        return false;
    const bool singleColour = format.kind != FrameKind::Gray && format.kind != FrameKind::Rgb;
    if (!singleColour || image_.isNull()) {
        image_ = QImage(format.pixelsPerLine, lines, QImage::Format_RGB888);
        if (image_.isNull())
            return false;
        // Channels whose frames have not arrived yet must read as 0, not as uninitialised memory.
        image_.fill(Qt::black);
    } else if (image_.width() != format.pixelsPerLine || image_.height() != lines) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    for (int y = 0; y < lines; ++y) {
        const uint8_t* line = bytes + int64_t(y) * format.bytesPerLine;
        // Asked for per row because QImage pads its rows to a multiple of four bytes.
        uint8_t* out = image_.scanLine(y);
        for (int x = 0; x < format.pixelsPerLine; ++x) {
            uint8_t* pixel = out + 3 * x;
            if (format.kind == FrameKind::Rgb) {
                for (int c = 0; c < 3; ++c)
                    pixel[c] = sampleAt(line, 3 * x + c, format.depth);
            } else if (singleColour) {
                pixel[channelOf(format.kind)] = sampleAt(line, x, format.depth);
            } else {
                // Grey line art marks black with a set bit.
                const uint8_t grey = format.depth == 1 ? uint8_t(255 - sampleAt(line, x, 1)) : sampleAt(line, x, format.depth);
                pixel[0] = pixel[1] = pixel[2] = grey;
            }
        }
    }
    return true;
}

} // namespace scanning
