// Every caption of every dialog shows whole at the program's dialog font: the text of each
// label, check box, option button, command button and frame title fits the room the style
// draws it in, inside its parents and under no neighbour stacked above it. And everything in
// a frame stays within its lines, the top one of which the style draws below the title.

#include "DialogFixture.h"

#include "ProgramPaths.h"
#include "TwipLayout.h"
#include "frmAbout.h"
#include "frmError.h"
#include "frmIdea.h"
#include "frmImageLoad.h"
#include "frmImageRotate.h"
#include "frmImageScan.h"
#include "frmPrint.h"
#include "frmPrintPreview.h"
#include "frmSplash.h"
#include "frmText.h"
#include "frmText3D.h"

#include "printing/PegPrinter.h"

#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QToolButton>

#include <optional>

namespace dialogtest {
namespace {

// Where a control draws its caption and how wide the caption is.
struct CaptionPlace {
    QString text;
    QRect room;
    int width;
    Qt::Alignment alignment;
};

QStyleOptionButton buttonOption(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (const auto* push = qobject_cast<const QPushButton*>(&button); push && (push->isDefault() || push->autoDefault()))
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return option;
}

int mnemonicWidth(const QWidget& control, const QString& text)
{
    return control.fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

std::optional<CaptionPlace> labelPlace(const QLabel& label)
{
    if (label.text().isEmpty() || label.wordWrap())
        return std::nullopt;
    const int indent = label.indent() >= 0 ? label.indent()
                       : label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                                : 0;
    const int inset = label.margin() + indent;
    return CaptionPlace{label.text(), label.contentsRect().adjusted(inset, 0, -inset, 0),
                        label.fontMetrics().horizontalAdvance(label.text()), label.alignment()};
}

std::optional<CaptionPlace> buttonPlace(const QAbstractButton& button)
{
    if (button.text().isEmpty())
        return std::nullopt;
    const QStyleOptionButton option = buttonOption(button);
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    Qt::Alignment alignment = Qt::AlignCenter;
    if (qobject_cast<const QCheckBox*>(&button)) {
        contents = QStyle::SE_CheckBoxContents;
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<const QRadioButton*>(&button)) {
        contents = QStyle::SE_RadioButtonContents;
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (!qobject_cast<const QPushButton*>(&button)) {
        return std::nullopt;
    }
    return CaptionPlace{button.text(), button.style()->subElementRect(contents, &option, &button),
                        mnemonicWidth(button, button.text()), alignment};
}

std::optional<CaptionPlace> framePlace(const QGroupBox& frame)
{
    if (frame.title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.textAlignment = frame.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame);
    return CaptionPlace{frame.title(), label, mnemonicWidth(frame, frame.title()), Qt::AlignLeft | Qt::AlignVCenter};
}

std::optional<CaptionPlace> captionPlace(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return labelPlace(*label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return buttonPlace(*button);
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control))
        return framePlace(*frame);
    return std::nullopt;
}

// The part of rect (the control's coordinates) its window shows, clipped by the control and
// each of its parents, in the window's coordinates.
QRect shownPart(const QWidget& control, QRect rect)
{
    for (const QWidget* widget = &control;; widget = widget->parentWidget()) {
        rect &= widget->rect();
        if (widget->isWindow())
            return rect;
        rect.translate(widget->pos());
    }
}

// A neighbour stacked above the control that covers part of rect (the parent's coordinates).
const QWidget* coveringNeighbour(const QWidget& control, const QRect& rect)
{
    const QObjectList& siblings = control.parentWidget()->children();
    for (qsizetype i = siblings.indexOf(&control) + 1; i < siblings.size(); ++i) {
        const auto* neighbour = qobject_cast<const QWidget*>(siblings[i]);
        if (neighbour && !neighbour->isHidden() && !neighbour->isWindow() && neighbour->geometry().intersects(rect))
            return neighbour;
    }
    return nullptr;
}

// What is wrong with the control's caption, or nothing when it shows whole.
std::optional<QString> cutCaption(const QWidget& control)
{
    const std::optional<CaptionPlace> place = captionPlace(control);
    if (!place)
        return std::nullopt;
    const QRect text =
        QStyle::alignedRect(control.layoutDirection(), place->alignment, QSize(place->width, place->room.height()),
                            place->room);
    const QString name = QStringLiteral("%1 \"%2\"").arg(control.metaObject()->className(), place->text);
    const int shown = shownPart(control, text).width();
    if (shown < place->width)
        return QStringLiteral("%1 needs %2 px, shows %3").arg(name).arg(place->width).arg(shown);
    if (!qobject_cast<const QGroupBox*>(&control)) {
        if (const QWidget* neighbour = coveringNeighbour(control, text.translated(control.pos())))
            return QStringLiteral("%1 is covered by a %2").arg(name, neighbour->metaObject()->className());
    }
    return std::nullopt;
}

// A wrapping text needs the height its words take at its width.
std::optional<QString> cutWrappingText(const QWidget& control)
{
    const auto* label = qobject_cast<const QLabel*>(&control);
    if (!label || !label->wordWrap() || label->text().isEmpty())
        return std::nullopt;
    const int need = label->heightForWidth(label->width());
    if (need <= label->height())
        return std::nullopt;
    return QStringLiteral("wrapping QLabel \"%1\" needs %2 px high, has %3")
        .arg(label->text().left(30))
        .arg(need)
        .arg(label->height());
}

QStringList cutCaptions(const QWidget& dialog)
{
    QStringList cuts;
    for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        if (control->isWindow())
            continue;
        for (const std::optional<QString>& cut : {cutCaption(*control), cutWrappingText(*control)}) {
            if (cut)
                cuts << *cut;
        }
    }
    return cuts;
}

// Controls of a frame that reach above the line the style draws below its title or below
// its bottom line.
QStringList outsideFrameLines(const QWidget& dialog)
{
    QStringList outside;
    for (const QGroupBox* frame : dialog.findChildren<QGroupBox*>()) {
        const QRect inside = frame->contentsRect();
        for (const QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect box = control->geometry();
            if (box.top() < inside.top() || box.bottom() > inside.bottom())
                outside << QStringLiteral("%1 in \"%2\" spans %3 to %4, the frame's inside %5 to %6")
                             .arg(control->metaObject()->className(), frame->title())
                             .arg(box.top())
                             .arg(box.bottom())
                             .arg(inside.top())
                             .arg(inside.bottom());
        }
    }
    return outside;
}

class DialogFontTest;

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(DialogFontTest&)> open;
};

void PrintTo(const DialogCase& row, std::ostream* os)
{
    *os << row.name;
}

// The program's dialog font in force, as the program sets it before any window opens.
class DialogFontTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        QDir().mkpath(qly::ProgramPaths::workingFolder());
        savedFont_ = QApplication::font();
        QApplication::setFont(qly::dialogFont());
    }

    void TearDown() override
    {
        QApplication::setFont(savedFont_);
        DialogTest::TearDown();
    }

