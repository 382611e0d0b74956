#pragma once

// Points the scanning helper at a SANE library of the tests' own whose driver never comes
// back (tests/platform/scanning/StuckSane.cpp, built beside the tests) while it lives. The
// mode names the call that stops answering ("read", "cancel") or "endless" for data that
// never ends; calls() lists the driver's calls so far: "start", "read", "cancel", "close",
// "exit". A call that never returns holds up only itself, and the helper's own watch ends it
// after its grace; a frozen one stops the whole helper, so that only a kill ends it.

#include "scanning/Scanner.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace qlytest {

enum class StuckCall { HoldsItself, FreezesTheHelper };

class StuckSane {
public:
    explicit StuckSane(const char* mode, StuckCall stuck = StuckCall::HoldsItself)
    {
        qputenv("QUILLORY_STUCK_SANE", mode);
        if (stuck == StuckCall::FreezesTheHelper)
            qputenv("QUILLORY_STUCK_SANE_FROZEN", "1");
        qputenv("QUILLORY_STUCK_SANE_LOG", log_.toUtf8());
        scanning::Scanner::setLibraryName(libraryPath());
    }
    ~StuckSane()
    {
        scanning::Scanner::setLibraryName(QStringLiteral("libsane.so.1"));
        qunsetenv("QUILLORY_STUCK_SANE");
        qunsetenv("QUILLORY_STUCK_SANE_FROZEN");
        qunsetenv("QUILLORY_STUCK_SANE_LOG");
    }
    StuckSane(const StuckSane&) = delete;
    StuckSane& operator=(const StuckSane&) = delete;

    static QString libraryPath() { return QCoreApplication::applicationDirPath() + "/libquillory-stuck-sane.so"; }

    QStringList calls() const
    {
        QFile file(log_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir folder_;
    QString log_ = folder_.filePath("calls");
};

} // namespace qlytest
