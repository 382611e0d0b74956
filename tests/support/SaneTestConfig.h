#pragma once

// Points SANE at a configuration of the tests' own: the project's dll.conf
// (tests/data/sane), which loads SANE's "test" backend only, and its test.conf followed by
// the given lines, which override the settings above them; without the backend, no
// scanner at all (the backend itself fails with no devices configured). SANE reads SANE_CONFIG_DIR once
// per process but its files at every start, so the process keeps one folder and each
// configuration rewrites test.conf in it.

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qlytest {

class SaneTestConfig {
public:
    explicit SaneTestConfig(const QStringList& settings = {}, bool withBackend = true)
    {
        static QTemporaryDir folder;
        const QString data = qEnvironmentVariable("QUILLORY_TEST_DATA") + "/sane/";
        write(folder.filePath("dll.conf"), withBackend ? read(data + "dll.conf") : QByteArray());
        write(folder.filePath("test.conf"), read(data + "test.conf") + "\n" + settings.join('\n').toUtf8() + "\n");
        qputenv("SANE_CONFIG_DIR", folder.path().toUtf8());
    }

private:
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

} // namespace qlytest
