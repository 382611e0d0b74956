#pragma once

// A document window with scripted message boxes, error reports and common dialogs, a
// parent form that records what the element dialogs ask of it, and dialogs shown modally
// without blocking, so the test drives them as a user does.

#include "../AppTestSupport.h"

#include "DialogParentForm.h"
#include "ElementDialogs.h"
#include "ElementArray.h"
#include "PropertySets.h"
#include "frmButton.h"
#include "frmShape.h"

#include "WmfBuilder.h"
#include "toolkit/Screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace dialogtest {

struct CopyCall {
    QObject* source;
    QObject* dest;
    bool position;
    bool size;
    bool file;
    bool operator==(const CopyCall&) const = default;
};

// The document window as the dialogs see it: every call is recorded, then carried out by
// the real window (read through the fixture's pointer, which is set in SetUp).
class RecordingParent : public qly::DialogParentForm {
public:
    explicit RecordingParent(qly::frmButton* const& window) : window_(window) {}
    void CopyProperties(QObject* source, QObject* dest, bool position, bool size, bool file) override
    {
        copies.append({source, dest, position, size, file});
        window_->CopyProperties(source, dest, position, size, file);
    }
    void UnloadElement(qly::Element* element) override
    {
        unloaded.append(element);
        window_->UnloadElement(element);
    }

    QList<CopyCall> copies;
    QList<qly::Element*> unloaded;

private:
    qly::frmButton* const& window_;
};

// A property set's values, to compare an element before and after.
inline QVariantList snapshot(qly::Element& element)
{
    QVariantList values;
    for (const qly::PropertyRow& row : qly::propertySet(element.kind()))
        values.append(qly::readMember(element, row.member));
    return values;
}

// Selects the entry at position and runs the list's click handler, as a user's choice does.
inline void userChooses(QComboBox* list, int position)
{
    list->setCurrentIndex(position);
    Q_EMIT list->activated(position);
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::Screen::setTwipsPerPixel(15, 15);
        apptest::registerControlLibraries();
        window = new qly::frmButton;
        if (qly::Element* slot = window->lumShape(0))
            slot->ErrClear();
    }

    void TearDown() override
    {
        window->blnPromptSave = false;
        window->close();
        settle();
        toolkit::Screen::resetTwipsPerPixel();
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shows the dialog as exec() does, without blocking, and lets its activation run.
    static void showModal(QDialog& dialog)
    {
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        settle();
    }

    // A new member of the window's array, loaded as the insert command loads one.
    qly::Element* load(qly::ElementKind kind)
    {
        qly::ElementArray& elements = window->array(kind);
        return elements.Load(int16_t(elements.UBound() + 1));
    }

    // Opens the request's dialog through the program's dialog runner, modally, while script
    // plays the user's part on it once it has shown and activated (a timer comes after the
    // events of the show).
    template <typename Dialog>
    static void runDialog(const qly::ElementDialogRequest& request, const std::function<void(Dialog&)>& script)
    {
        bool played = false;
        QTimer::singleShot(20, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "the dialog did not open";
                if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    other->done(QDialog::Rejected);
                return;
            }
            script(*dialog);
            played = true;
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog->done(QDialog::Rejected);
            }
        });
        qly::ShowElementDialog(request);
        EXPECT_TRUE(played);
    }

    // A picture element of the window showing a bitmap or a metafile, turned by angle.
    qly::Element* picture(bool metafile, short angle = 0)
    {
        QString name = QStringLiteral("p.bmp");
        if (metafile) {
            name = QStringLiteral("p.wmf");
            const QByteArray bytes = wmftest::WmfBuilder().windowExt(100, 50).rectangle(0, 0, 100, 50).bytes(
                std::array{0, 0, 100, 50}, 96);
            EXPECT_TRUE(wmftest::WmfBuilder::write(dir.filePath(name), bytes));
        } else {
            QImage bitmap(80, 40, QImage::Format_RGB32);
            bitmap.fill(Qt::blue);
            EXPECT_TRUE(bitmap.save(dir.filePath(name)));
        }
        qly::Element* image = load(qly::kPicture);
        image->let("FilePath", dir.path());
        image->let("FileName", name);
        image->Move(90, 90, 1200, 800);
        image->let("RotationAngle", QVariant::fromValue(angle));
        return image;
    }

    // Opens the shape dialog on shape as the properties command does (load, then set).
    static std::unique_ptr<qly::frmShape> openShape(qly::Element* shape, qly::DialogParentForm& parent,
                                                    bool isNew = false)
    {
        auto dialog = std::make_unique<qly::frmShape>();
        dialog->objShape = shape;
        dialog->frmParentForm = &parent;
        dialog->IsNewShape = isNew;
        showModal(*dialog);
        return dialog;
    }

    // Presses an option button on its circle, where a user does.
    static void press(QAbstractButton* option)
    {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }

    apptest::ScriptedUi ui;
    QTemporaryDir dir;
    qly::frmButton* window = nullptr;
};

} // namespace dialogtest
