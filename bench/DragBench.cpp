// Dragging on a button of ten elements (each kind, one translucent shape): one element
// dragged across the face (per move) and dropped (per drop), a grip's rubber band (per
// move), beside a plain repaint of the same window's face.
#include "../tests/support/WindowMouse.h"

#include "ButtonInput.h"
#include "Element.h"
#include "ElementArray.h"
#include "ErrorReport.h"
#include "clsButton.h"
#include "frmButton.h"

#include "objects/ObjectFactory.h"
#include "toolkit/Screen.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using qly::Element;
using qly::ElementKind;

// Moves in one pass. Button::step wraps at this count: step 49 lies at (5400, 5440) twips and step
// 50 is at the start, (500, 2500), again.
constexpr int kMoves = 50;

// A failure would show the error dialog and wait; the benchmark counts it instead.
class CountingPresenter : public qly::ErrorPresenter {
public:
    void present(const qly::ErrorReportData&) override { ++failures; }
    int failures = 0;
};

// Turns a place in twips into the pixel the mouse helpers need. It relies on the scale main sets,
// 15 twips to a pixel, so (1500, 3000) is pixel (100, 200).
QPoint at(float x, float y)
{
    return toolkit::Screen::pixelBox(x, y, 0, 0).topLeft();
}

// The window with its ten elements that each benchmark builds afresh before its loop. folder is
// declared before window and so is destroyed after it, which keeps the bitmap on disk for as long
// as the window lives. dragged only points at an element of the window.
struct Button {
    QTemporaryDir folder;
    std::unique_ptr<qly::frmButton> window{new qly::frmButton};
    Element* dragged = nullptr;

    Button()
    {
        window->setGeometry(0, 0, 700, 620);
        window->show();
        // An unexposed window is only warned about, and the run goes on.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the window was not exposed");
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(folder.path() + "/green.bmp", "BMP");
        add(qly::kPicture, 300, 300, 900, 900)->let("FileName", folder.path() + "/green.bmp");
        add(qly::kPicture, 6000, 300, 900, 900)->let("FileName", folder.path() + "/green.bmp");
        add(qly::kShape, 1500, 1500, 2000, 2000);
        add(qly::kShape, 4000, 1500, 1500, 1500)->let("ForeFillStyle", 1);
        add(qly::kShape, 1200, 4500, 3000, 2000)->let("ForeFillStyle", 3); // translucent
        for (float top : {600.0f, 3600.0f, 6600.0f})
            add(qly::kText, 3000, top, 2400, 700)->let("Text", QStringLiteral("Quillory"));
        for (float top : {2400.0f, 5400.0f})
            add(qly::kArtText, 6000, top, 2400, 900)->let("Text", QStringLiteral("Quillory"));
        // Elements are refreshed once all their properties are set. The walk follows the
        // document's order list, so it reaches just those that add entered there.
        for (const QPointer<Element>& element : window->document().ZOrderList())
            element->Refresh();
        dragged = window->array(qly::kShape)(1);
        // Works off the events the setup has queued, so that they don't fall into the first timed
        // pass.
        QCoreApplication::processEvents();
    }

    // Appends an element after the array's last index, places and shows it, and puts it behind the
    // others. The order is given twice, to the document's list and to the element itself, and the
    // two must agree. The pointer is returned for the caller to set further properties.
    Element* add(ElementKind kind, float left, float top, float width, float height)
    {
        qly::ElementArray& elements = window->array(kind);
        Element* element = elements.Load(int16_t(elements.UBound() + 1));
        element->Move(left, top, width, height);
        element->setVisible(true);
        window->document().ZOrderAdd(element, qly::clsButton::kBack);
        element->ZOrder(1);
        return element;
    }

    QWidget* face() const { return window->canvas(); }

    // The pointer's place at step i of a pass across the face and back.
    static QPoint step(int i) { return at(500 + 100.0f * float(i % kMoves), 2500 + 60.0f * float(i % kMoves)); }
};

// One move of a pass of 50 across the face, the element held all along.
void elementMove(benchmark::State& state)
{
    Button button;
    // (2500, 2500) is the middle of the first shape, 2000 twips square at (1500, 1500), and no
    // other element covers it. Press and release stay outside the loop, so only moves are timed.
    qlytest::mousePress(button.face(), at(2500, 2500));
    int i = 0;
    for (auto _ : state) {
        qlytest::mouseMove(button.face(), Button::step(i++));
        // Handling the events inside the timed part counts the repainting a move causes, not just
        // the mouse handler.
        QCoreApplication::processEvents();
    }
    qlytest::mouseRelease(button.face(), Button::step(i));
}

// Times the release alone, with the events it leaves behind: the press and the move before it, and
// putting the shape back after it, run while the clock is paused.
void elementDrop(benchmark::State& state)
{
    Button button;
    for (auto _ : state) {
        state.PauseTiming();
        qlytest::mousePress(button.face(), at(2500, 2500));
        qlytest::mouseMove(button.face(), at(2800, 2700));
        state.ResumeTiming();
        qlytest::mouseRelease(button.face(), at(2800, 2700));
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Back to the start for the next press. If every drop kept its 300 twips to the right, the
        // fourth would leave the shape's left edge at 2700, past the press point at 2500.
        button.dragged->Move(1500, 1500);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void gripRubberBand(benchmark::State& state)
{
    Button button;
    button.window->document().setSelectedControl(button.dragged);
    button.window->document().ShowGrips();
    // The grip's place is read only after the element is selected and its grips are shown.
    const QPoint grip = button.window->picResize(4).geometry().topLeft();
    qlytest::mousePress(button.face(), grip);
    int i = 0;
    for (auto _ : state) {
        // The pointer runs from the grip to 39 pixels right and 19 down, then jumps back to the
        // grip on every fortieth move.
        qlytest::mouseMove(button.face(), grip + QPoint(i % 40, (i % 40) / 2));
        QCoreApplication::processEvents();
        ++i;
    }
    qlytest::mouseRelease(button.face(), grip);
}

void windowRepaint(benchmark::State& state)
{
    Button button;
    // repaint paints before it returns, so this loop needs no event processing.
    for (auto _ : state)
        button.face()->repaint();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    for (const char* library : {"/liblumpack.so", "/libCurvix.so"}) {
        if (objects::registerLibrary(QCoreApplication::applicationDirPath() + library) != objects::kOk)
            return 1;
    }
    toolkit::Screen::setTwipsPerPixel(15, 15);
    auto presenter = std::make_unique<CountingPresenter>();
    // The reference is taken before ownership passes to setErrorPresenter. Moving the unique_ptr
    // leaves the object where it is, so the count can still be read after the run.
    CountingPresenter& reports = *presenter;
    qly::setErrorPresenter(std::move(presenter));
    benchmark::RegisterBenchmark("ElementDrag/move", elementMove)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ElementDrag/drop", elementDrop)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GripDrag/move", gripRubberBand)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("QWidget::repaint/face", windowRepaint)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (reports.failures)
        fprintf(stderr, "%d failures were reported during the run\n", reports.failures);
    // A run with reported failures exits with 1, since its times may not be those of completed
    // drags.
    return reports.failures ? 1 : 0;
}
