#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "MetafileRecords.h"

// Windows metafiles (.wmf), with or without the 22-byte placeable header in front. They come
// from files the user picked, so the reader trusts nothing: a file whose records do not fit
// together is unreadable, and an unreadable metafile is no picture.
namespace metafile {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// Larger files are not read at all. Clip art exported with its bitmaps runs to tens of
// megabytes (a blurred shadow becomes a bitmap record of the whole picture); the cap bounds
// the memory a crafted file can make us spend while it is read.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

struct PlaceableHeader {
    int16_t left = 0, top = 0, right = 0, bottom = 0; // bounding box, metafile units
    uint16_t unitsPerInch = 0;
    uint16_t checksum = 0;
};

// The logical rectangle that is mapped onto the box the metafile is drawn into. Extents are
// never 0; a negative extent turns that axis over.
struct Frame {
    int32_t x = 0, y = 0, cx = 0, cy = 0;
    bool operator==(const Frame&) const = default;
};

class Metafile {
public:
    std::optional<PlaceableHeader> placeable;
    uint16_t objectCount = 0;
    Frame frame;
    std::vector<Record> records;
    // What drawing it costs, in fills of its whole frame (metafile::measure), taken when read.
    double cost = 0;

    // The picture's own size in HIMETRIC (0.01 mm), as the picture loader reports it: the
    // placeable bounding box at its units per inch, otherwise the frame taken as screen
    // pixels (96 per inch).
    QSizeF sizeHimetric() const;
    // What the metafile holds in memory: its records with what they keep (points, text,
    // decoded bitmaps).
    qint64 decodedBytes() const;
};

// What a record holds in memory, itself included.
qint64 decodedBytesOf(const Record& record);

// Why bytes gave no metafile: Inconsistent when its records do not fit together, TooLarge
// when what it holds decoded would pass the limit it was read with.
enum class ReadFailure { None, Inconsistent, TooLarge };

struct ReadResult {
    std::optional<Metafile> metafile;
    ReadFailure failure = ReadFailure::None;
};

// Whether bytes start like a Windows metafile (placeable key, or a plausible header); says
// nothing about whether the rest can be read.
bool looksLikeMetafile(const QByteArray& bytes);

// The metafile in bytes, or why there is none. Reading stops as soon as what the records hold
// passes maxDecodedBytes.
ReadResult read(const QByteArray& bytes, qint64 maxDecodedBytes);

// The metafile in bytes, or nothing when any part of it is inconsistent or it holds more than
// a picture may (toolkit::kMaxPictureBytes).
std::optional<Metafile> read(const QByteArray& bytes);

} // namespace metafile
