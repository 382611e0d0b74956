#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The metafile pictures of the worst-case buttons: each costs its play much while measuring
// little, by a record repeated count times. A case written with its stated count may measure
// past what a picture may cost; costliestPassing() then finds the most of the record that
// still passes.
namespace worstcase {

struct MetafileCase {
    QString name;
    // The count of the case as stated (its "-fixed" file).
    int fixedCount = 0;
    // The file of count repeated records; copy tells the picture elements that each hold
    // their own metafile apart.
    std::function<QByteArray(int count, int copy)> file;
    // Picture elements of the button, each with its own copy of the metafile.
    int copies = 1;
};

// Every case: long texts, flat chords and ellipses under a wide pen, a full object table
// created over and over, clip holes, fat-pen rings, one-bit bitmaps of the largest size a
// picture decodes, and a file of bigMetafileBytes or less of bitmap records (some of them
// mask pairs) as a drawing program writes pictures that hold photos.
std::vector<MetafileCase> metafileCases(qint64 bigMetafileBytes);

// The measure of bytes as a picture file (metafile::measure), or nothing when they are not
// a readable metafile.
std::optional<double> measureOf(const QByteArray& bytes);

// Whether a button of the case's copies at count passes: each picture readable and within
// the picture limit, and together within the button's shared budget.
bool passes(const MetafileCase& c, int count);

// The largest count no greater than the stated one that passes (0 when none does), found by
// bisection: the measure grows with the count.
int costliestPassing(const MetafileCase& c);

} // namespace worstcase