public:
    qly::Element* newElement(qly::ElementKind kind) { return load(kind); }
    qly::Element* newPicture() { return picture(false); }

    RecordingParent parent{window};

private:
    QFont savedFont_;
};

class CaptionFitTest : public DialogFontTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    // Opens the row's dialog, shows it as exec() does and gives what check finds on it.
    QStringList findOnShownDialog(QStringList (*check)(const QWidget&))
    {
        const std::unique_ptr<QDialog> dialog = GetParam().open(*this);
        showModal(*dialog);
        const QStringList found = check(*dialog);
        // Hidden, not closed: the error dialog's close would end the program.
        dialog->hide();
        settle();
        return found;
    }
};

template <typename Dialog>
std::unique_ptr<QDialog> pictureDialog(DialogFontTest& test)
{
    auto dialog = std::make_unique<Dialog>();
    dialog->objImage = test.newElement(qly::kPicture);
    dialog->frmParentForm = &test.parent;
    return dialog;
}

const DialogCase kDialogs[] = {
    // Both tabs: the art tab's panel is walked too, though hidden behind the standard one.
    {"TextProperties",
     [](DialogFontTest& test) -> std::unique_ptr<QDialog> {
         return std::make_unique<qly::frmText>(test.newElement(qly::kText), test.newElement(qly::kArtText),
                                               &test.parent, true);
     }},
    {"TextEffects3D",
     [](DialogFontTest& test) -> std::unique_ptr<QDialog> {
         return std::make_unique<qly::frmText3D>(test.newElement(qly::kText), nullptr);
     }},
    {"PickAShape",
     [](DialogFontTest& test) -> std::unique_ptr<QDialog> {
         auto dialog = std::make_unique<qly::frmShape>();
         dialog->objShape = test.newElement(qly::kShape);
         dialog->frmParentForm = &test.parent;
         return dialog;
     }},
    {"RotateImage",
     [](DialogFontTest& test) -> std::unique_ptr<QDialog> {
         return std::make_unique<qly::frmImageRotate>(test.newPicture());
     }},
    {"SelectAnImage", pictureDialog<qly::frmImageLoad>},
    {"ScanImage", pictureDialog<qly::frmImageScan>},
    {"Print",
     [](DialogFontTest&) -> std::unique_ptr<QDialog> {
         return std::make_unique<qly::frmPrint>(
             nullptr, std::make_unique<printing::PegPrinter>(QStringList{QStringLiteral("Alpha")}, nullptr));
     }},
    {"PrintPreview", [](DialogFontTest&) -> std::unique_ptr<QDialog> { return std::make_unique<qly::frmPrintPreview>(); }},
    {"About", [](DialogFontTest&) -> std::unique_ptr<QDialog> { return std::make_unique<qly::frmAbout>(); }},
    {"Error",
     [](DialogFontTest&) -> std::unique_ptr<QDialog> {
         auto dialog = std::make_unique<qly::frmError>();
         dialog->Form_Load({-5, QStringLiteral("Invalid procedure call"), QStringLiteral("frmButton"),
                            QStringLiteral("Handle_KeyDown"), 30});
         return dialog;
     }},
    {"TipOfTheDay", [](DialogFontTest&) -> std::unique_ptr<QDialog> { return std::make_unique<qly::frmIdea>(); }},
    {"Splash", [](DialogFontTest&) -> std::unique_ptr<QDialog> { return std::make_unique<qly::frmSplash>(); }},
};

