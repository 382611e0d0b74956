/*
 * Shows a captured document window in a fixed-size dialog with two guide circles about its centre.
 * The constructor builds the picture box and the OK button, then Form_Load fixes the size and
 * position. SetPicture captures a widget and hands the image to the box, which keeps it, takes its
 * size and asks for a repaint. The circles are measured in twips and the capture in pixels, so the
 * two meet only when the box paints.
 */
#include "frmPrintPreview.h"

#include "TwipLayout.h"
#include "WindowCapture.h"

#include "toolkit/Screen.h"

#include <QPainter>
#include <QPushButton>

namespace qly {

namespace {

// Radii in twips: the visible face of a 2.25-inch button and the document's cut circle.
constexpr double kFaceRadius = 3240 / 2.0;
constexpr double kCutRadius = 3960 / 2.0;
constexpr int kLineWidth = 4;

void drawCircle(QPainter& painter, QPointF centre, double radiusTwips, const QColor& colour)
{
    using toolkit::Screen;
    painter.setPen(QPen(colour, kLineWidth));
    // The radii are converted per axis. At 15 twips per pixel the face radius of 1620 gives 108
    // pixels and the cut radius of 1980 gives 132.
    painter.drawEllipse(centre, radiusTwips / Screen::TwipsPerPixelX(), radiusTwips / Screen::TwipsPerPixelY());
}

} // namespace

PreviewBox::PreviewBox(QWidget* parent) : QWidget(parent)
{
    // Qt fills the box with the palette's Window colour before paintEvent only when this is set;
    // the white below depends on it.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void PreviewBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    // The box takes its picture's size.
    if (!picture_.isNull())
        resize(picture_.size());
    // A null picture leaves the box at its former size, but the repaint still removes the old
    // image and shows the circles on white.
    update();
}

void PreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!picture_.isNull())
        painter.drawImage(0, 0, picture_);
    const QPointF centre(width() / 2.0, height() / 2.0);
    painter.setBrush(Qt::NoBrush);
    drawCircle(painter, centre, kFaceRadius, Qt::red);
    drawCircle(painter, centre, kCutRadius, Qt::green);
}

frmPrintPreview::frmPrintPreview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    picPreview = new PreviewBox(this);
    placeInTwips(picPreview, 240, 240, 4800, 4800);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    placeInTwips(cmdOK, 3960, 5160, 1095, 375);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    fitFixedLayout(this);
    Form_Load();
}

void frmPrintPreview::Form_Load()
{
    using toolkit::Screen;
    setFixedSize(Screen::twipsToPixelsX(5235), Screen::twipsToPixelsY(5640));
    centreOnScreen(this);
}

void frmPrintPreview::SetPicture(QWidget* documentClient)
{
    picPreview->setPicture(CaptureWindow(documentClient));
}

} // namespace qly
