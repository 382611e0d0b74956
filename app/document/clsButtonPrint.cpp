// The document's part in printing: its elements printed into a face box, and the print
// dialog and print preview opened from its window.
#include "clsButton.h"

#include "ErrorReport.h"
#include "ModalDialog.h"
#include "PrintStateGuard.h"
#include "PrintStopped.h"
#include "WindowCapture.h"
#include "frmButton.h"
#include "frmPrint.h"
#include "frmPrintPreview.h"

#include "metafile/MetafilePicture.h"
#include "runtime/RuntimeError.h"

#include <QMdiArea>

namespace qly {

namespace {

// The program's document windows in the order they were opened; a window outside a main
// window is alone.
QList<frmButton*> documentWindows(frmButton& window)
{
    QList<frmButton*> windows;
    QMdiArea* area = window.mdiArea();
    if (!area)
        return {&window};
    for (QMdiSubWindow* child : area->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* document = qobject_cast<frmButton*>(child))
            windows.append(document);
    }
    return windows;
}

// Queues one window on the dialog with its capture, shown as the user sees it: brought to
// the front, and a minimised one opened for the capture and minimised again.
void queueWindow(frmPrint& dialog, frmButton& window)
{
    if (QMdiArea* area = window.mdiArea())
        area->setActiveSubWindow(&window);
    const bool minimised = window.isMinimized();
    if (minimised)
        window.showMaximized();
    window.canvas()->repaint();
    dialog.AddButton(&window, CaptureWindow(window.canvas()), window.windowTitle());
    if (minimised)
        window.showMinimized();
}

// The element's print; a picture that cannot print whole stops the job.
void printElement(Element& element, QVariantList& args)
{
    try {
        element.call(QStringLiteral("subPrint"), args);
    } catch (const vb::Error& error) {
        if (element.kind() == kPicture && metafile::isTooComplex(error))
            throw PrintStopped{pictureName(element), error.description()};
        throw;
    }
}

} // namespace

// A failing element is reported here and ends this document's print; the sheet goes on. A
// picture that cannot print whole is not reported here: it goes on to the job, which stops.
void clsButton::PrintButton(int32_t lngPrinterHeight, int32_t lngPrinterLeft, int32_t lngPrinterTop,
                            int32_t lngPrinterWidth, QObject* objPEGPrinter, QObject* objPrinter,
                            float sngScalingFactorX, float sngScalingFactorY)
{
    const auto report = [&](int32_t line, std::exception_ptr failure) {
        passPrintStop(failure);
        ReportError(QStringLiteral("PrintButton"), line, failure);
    };
    guardedWith(report, [&](int32_t& line) {
        // Restacking each element to the front on the way leaves the window's stacking as the
        // list has it. A print that fails part way has brought only some forward, in front of
        // the rest: then the window is stacked as the list has it again.
        try {
            for (const QPointer<Element>& element : BackToFront()) {
                if (!element)
                    continue;
                line = 2;
                element->ZOrder(0);
                line = 3;
                element->let(QStringLiteral("PrinterHeight"), lngPrinterHeight);
                element->let(QStringLiteral("PrinterLeft"), lngPrinterLeft);
                element->let(QStringLiteral("PrinterTop"), lngPrinterTop);
                element->let(QStringLiteral("PrinterWidth"), lngPrinterWidth);
                line = 4;
                PrintStateGuard state(objPEGPrinter);
                QVariantList args{QVariant::fromValue(objPEGPrinter), QVariant::fromValue(objPrinter),
                                  sngScalingFactorX, sngScalingFactorY};
                printElement(*element, args);
                // The scale factors go by reference from one element to the next.
                sngScalingFactorX = args.at(2).toFloat();
                sngScalingFactorY = args.at(3).toFloat();
            }
        } catch (...) {
            ZOrderRefresh();
            throw;
        }
    });
}

void clsButton::PrintButtons()
{
    guarded(QStringLiteral("PrintButtons"), [&](int32_t& line) {
        if (!Form_)
            vb::raise(91);
        frmPrint dialog(Form_->window());
        line = 2;
        setSelectedControl(nullptr);
        HideGrips();
        HideFocusRectangle();
        line = 3;
        const QList<frmButton*> windows = documentWindows(*Form_);
        QList<QPointer<frmButton>> minimised;
        for (frmButton* window : windows) {
            if (window->isMinimized())
                minimised.append(window);
        }
        QMdiArea* area = Form_->mdiArea();
        QPointer<QMdiSubWindow> active = area ? area->activeSubWindow() : nullptr;
        for (frmButton* window : windows)
            queueWindow(dialog, *window);
        // Bringing the next window to the front may open the one before it again; the
        // windows end as they were found.
        if (area && active)
            area->setActiveSubWindow(active);
        for (const QPointer<frmButton>& window : minimised) {
            if (window)
                window->showMinimized();
        }
        line = 4;
        showModal(dialog);
    });
}

void clsButton::PrintPreview()
{
    guarded(QStringLiteral("PrintPreview"), [&](int32_t& line) {
        if (!Form_)
            vb::raise(91);
        frmPrintPreview preview(Form_->window());
        line = 2;
        Refresh();
        line = 3;
        // Painted now rather than by yielding to the event loop: the capture reads the
        // window's own painting.
        Form_->canvas()->repaint();
        line = 4;
        preview.SetPicture(Form_->canvas());
        line = 5;
        showModal(preview);
    });
}

} // namespace qly
