#pragma once

#include <QString>

namespace qly {

// Where the program finds its files. Read-only data (tips, icons) lies beside the executable
// or in <prefix>/share/quillory; the writable folders ("Buttons" and the working folder
// "Temp") lie in the user's own data folder, or under QUILLORY_HOME when that is set.
class ProgramPaths {
public:
    // The folder holding the executable.
    static QString programFolder();
    // The folder holding the shipped data files; the program folder when nothing is found.
    static QString dataFolder();
    static QString tipsFile();
    static QString iconFile();
    // The writable folder in which "Buttons" and "Temp" live.
    static QString userFolder();
    static QString buttonsFolder();
    static QString workingFolder();
    // The full path of the program file.
    static QString programFile();
};

} // namespace qly
