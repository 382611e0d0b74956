#pragma once

// Points the scanning helper at a SANE library of the tests' own whose driver never comes
// back (tests/platform/scanning/StuckSane.cpp, built beside the tests) while it lives. The
// mode names the call that stops answering ("read", "cancel") or "endless" for data that
// never ends; calls() lists the driver's calls so far: "start", "read", "cancel", "close",
// "exit".

#include "scanning/Scanner.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace qlytest {

class StuckSane {
public:
    explicit StuckSane(const char* mode)
    {
        qputenv("QUILLORY_STUCK_SANE", mode);
        qputenv("QUILLORY_STUCK_SANE_LOG", log_.toUtf8());
        scanning::Scanner::setLibraryName(libraryPath());
    }
    ~StuckSane()
    {
        scanning::Scanner::setLibraryName(QStringLiteral("libsane.so.1"));
        qunsetenv("QUILLORY_STUCK_SANE");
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
