// The library's entry points: registration, class factories, its version and its public types.
#include "LibraryIdentity.h"
#include "picture/lumImage.h"
#include "shape/lumShape.h"
#include "text/TextProperties.h"
#include "text/lumText.h"

#include <array>

// Offers the three controls under the Lumetra type library. Each entry ties a control class to the
// identity constant declared beside that control, so a further control needs both its own constant
// and an entry here. The Curvix identity stands in the same header, and naming it here instead
// would present these controls as part of the other library. The line sits outside any namespace,
// which is why the names are written with their full qualifiers. The enumerations and the record
// are not part of this list; they are handed over separately at the end.
QLY_OBJECT_SERVER(frame::kLumetraTypeLibrary,
                  objects::serverClass<lumpack::lumImage>(lumpack::kLumImageIdentity),
                  objects::serverClass<lumpack::lumText>(lumpack::kLumTextIdentity),
                  objects::serverClass<lumpack::lumShape>(lumpack::kLumShapeIdentity))

namespace {

// The border style is declared here too, as Curvix declares it, though only Curvix's
// control uses it.
const std::array<objects::PublicType, 7> kLumetraTypes{
    objects::PublicType{objects::PublicType::Enumeration, "lumBorderStyleType", "{10EAA2E3-FAC3-4A17-BBF6-4A9B1843CD4A}",
                        {{"lumBorderNone", 0}, {"lumBorderFixedSingle", 1}},
                        {}},
    objects::PublicType{objects::PublicType::Enumeration, "lumAlignmentType", nullptr,
                        {{"lumAlignLeft", lumpack::lumAlignLeft},
                         {"lumAlignCenter", lumpack::lumAlignCenter},
                         {"lumAlignRight", lumpack::lumAlignRight}},
                        {}},
    objects::PublicType{objects::PublicType::Enumeration, "lumFillType", nullptr,
                        {{"lumFillSolid", lumpack::lumFillSolid},
                         {"lumFillGradient", lumpack::lumFillGradient},
                         {"lumFillTransparent", lumpack::lumFillTransparent},
                         {"lumFilltranslucent", lumpack::lumFilltranslucent},
                         {"lumFillGradientTranslucent", lumpack::lumFillGradientTranslucent}},
                        {}},
    objects::PublicType{objects::PublicType::Enumeration, "lum3DType", nullptr,
                        {{"lum3DNone", lumpack::lum3DNone},
                         {"lum3DRaisedLight", lumpack::lum3DRaisedLight},
                         {"lum3DRaisedHeavy", lumpack::lum3DRaisedHeavy},
                         {"lum3DInsetLight", lumpack::lum3DInsetLight},
                         {"lum3DInsetHeavy", lumpack::lum3DInsetHeavy},
                         {"lum3DDropShadow", lumpack::lum3DDropShadow},
                         {"lum3DBlockShadow", lumpack::lum3DBlockShadow},
                         {"lum3DOutlineShadow", lumpack::lum3DOutlineShadow},
                         {"lum3DOutlineDrop", lumpack::lum3DOutlineDrop}},
                        {}},
    objects::PublicType{objects::PublicType::Enumeration, "lumGradientType", nullptr,
                        {{"lumGradientLefttoRight", lumpack::lumGradientLefttoRight},
                         {"lumGradientRightToLeft", lumpack::lumGradientRightToLeft},
                         {"lumGradientTopToBottom", lumpack::lumGradientTopToBottom},
                         {"lumGradientBottomToTop", lumpack::lumGradientBottomToTop},
                         {"lumGradientOutsideToCenter", lumpack::lumGradientOutsideToCenter},
                         {"lumGradientCenterToOutside", lumpack::lumGradientCenterToOutside},
                         {"lumGradientTopLeftToBottomRight", lumpack::lumGradientTopLeftToBottomRight},
                         {"lumGradientBottomRightToTopLeft", lumpack::lumGradientBottomRightToTopLeft},
                         {"lumGradientTopRightToBottomLeft", lumpack::lumGradientTopRightToBottomLeft},
                         {"lumGradientBottomLeftToTopRight", lumpack::lumGradientBottomLeftToTopRight},
                         {"lumGradientTopLeftBottomRightToCenter", lumpack::lumGradientTopLeftBottomRightToCenter},
                         {"lumGradientCenterToTopLeftBottomRight", lumpack::lumGradientCenterToTopLeftBottomRight},
                         {"lumGradientTopRightBottomLeftToCenter", lumpack::lumGradientTopRightBottomLeftToCenter},
                         {"lumGradientCenterToTopRightBottomLeft", lumpack::lumGradientCenterToTopRightBottomLeft},
                         {"lumGradientEllipseFromCenter", lumpack::lumGradientEllipseFromCenter},
                         {"lumGradientEllipseToCenter", lumpack::lumGradientEllipseToCenter},
                         {"lumGradientLeftRightToCenter", lumpack::lumGradientLeftRightToCenter},
                         {"lumGradientCenterToLeftRight", lumpack::lumGradientCenterToLeftRight},
                         {"lumGradientTopBottomToCenter", lumpack::lumGradientTopBottomToCenter},
                         {"lumGradientCenterToTopBottom", lumpack::lumGradientCenterToTopBottom}},
                        {}},
    objects::PublicType{objects::PublicType::Enumeration, "lumShapeType", nullptr,
                        {{"lumShapeRectangle", lumpack::lumShapeRectangle},
                         {"lumShapeSquare", lumpack::lumShapeSquare},
                         {"lumShapeOval", lumpack::lumShapeOval},
                         {"lumShapeCircle", lumpack::lumShapeCircle},
                         {"lumShapeRoundedRectangle", lumpack::lumShapeRoundedRectangle},
                         {"lumShapeRoundedSquare", lumpack::lumShapeRoundedSquare},
                         {"lumShapeOctagon", lumpack::lumShapeOctagon},
                         {"lumShapeStar", lumpack::lumShapeStar},
                         {"lumShapeTriangleEquilateral", lumpack::lumShapeTriangleEquilateral},
                         {"lumShapeTriangleRight", lumpack::lumShapeTriangleRight},
                         {"lumShapeTriangleLeft", lumpack::lumShapeTriangleLeft},
                         {"lumShapeTriangleUp", lumpack::lumShapeTriangleUp},
                         {"lumShapeTriangleDown", lumpack::lumShapeTriangleDown},
                         {"lumShapeDiamond", lumpack::lumShapeDiamond},
                         {"lumShapePentagon", lumpack::lumShapePentagon},
                         {"lumShapeHexagon", lumpack::lumShapeHexagon}},
                        {}},
    objects::PublicType{objects::PublicType::Record, "lumTwipsPerPixelType", nullptr, {}, {{"x", "Single"}, {"y", "Single"}}},
};

} // namespace

// Hands over the table above, which has internal linkage and so can be named only from here. Its
// size is fixed at seven, six enumerations and one record, so an added type needs the count raised
// or the build stops. Enumerations fill the list of named values and leave the field list empty;
// the record does the reverse. Apart from the border style's literal 0 and 1, the values come from
// the lumpack enumerators, so a changed number carries through by itself. The published names are
// plain strings: renaming an enumerator leaves them as they are, and a new enumerator stays
// unpublished until it is listed.
QLY_PUBLIC_TYPES(kLumetraTypes)
