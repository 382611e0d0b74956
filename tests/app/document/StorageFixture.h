/*
 * Lets a test build a button file from records, open it and look at the result. Record helpers
 * supply the values, buttonFile encodes and writes them, opened loads the file into a new window,
 * and the remaining methods read back elements and prompts.
 */
#pragma once

// The save and open roads on a real document window, with button files and pictures made
// by the test in its own folder.

#include "DocumentFixture.h"

#include "ButtonFile.h"
#include "ButtonStorage.h"
#include "MessageBox.h"
#include "PropertySets.h"

#include "objects/Dispatch.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace storagetest {

using qly::ButtonFileContent;
using qly::ElementRecord;

// Keeps the value 16 bits wide in the variant; a bare literal would be stored as an int.
inline QVariant w16(short value) { return QVariant::fromValue(value); }

// An unreadable file gives the same empty result as an empty one.
inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this function, and the caller goes on.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Values are matched by position, in the order of the file's lines: place, size, name, angle,
// colour, transparency, index.
inline ElementRecord pictureRecord(const QString& name, short left, short zIndex)
{
    return {qly::kPicture, {w16(left), w16(90), w16(600), w16(300), name, 0.0f, QVariant::fromValue<qint32>(0), false,
                            w16(zIndex)}};
}

inline ElementRecord shapeRecord(short width, short height, short zIndex)
{
    const auto colour = QVariant::fromValue<qint32>(255);
    return {qly::kShape, {w16(90), w16(90), w16(width), w16(height), w16(1), w16(1), colour, w16(0), colour, colour,
                          w16(1), w16(zIndex)}};
}

class Storage : public apptest::DocumentTest {
protected:
    // Front-most first, as the document lists them.
    QList<qly::Element*> stacked(qly::frmButton& on) const
    {
        QList<qly::Element*> elements;
        for (const auto& entry : on.document().ZOrderList())
            elements.append(entry.data());
        return elements;
    }

    QList<qly::Element*> pictures(qly::frmButton& on) const { return on.lumImage.elements(); }

    // A button file in the test folder with an images folder beside it.
    QString buttonFile(const ButtonFileContent& content, const QString& name = "face.btn")
    {
        QDir().mkpath(dir.filePath("images"));
        writeBytes(dir.filePath(name), qly::encodeButtonFile(content));
        return dir.filePath(name);
    }

    // Returns the window even if opening failed, so callers should check the prompts.
    qly::frmButton* opened(const QString& path)
    {
        qly::frmButton* reading = newWindow();
        reading->document().OpenButton(path);
        return reading;
    }

    QStringList promptTexts() const
    {
        QStringList texts;
        for (const auto& prompt : ui.prompts)
            texts.append(prompt.text);
        return texts;
    }
};

} // namespace storagetest
