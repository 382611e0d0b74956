#pragma once

#include <QString>

namespace qly {

// Where the program finds its files. Read-only data (tips, icons) lies beside the executable
// or in <prefix>/share/quillory; the writable folders ("Buttons", and "Temp" with a working
// folder for each running copy) lie in the user's own data folder, or under QUILLORY_HOME
// when that is set.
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
    // "Temp", which holds the working folder of every running copy of the program.
    static QString workingRoot();
    // This run's own working folder inside "Temp"; its name is fixed for the process.
    static QString workingFolder();
    // The full path of the program file.
    static QString programFile();
};

} // namespace qly
