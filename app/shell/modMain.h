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

// An unattended run (the process tests, the start-up benchmark): messages go to the error
// output, nothing waits for input, and the main window closes once its first document
// window is laid out.
bool Unattended();

// Fills gastrFonts with the installed TrueType families, showing them on the splash window.
void LoadFonts(frmSplash* splash = nullptr);

// Whether a face that fontconfig lists counts as TrueType: glyph outlines in TrueType
// format (not CFF, Type 1 or bitmaps, nor a bitmap-only colour font in a TrueType file).
bool IsTrueTypeFace(const QString& format, bool outline);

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
