#pragma once

#include "SheetGeometry.h"

#include <QObject>

#include <cstdint>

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
    // The ticks, then the filled circle in colour (an RGB value), leaving the circle's
    // clip selected for the elements printed next. Twips from the printable corner.
    virtual void DrawCutCircle(uint32_t colour, float left, float top, float width, float height, int16_t tick) = 0;
    // The document window's own PrintButton, reached by name.
    virtual void PrintButton(QObject* window, const FaceBox& face, float scaleX, float scaleY) = 0;
};

// The context of a print job: the printing control (objPEGPrinter) and the printer object
// (objPrinter) that every element's subPrint is handed.
class JobPrintContext : public PrintContext {
public:
    JobPrintContext(printing::PegPrinter& pegPrinter, printing::PrinterObject& printer);

    void DrawCutCircle(uint32_t colour, float left, float top, float width, float height, int16_t tick) override;
    void PrintButton(QObject* window, const FaceBox& face, float scaleX, float scaleY) override;

private:
    printing::PegPrinter& pegPrinter_;
    printing::PrinterObject& printer_;
};

} // namespace qly
