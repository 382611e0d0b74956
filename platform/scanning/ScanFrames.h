#pragma once

// Turns the frames a scanner sends into one 24-bit picture. A scan arrives as one frame
// (grey, or red, green and blue interleaved) or as three single-colour frames, with 1, 8
// or 16 bits per sample; a hand scanner does not know its height until the data ends.

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace scanning {

enum class FrameKind { Gray, Rgb, Red, Green, Blue };

struct FrameFormat {
    FrameKind kind = FrameKind::Gray;
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    // -1: unknown until the data ends (hand scanners).
    int lines = 0;
    int depth = 8;
};

// The largest picture accepted, in bytes of scanner data, so a device that never ends its
// data cannot exhaust memory.
inline constexpr int64_t kMaxScanBytes = int64_t(512) * 1024 * 1024;
// The largest picture made, in pixels (line art packs eight pixels into a byte).
inline constexpr int64_t kMaxScanPixels = int64_t(1) << 28;

// Collects the frames of one scan.
class ImageAssembler {
public:
    // Adds one frame's whole data; false when the format is not one a scanner may send, the
    // data does not fit it, or a colour frame does not match the frames before it.
    bool addFrame(const FrameFormat& format, const QByteArray& data);
    // The picture so far (RGB888); null before the first frame.
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

// One sample of a line scaled to 0..255: depth 16 keeps its high byte (samples are in the
// machine's byte order), depth 1 gives 0 or 255 by the bit, most significant bit first.
uint8_t sampleAt(const uint8_t* line, int index, int depth);

} // namespace scanning