TEST(DialogFont, IsTheInstalledFaceTheLayoutsWereMeasuredFor)
{
    EXPECT_EQ(QFontInfo(qly::dialogFont()).family(), qly::kDialogFontFamily);
}

// "Background Color" and "Gradient Color 1" need more than the design's caption column: the
// whole column widens, so the colour buttons of both frames still line up.
TEST_F(DialogFontTest, SwatchCaptionsWidenTheirColumnAndItsButtonsLineUp)
{
    qly::frmText dialog(newElement(qly::kText), newElement(qly::kArtText), &parent, true);
    const int left = dialog.swatches[0].cmdColor->x();
    for (const qly::Swatch& swatch : dialog.swatches) {
        EXPECT_EQ(swatch.cmdColor->x(), left) << swatch.lblColorDesc->text().toStdString();
        EXPECT_EQ(swatch.lblColor->x() - swatch.cmdColor->x(), dialog.swatches[0].lblColor->x() - left);
        EXPECT_LT(swatch.lblColorDesc->geometry().right(), swatch.cmdColor->x());
    }
    EXPECT_GT(left, toolkit::Screen::twipsToPixelsX(120 + 1125));
}

TEST_P(CaptionFitTest, EveryCaptionShowsWhole)
{
    const QStringList cuts = findOnShownDialog(cutCaptions);
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join(QLatin1Char('\n')).toStdString();
}

TEST_P(CaptionFitTest, EverythingInAFrameStaysInsideItsLines)
{
    const QStringList outside = findOnShownDialog(outsideFrameLines);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CaptionFitTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dialogtest
