#pragma once

#include "ErrorReport.h"
#include "MessageBox.h"

#include "objects/ObjectFactory.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

// The program's document road run unattended, for benchmarks that open button files.

// Nothing is asked while benchmarks run; a box would mean the file did not open.
class AbortingPrompter : public qly::Prompter {
public:
    int MsgBox(const QString& prompt, int, const QString&, QWidget*) override
    {
        qFatal("unexpected message: %s", qPrintable(prompt));
    }
};

// The element libraries beside the benchmark registered in a registry in home, never the
// user's: two builds' benchmarks, or a benchmark beside the running program, would otherwise
// take each other's registration. Called once the application exists.
inline void registerLibrariesInOwnRegistry(const QTemporaryDir& home)
{
    qputenv("QUILLORY_REGISTRY", (home.path() + QStringLiteral("/registry.ini")).toLocal8Bit());
    for (const char* library : {"liblumpack.so", "libCurvix.so"})
        objects::registerLibrary(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(library));
}

// A home of the benchmark's own, with the element libraries registered in a registry in it.
// Called once the application exists.
inline void startHeadlessProgram(const QTemporaryDir& home)
{
    qputenv("QUILLORY_HOME", home.path().toLocal8Bit());
    registerLibrariesInOwnRegistry(home);
    qly::setPrompter(std::make_unique<AbortingPrompter>());
    qly::setMainWindowShown(true);
}
