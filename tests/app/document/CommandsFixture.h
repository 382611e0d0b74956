#pragma once

// A document window with the program's clipboard loaded, and the questions the element,
// clipboard and undo tests ask of a window.

#include "DocumentFixture.h"

#include "PropertySets.h"
#include "frmClipBoard.h"

#include <QFile>

#include <memory>

namespace apptest {

class CommandsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        clipboard = std::make_unique<qly::frmClipBoard>();
    }

    void TearDown() override
    {
        DocumentTest::TearDown();
        clipboard.reset();
    }

    static QString fileOf(const qly::Element* picture)
    {
        return picture->get("FilePath").toString() + picture->get("FileName").toString();
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QString working() { return qly::ProgramPaths::workingFolder(); }

    // A picture of the document whose file is a working copy named name.
    qly::Element* workingPicture(qly::frmButton& on, const QString& name, float left = 600, float top = 400)
    {
        makePicture(working() + "/" + name);
        return addPicture(on, working(), name, left, top, 600, 300);
    }

    // An element of kind with a look that tells it apart from a new one.
    qly::Element* marked(qly::frmButton& on, qly::ElementKind kind, float left, float top, float width,
                         float height)
    {
        if (kind == qly::kPicture) {
            makePicture(dir.filePath("marked.bmp"), 4, 2);
            qly::Element* picture = addPicture(on, dir.path(), "marked.bmp", left, top, width, height);
            picture->let("DrawToControlSize", true);
            picture->Move(left, top, width, height);
            return picture;
        }
        qly::Element* element = addElement(on, kind, left, top, width, height);
        if (kind == qly::kShape)
            element->let("Shape", QVariant::fromValue<short>(3));
        else
            element->let("Text", kind == qly::kText ? "Hello" : "Arc");
        return element;
    }

    // The property set's values but the position, and for a picture but its file.
    static QVariantList lookOf(qly::Element& element)
    {
        QVariantList values;
        for (const qly::PropertyRow& row : qly::propertySet(element.kind())) {
            const QLatin1String member(row.member);
            if (row.when == qly::CopyWhen::Position || member == QLatin1String("FilePath") ||
                member == QLatin1String("FileName"))
                continue;
            values.append(qly::readMember(element, row.member));
        }
        return values;
    }

    static QList<float> boxOf(const qly::Element& element)
    {
        return {element.Left(), element.Top(), element.Width(), element.Height()};
    }

    bool gripsShown() const
    {
        for (int i = 0; i < 8; ++i) {
            if (window->picResize(i).isHidden())
                return false;
        }
        return !window->shpFocusRect.isHidden();
    }

    bool anyGripShown() const
    {
        for (int i = 0; i < 8; ++i) {
            if (!window->picResize(i).isHidden())
                return true;
        }
        return !window->shpFocusRect.isHidden();
    }

    QStringList reportedProcedures() const
    {
        QStringList procedures;
        for (const qly::ErrorReportData& report : ui.reports)
            procedures.append(report.function);
        return procedures;
    }

    std::unique_ptr<qly::frmClipBoard> clipboard;
};

} // namespace apptest
