#pragma once

#include "SheetGeometry.h"

#include <QObject>
#include <QRect>

#include <cstdint>
#include <vector>

namespace printing {
class PegPrinter;
class PrinterObject;
} // namespace printing

namespace qly {

// What a sheet is drawn through: the cut circle on the page and the hand-over of one
// document's elements into its face box. The job's context draws on the printing control;
// a recording one lets the sheet's geometry be checked without pixels.
class PrintContext {
public:
    virtual ~PrintContext() = default;
    // One filled slot: the cut circle in the document's background colour, then the
    // document's elements into the face box. A failing cut circle is reported under
    // "DrawCutCircle", after which the elements still print.
    virtual void PrintSlot(QObject* window, const SheetButton& button);
    // The ticks, then the filled circle in colour (an RGB value), leaving the circle's
    // clip selected for the elements printed next. Twips from the printable corner.
    virtual void DrawCutCircle(uint32_t colour, float left, float top, float width, float height, int16_t tick) = 0;
    // The document window's own PrintButton, reached by name.
    virtual void PrintButton(QObject* window, const FaceBox& face, float scaleX, float scaleY) = 0;
};

// The context of a print job: the printing control (objPEGPrinter) and the printer object
// (objPrinter) that every element's subPrint is handed.
//
// A job's slots are drawn apart from the page: each document is drawn once per job and size,
// with its circle, cut to the circle's box, and that drawing is placed in every slot that
// holds the document, on every sheet. Where slots lie a fraction of a pixel apart, a placed
// drawing may sit a pixel from where drawing it there would put it. The crop ticks of each
// slot are placed for that slot (a tick of the same shape is drawn once).
class JobPrintContext : public PrintContext {
public:
    JobPrintContext(printing::PegPrinter& pegPrinter, printing::PrinterObject& printer);
    ~JobPrintContext() override;

    void PrintSlot(QObject* window, const SheetButton& button) override;
    void DrawCutCircle(uint32_t colour, float left, float top, float width, float height, int16_t tick) override;
    void PrintButton(QObject* window, const FaceBox& face, float scaleX, float scaleY) override;

private:
    struct Drawn;
    struct DrawnTick;
    void placeTicks(const CutCircleStrokes& strokes, const QRect& box);
    void drawButton(QObject* window, const SheetButton& button, uint32_t colour, const CutCircleStrokes& strokes,
                    const QRect& box);

    printing::PegPrinter& pegPrinter_;
    printing::PrinterObject& printer_;
    std::vector<Drawn> drawn_;
    std::vector<DrawnTick> drawnTicks_;
};

} // namespace qly
