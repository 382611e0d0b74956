/*
 * Turns a text element's 3D style into marks and draws them on a screen device context or a
 * printed page. effectCalls picks the effects and colours, then ScreenDrawEffect or
 * PrinterDrawEffect looks the effect up in a table and draws one mark per offset, in table order.
 * A mark is the moved text's region less the text's own, taken from the caller's TextRegions or
 * laid out afresh. On screen that region is filled directly; on paper it becomes the clip for a
 * box. The drawing runs through frame::guarded under a procedure name, with numbered steps.
 */
#include "TextEffects.h"

#include <span>

#include "ErrorRecord.h"
#include "LumpackLibrary.h"
#include "TextRegions.h"
#include "drawing/modFX.h"
#include "printing/PegPrinter.h"
#include "printing/PrinterObject.h"
#include "runtime/VbNumber.h"

namespace lumpack::textfx {

namespace {

constexpr const char* kSource = "lumText";

// The sign gives the side: movedBox adds the offset to all four sides, so -30 takes a box at Left
// 100, Top 200 to 70, 170 and +30 takes it to 130, 230.
constexpr int16_t kRaisedOffsets[] = {-30};
constexpr int16_t kInsetOffsets[] = {30};
constexpr int16_t kDropOffsets[] = {kLongestMove};
// The steps of 15 twips, one pixel at 96 dpi, make the copies overlap into a solid block.
// TextPrinter sizes its scan margin from kLongestMove, so a longer offset could fall outside that
// margin and need a layout of its own.
constexpr int16_t kShadowOffsets[] = {15, 30, 45, 60, kLongestMove};

struct EffectDefinition {
    const char* screenName;
    const char* printerName;
    std::span<const int16_t> offsets;
};

const EffectDefinition& definition(Effect effect)
{
    // Indexed by the value of Effect, so the rows must stay in the enum's order. Static, because
    // callers keep a reference to a row.
    static const EffectDefinition definitions[] = {
        {"ScreenDrawRaisedLight", "PrinterDrawRaisedLight", kRaisedOffsets},
        {"ScreenDrawInsetLight", "PrinterDrawInsetLight", kInsetOffsets},
        {"ScreenDrawDrop", "PrinterDrawDrop", kDropOffsets},
        {"ScreenDrawShadow", "PrinterDrawShadow", kShadowOffsets},
    };
    return definitions[static_cast<int>(effect)];
}

template <typename Body>
decltype(auto) procedure(const char* name, Body&& body)
{
    return frame::guarded(errorRecord(), name, kSource, std::forward<Body>(body));
}

// The sides are moved in the order top, bottom, left, right, each a checked 32-bit sum.
RECT movedBox(const RECT& rect, int16_t offset)
{
    RECT box = rect;
    box.Top = vb::add32(rect.Top, offset);
    box.Bottom = vb::add32(rect.Bottom, offset);
    box.Left = vb::add32(rect.Left, offset);
    box.Right = vb::add32(rect.Right, offset);
    return box;
}

std::optional<gdi::Region> textRegion(gdi::Dc& dc, const TextProperties& element, bool noPath, const RECT& box,
                                      const lumTwipsPerPixelType& tpp)
{
    // The layout must come first: for path text it leaves the letters as the path that
    // pathToRegion then converts.
    modFX::PrintText(dc, noPath, element.Text, box, element.Alignment, tpp);
    return dc.pathToRegion();
}

// The copy less the text; a missing region leaves the other unchanged, as a failed combine
// does.
std::optional<gdi::Region> markRegion(std::optional<gdi::Region> copy, const std::optional<gdi::Region>& text)
{
    // The order of the operands matters: the copy comes first, so what stays is the copy outside
    // the letters. Swapped, it would be the part of the letters the copy leaves bare.
    if (copy && text)
        copy = gdi::Region::combine(*copy, *text, gdi::CombineMode::Diff);
    return copy;
}

} // namespace

std::vector<EffectCall> effectCalls(const TextProperties& e)
{
    // Both heavy styles draw the -30 mark first and the +30 mark second, so the second colour wins
    // where they meet. They differ only in which side gets Fore3DColor1: the -30 side when raised,
    // the +30 side when inset.
    switch (e.Fore3DStyle) {
    case lum3DRaisedLight: return {{Effect::Raised, e.Fore3DColor1}};
    case lum3DRaisedHeavy: return {{Effect::Raised, e.Fore3DColor1}, {Effect::Inset, e.Fore3DColor2}};
    case lum3DInsetLight: return {{Effect::Inset, e.Fore3DColor2}};
    case lum3DInsetHeavy: return {{Effect::Raised, e.Fore3DColor2}, {Effect::Inset, e.Fore3DColor1}};
    // The outline styles get the same marks as their plain shadows; the stroke is a separate step,
    // taken when hasOutline says so.
    case lum3DDropShadow:
    case lum3DOutlineDrop: return {{Effect::Drop, e.ForeShadowColor}};
    case lum3DBlockShadow:
    case lum3DOutlineShadow: return {{Effect::Shadow, e.ForeShadowColor}};
    default: return {};
    }
}

bool hasOutline(int32_t style)
{
    return style == lum3DOutlineShadow || style == lum3DOutlineDrop;
}

// Relies on the lum3DType values running without a gap from 0 to 8; -1 and 9 are unknown.
bool isKnownStyle(int32_t style)
{
    return style >= lum3DNone && style <= lum3DOutlineDrop;
}

namespace {

// The text and the copy moved by offset as regions: made once for all the marks of the
// caller's drawing, or laid out for this mark alone when there is no path to make them from.
struct MarkRegions {
    std::optional<gdi::Region> text;
    std::optional<gdi::Region> copy;
};

MarkRegions markRegions(gdi::Dc& dc, TextRegions* shared, const TextProperties& element, bool noPath,
                        const RECT& rect, const RECT& moved, const lumTwipsPerPixelType& tpp)
{
    // The braces evaluate from left to right, so the text's path has become a region before the
    // copy's layout starts on the same device context.
    if (noPath || !shared)
        return {textRegion(dc, element, noPath, rect, tpp), textRegion(dc, element, noPath, moved, tpp)};
    // The shared object answers from its own element and box, not from element and rect here, so
    // it must have been built for the same ones. The text call makes the scan that the copy call
    // can then shift.
    std::optional<gdi::Region> text = shared->text(dc);
    return {std::move(text), shared->copy(dc, moved)};
}

// A mark lies inside the moved text's region, which the moved text's fill covers (the fill
// rasterises the same outline, and with the wider winding rule): filling the mark itself
// paints the same pixels as filling the moved text through the mark, without a third layout.
void screenMark(gdi::Dc& hDC, const TextProperties& element, bool noPath, const RECT& rect, int16_t offset,
                gdi::Color colour, const lumTwipsPerPixelType& tpp, TextRegions* shared)
{
    procedure("ScreenDrawTextOffset", [&](frame::Step& step) {
        step(2);
        const RECT moved = movedBox(rect, offset);
        step(3);
        MarkRegions regions = markRegions(hDC, shared, element, noPath, rect, moved, tpp);
        const std::optional<gdi::Region> mark = markRegion(std::move(regions.copy), regions.text);
        step(4);
        if (!noPath && mark) {
            // The region already has the mark's shape; a clip left on the device context would
            // only cut pieces from it.
            hDC.selectClipRegion(std::nullopt);
            hDC.fillRegion(*mark, colour);
            return;
        }
        // Reached by text drawn without a path, and by path text that gave no region.
        hDC.selectClipRegion(mark);
        step(5);
        modFX::PrintText(hDC, noPath, element.Text, moved, element.Alignment, tpp);
        step(6);
        // False fills the path; the outline in TextPrinter passes true to stroke it.
        modFX::PathToDC(hDC, false, colour);
        step(7);
        hDC.selectClipRegion(std::nullopt);
    });
}

void printerMark(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter,
                 const TextProperties& element, bool noPath, const RECT& rect, int16_t offset, gdi::Color colour,
                 const lumTwipsPerPixelType& tpp, TextRegions* shared)
{
    procedure("PrinterDrawTextOffset", [&](frame::Step& step) {
        step(2);
        const RECT moved = movedBox(rect, offset);
        step(3);
        // The paths are built on the printer object, while the clip and the box below go to the
        // printing control's page. This works because the regions are in the page's pixels.
        MarkRegions regions = markRegions(objPrinter.hdc(), shared, element, noPath, rect, moved, tpp);
        const std::optional<gdi::Region> mark = markRegion(std::move(regions.copy), regions.text);
        step(4);
        objPEGPrinter.hdc().selectClipRegion(mark);
        step(5);
        // Without a region the box would flood the page: a text without glyphs marks nothing.
        if (mark) {
            // The box only has to cover the mark, since the clip gives the shape. With rect.Right
            // at 3000 and an offset of 75, moved.Right is 3075 and the box runs to 6150.
            const int32_t right = vb::mul32(2, moved.Right);
            const int32_t bottom = vb::mul32(2, moved.Bottom);
            objPEGPrinter.DrawLine(moved.Left, moved.Top, right, bottom, colour, true, true);
        }
        step(6);
        objPEGPrinter.hdc().selectClipRegion(std::nullopt);
    });
}

} // namespace

void ScreenDrawTextOffset(gdi::Dc& hDC, const TextProperties& element, bool noPath, const RECT& rect,
                          int16_t offset, gdi::Color colour, const lumTwipsPerPixelType& tpp)
{
    // With no shared regions, this mark lays the text out twice, once in rect and once in the
    // moved box.
    screenMark(hDC, element, noPath, rect, offset, colour, tpp, nullptr);
}

void PrinterDrawTextOffset(printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter,
                           const TextProperties& element, bool noPath, const RECT& rect, int16_t offset,
                           gdi::Color colour, const lumTwipsPerPixelType& tpp)
{
    printerMark(objPEGPrinter, objPrinter, element, noPath, rect, offset, colour, tpp, nullptr);
}

void ScreenDrawEffect(Effect effect, gdi::Dc& hDC, const TextProperties& element, bool noPath, const RECT& rect,
                      gdi::Color colour, const lumTwipsPerPixelType& tpp, TextRegions& regions)
{
    const EffectDefinition& d = definition(effect);
    procedure(d.screenName, [&](frame::Step& step) {
        // Counts the marks, so the step number tells which one was being drawn: 1 to 5 for the
        // shadow, 1 for the other effects.
        int32_t line = 1;
        for (int16_t offset : d.offsets) {
            step(line++);
            screenMark(hDC, element, noPath, rect, offset, colour, tpp, &regions);
        }
    });
}

// The regions are scanned on the printer object's device context. TextPrinter passes the object it
// also uses for its fills, so the marks can reuse that scan.
void PrinterDrawEffect(Effect effect, printing::PegPrinter& objPEGPrinter, printing::PrinterObject& objPrinter,
                       const TextProperties& element, bool noPath, const RECT& rect, gdi::Color colour,
                       const lumTwipsPerPixelType& tpp, TextRegions& regions)
{
    const EffectDefinition& d = definition(effect);
    procedure(d.printerName, [&](frame::Step& step) {
        int32_t line = 1;
        for (int16_t offset : d.offsets) {
            step(line++);
            printerMark(objPEGPrinter, objPrinter, element, noPath, rect, offset, colour, tpp, &regions);
        }
    });
}

} // namespace lumpack::textfx
