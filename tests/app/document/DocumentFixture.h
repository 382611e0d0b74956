#pragma once

// A document window of its own with scripted message boxes, error reports and file dialogs,
// the element libraries registered, and small pictures made on disk by the test.

#include "../AppTestSupport.h"

#include "CommonDialog.h"
#include "ElementArray.h"
#include "ProgramPaths.h"
#include "clsButton.h"
#include "frmButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace apptest {

// Answers the open and save dialogs from a queue of file names; an empty name cancels.
class QueuedFileDialogs : public qly::DialogBackend {
public:
    QueuedFileDialogs(QStringList& files, QStringList& initDirs) : files_(files), initDirs_(initDirs) {}
    bool chooseColor(uint32_t&, QWidget*) override { return false; }
    bool chooseFont(qly::FontChoice&, QWidget*) override { return false; }
    bool chooseOpenFile(const QString& initDir, const QString&, QString& fileName, QWidget*) override
    {
        return next(initDir, fileName);
    }
    bool chooseSaveFile(const QString& initDir, const QString&, QString& fileName, QWidget*) override
    {
        return next(initDir, fileName);
    }

private:
    bool next(const QString& initDir, QString& fileName)
    {
        initDirs_.append(initDir);
        const QString file = files_.isEmpty() ? QString() : files_.takeFirst();
        if (file.isEmpty())
            return false;
        fileName = file;
        return true;
    }

    QStringList& files_;
    QStringList& initDirs_;
};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerControlLibraries();
        previousDialogs_ = qly::setDialogBackend(std::make_unique<QueuedFileDialogs>(dialogFiles, dialogDirs));
        QDir().mkpath(qly::ProgramPaths::workingFolder());
        QDir().mkpath(qly::ProgramPaths::buttonsFolder());
        window = newWindow();
        // The libraries' error records are shared by every element; start each test clean.
        for (qly::ElementKind kind : {qly::kPicture, qly::kArtText}) {
            if (qly::Element* slot = window->array(kind)(0))
                slot->ErrClear();
        }
    }

    void TearDown() override
    {
        for (const QPointer<qly::frmButton>& open : windows_) {
            if (open) {
                open->blnPromptSave = false;
                open->close();
            }
        }
        settle();
        qly::setDialogBackend(std::move(previousDialogs_));
    }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    qly::frmButton* newWindow()
    {
        auto* made = new qly::frmButton;
        windows_.append(made);
        return made;
    }

    qly::clsButton& document() const { return window->document(); }

    // A bitmap of width x height pixels at path.
    static void makePicture(const QString& path, int width = 2, int height = 1)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(path, "BMP")) << path.toStdString();
    }

    // A picture element of the document showing folder/name, turned by angle, in the box given
    // after the turn, behind the elements already there.
    qly::Element* addPicture(qly::frmButton& on, const QString& folder, const QString& name, float left, float top,
                             float width, float height, short angle = 0)
    {
        qly::Element* element = on.lumImage.Load(int16_t(on.lumImage.UBound() + 1));
        element->let("FilePath", folder);
        element->let("FileName", name);
        element->let("RotationAngle", QVariant::fromValue(angle));
        element->Move(left, top, width, height);
        element->setVisible(true);
        on.document().ZOrderAdd(element, qly::clsButton::kBack);
        return element;
    }

    qly::Element* addElement(qly::frmButton& on, qly::ElementKind kind, float left, float top, float width,
                             float height)
    {
        qly::ElementArray& elements = on.array(kind);
        qly::Element* element = elements.Load(int16_t(elements.UBound() + 1));
        element->Move(left, top, width, height);
        element->setVisible(true);
        on.document().ZOrderAdd(element, qly::clsButton::kBack);
        return element;
    }

    ScriptedUi ui;
    QStringList dialogFiles;
    QStringList dialogDirs;
    QTemporaryDir dir;
    qly::frmButton* window = nullptr;

private:
    std::unique_ptr<qly::DialogBackend> previousDialogs_;
    QList<QPointer<qly::frmButton>> windows_;
};

} // namespace apptest
