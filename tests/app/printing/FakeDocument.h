#pragma once

// A stand-in for a document window on a sheet: it answers BackgroundColor and records every
// PrintButton call with its arguments in the order they arrive.

#include "PrintContext.h"

#include <QList>
#include <QObject>

#include <cstdint>

namespace apptest {

struct PrintButtonCall {
    int32_t height, left, top, width;
    QObject* pegPrinter;
    QObject* printer;
    float scaleX, scaleY;
};

class FakeDocument : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint32 BackgroundColor READ BackgroundColor)

public:
    explicit FakeDocument(uint32_t colour = 0x0000FF) : colour_(colour) {}
    qint32 BackgroundColor() const { return qint32(colour_); }
    Q_INVOKABLE void PrintButton(qint32 lngPrinterHeight, qint32 lngPrinterLeft, qint32 lngPrinterTop,
                                 qint32 lngPrinterWidth, QObject* objPEGPrinter, QObject* objPrinter,
                                 float sngScalingFactorX, float sngScalingFactorY)
    {
        calls.append({lngPrinterHeight, lngPrinterLeft, lngPrinterTop, lngPrinterWidth, objPEGPrinter, objPrinter,
                      sngScalingFactorX, sngScalingFactorY});
    }

    QList<PrintButtonCall> calls;

private:
    uint32_t colour_;
};

// Records what a sheet asks of its printing context.
class RecordingContext : public qly::PrintContext {
public:
    struct Circle {
        uint32_t colour;
        float left, top, width, height;
        int16_t tick;
    };
    struct Button {
        QObject* window;
        qly::FaceBox face;
        float scaleX, scaleY;
    };

    void DrawCutCircle(uint32_t colour, float left, float top, float width, float height, int16_t tick) override
    {
        circles.append({colour, left, top, width, height, tick});
    }
    void PrintButton(QObject* window, const qly::FaceBox& face, float scaleX, float scaleY) override
    {
        buttons.append({window, face, scaleX, scaleY});
    }

    QList<Circle> circles;
    QList<Button> buttons;
};

} // namespace apptest
