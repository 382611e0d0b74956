#include <gtest/gtest.h>

#include <QBitmap>
#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QRegion>
#include <QWidget>

#include "drawing/modFX.h"
#include "objects/Dispatch.h"
#include "shape/lumShape.h"

namespace lumpack {
namespace {

constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kRed = 0xFFFF0000;
constexpr uint32_t kRedOle = 0x000000FF;

// A green face of 200 x 200 pixels holding one shape element of 100 x 100 pixels at (20, 30).
class ShapeOnFace : public ::testing::Test {
protected:
    void SetUp() override
    {
        face.resize(200, 200);
        QPalette palette = face.palette();
        palette.setColor(QPalette::Window, QColor(kGreen));
        face.setPalette(palette);
        face.setAutoFillBackground(true);
        shape = new lumShape(&face);
        shape->Move(300, 450, 1500, 1500);
        face.show();
    }

    QRgb faceAt(int x, int y) { return face.grab().toImage().pixel(x, y); }
    bool hits(int x, int y) { return face.childAt(x, y) == shape; }

    // The pixels of the element's own shape, drawn on their own.
    QRegion shapePixels() const
    {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        gdi::Dc dc(&image);
        modFX::DrawShapeToDC(dc, RECT{0, 0, 1499, 1499}, shape->Shape(), lumTwipsPerPixelType{15, 15}, 0);
        return QRegion(QBitmap::fromImage(image.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskOutColor)));
    }

    QWidget face;
    lumShape* shape = nullptr;
};

TEST_F(ShapeOnFace, FreshControlShowsARedCircle)
{
    EXPECT_EQ(shape->Shape(), lumShapeCircle);
    EXPECT_EQ(shape->ForeFillStyle(), lumFillSolid);
    shape->Refresh();
    EXPECT_EQ(faceAt(70, 80), kRed);
    EXPECT_TRUE(hits(70, 80));
    EXPECT_EQ(faceAt(22, 32), kGreen) << "outside the circle the face shows";
    EXPECT_FALSE(hits(22, 32));
}

// The host sets every member by name or identifier; the defaults are the shape's design.
TEST_F(ShapeOnFace, MembersByNameAndIdentifier)
{
    EXPECT_EQ(objects::get(shape, "foregradientcolor1").toUInt(), 0x00FFFFFFu);
    EXPECT_EQ(objects::get(shape, "ForeGradientColor2").toUInt(), 0x00FF0000u);
    EXPECT_EQ(objects::get(shape, "ForeGradientStyle").toInt(), lumGradientBottomToTop);
    EXPECT_EQ(objects::get(shape, "ForeColor").toUInt(), kRedOle);
    EXPECT_EQ(objects::get(shape, "BorderWidth").toInt(), 1);
    EXPECT_TRUE(objects::get(shape, "Enabled").toBool());
    objects::let(shape, 0x6803000A, int(lumFilltranslucent));
    EXPECT_EQ(shape->ForeFillStyle(), lumFilltranslucent);
    objects::let(shape, "shape", int(lumShapeHexagon));
    EXPECT_EQ(objects::get(shape, 0x68030010).toInt(), lumShapeHexagon);
}

class MaskPerFillStyle : public ShapeOnFace, public ::testing::WithParamInterface<int32_t> {};

// Whatever is painted on the surface, the element shows and catches input exactly on its
// shape's pixels.
TEST_P(MaskPerFillStyle, VisiblePixelsAreTheShapes)
{
    shape->setShape(lumShapeStar);
    shape->setForeFillStyle(GetParam());
    shape->Refresh();
    const QRegion visible = shape->visibleArea();
    EXPECT_TRUE(visible.xored(shapePixels()).isEmpty());
    EXPECT_TRUE(hits(70, 80));
}

INSTANTIATE_TEST_SUITE_P(FillStyles, MaskPerFillStyle,
                         ::testing::Values(lumFillSolid, lumFillGradient, lumFilltranslucent,
                                           lumFillGradientTranslucent));

TEST_F(ShapeOnFace, MaskKeyColouredFillStillShows)
{
    shape->setForeColor(0x00F0F0F0);
    shape->Refresh();
    EXPECT_EQ(faceAt(70, 80), qRgb(240, 240, 240));
    EXPECT_TRUE(hits(70, 80));
}

TEST_F(ShapeOnFace, TransparentShowsAndCatchesNothing)
{
    for (int32_t fill : {int32_t(lumFillTransparent), 5}) {
        shape->Refresh();
        shape->setForeFillStyle(fill);
        shape->Refresh();
        EXPECT_TRUE(shape->visibleArea().isEmpty()) << fill;
        EXPECT_EQ(faceAt(70, 80), kGreen) << fill;
        EXPECT_FALSE(hits(70, 80)) << fill;
        EXPECT_EQ(shape->hdc(), shape->hDC().handle());
    }
}

TEST_F(ShapeOnFace, NothingChangesUntilRefresh)
{
    shape->Refresh();
    shape->setShape(lumShapeRectangle);
    shape->setBorderWidth(5);
    EXPECT_EQ(faceAt(22, 32), kGreen);
    shape->Refresh();
    EXPECT_EQ(faceAt(22, 32), kRed);
    EXPECT_EQ(faceAt(21, 31), kRed) << "no outline for any border width";
}

// Inside the shape the face shows through, crossed by the lines x - y = a multiple of 30
// twips (every second pixel diagonal here).
TEST_F(ShapeOnFace, TranslucentShowsTheFaceBehindCrossedByDiagonals)
{
    shape->setShape(lumShapeRectangle);
    shape->setForeFillStyle(lumFilltranslucent);
    shape->Refresh();
    const QImage seen = face.grab().toImage();
    int wrong = 0;
    for (int y = 35; y < 120; ++y)
        for (int x = 25; x < 110; ++x)
            wrong += seen.pixel(x, y) != (((x - 20) - (y - 30)) % 2 == 0 ? kRed : kGreen);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(shape->isVisible());
    EXPECT_FALSE(shape->hDC().clipRegion()) << "the shape's clip is released";
}

// Nothing queued may run in the middle of a paint: the element could be deleted under it.
TEST_F(ShapeOnFace, TranslucentPaintRunsNoQueuedEvents)
{
    struct Probe : QObject {
        bool ran = false;
        bool event(QEvent* e) override
        {
            ran = ran || e->type() == QEvent::User;
            return QObject::event(e);
        }
    } probe;
    QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
    shape->setForeFillStyle(lumFilltranslucent);
    shape->Refresh();
    EXPECT_FALSE(probe.ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(probe.ran);
}

TEST_F(ShapeOnFace, AHiddenElementStaysHidden)
{
    shape->setVisible(false);
    shape->setForeFillStyle(lumFilltranslucent);
    shape->Refresh();
    EXPECT_FALSE(shape->Visible());
}

// A failure inside a drawing module is recorded under the module's procedure and reaches the
// host through the paint.
TEST_F(ShapeOnFace, ModuleFailureReachesTheHostThroughPaint)
{
    shape->ErrClear();
    shape->Move(300, 450, 1, 1);
    shape->setForeFillStyle(lumFillGradient);
    shape->setForeGradientStyle(lumGradientOutsideToCenter);
    try {
        shape->Refresh();
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 11);
        EXPECT_EQ(e.source(), "modGradient");
    }
    EXPECT_EQ(shape->ErrFunction(), "ApplyGradient");
    EXPECT_NE(shape->ErrLineNumber(), 0);
    shape->ErrClear();
    EXPECT_EQ(shape->ErrLineNumber(), 0);
}

} // namespace
} // namespace lumpack
