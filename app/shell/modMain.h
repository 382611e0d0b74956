#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace qly {

class frmSplash;

// The names of the installed TrueType fonts, sorted; filled by LoadFonts, moved into the
// font box and emptied by PopulateCombo.
extern QStringList gastrFonts;

// The program's entry point.
int Main(int argc, char** argv);

// Fills gastrFonts with the outline (TrueType) families, showing each on the splash window.
void LoadFonts(frmSplash* splash = nullptr);

// Whether a family the font database lists is an installed TrueType family of its own: a
// real family (not an alias that resolves to another one) whose faces have glyph outlines.
bool IsTrueTypeFamily(const QString& family);
// The same rule over what the database reports, for families it cannot show.
bool IsListedTrueType(const QString& listedName, const QString& resolvedFamily, bool hasGlyphOutlines);

// Sorts astrList from intLow to intHigh (inclusive) ascending, upper and lower case equal.
void QuickSort(QStringList& astrList, int16_t intLow, int16_t intHigh);
void QuickSort(QStringList& astrList, qsizetype low, qsizetype high);

// The one running copy of the program per user: a lock in the user's runtime folder.
class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another copy holds the lock.
    bool acquire();
    static QString lockPath();

private:
    struct Lock;
    Lock* lock_;
};

// The command line as one button file path: the arguments after the program, unchanged.
QString CommandLine(const QStringList& arguments);

} // namespace qly
