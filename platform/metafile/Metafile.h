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
// together is unreadable, and an unreadable metafile shows and prints nothing.
namespace metafile {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// Larger files are not read at all: clip art is far smaller, and a cap bounds the memory a
// crafted file can make us spend.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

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
};

// Whether bytes start like a Windows metafile (placeable key, or a plausible header); says
// nothing about whether the rest can be read.
bool looksLikeMetafile(const QByteArray& bytes);

// The metafile in bytes, or nothing when any part of it is inconsistent.
std::optional<Metafile> read(const QByteArray& bytes);

// The metafile in the file at path, or nothing when the file cannot be read, is larger than
// kMaxFileBytes, or is not a consistent metafile.
std::optional<Metafile> readFile(const QString& path);

} // namespace metafile
