#pragma once

#include <QString>

namespace qly {

// This run's working folder (ProgramPaths::workingFolder) inside "Temp". Each running copy
// of the program has its own and holds a lock on it for as long as it runs, so no copy ever
// removes another's working copies; the folder of a run that ended without removing it (a
// killed run) goes at a later start, once nothing holds it. "Temp" and each working folder
// are private to the user (mode 0700).
class WorkingFolder {
public:
    WorkingFolder() = default;
    // Lets go of the folder without removing it.
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // Makes "Temp" when missing, removes the working folders nobody holds, and makes and
    // holds this run's; true when "Temp" was made now. Raises the file error that stops it
    // (58 when something other than a folder is in the way).
    bool prepare();
    // Removes this run's folder, and "Temp" when no other run has anything there.
    void remove();

    static QString path();

private:
    int lock_ = -1;
};

} // namespace qly
