// The library's entry points: registration, class factories, its version and its public types.
#include "GuideCurves.h"
#include "LibraryIdentity.h"
#include "lumCurvix.h"

#include <array>

// Ties the type library's identity to the one class served here, lumCurvix, and to that class's
// own identity.
QLY_OBJECT_SERVER(frame::kCurvixTypeLibrary, objects::serverClass<curvix::lumCurvix>(curvix::kLumCurvixIdentity))

namespace {

// The values come from the curvix enumerators instead of literals, so the number a client passes
// is the one the code switches on: vbShapeArchUp is 13 in both. Shapes 16 to 19 are listed too,
// although buildGuides gives them empty guides. The array size is fixed at 2, so a further type
// needs it raised. Compiled clients keep the ids and numbers they were built with, so changing
// either breaks them.
const std::array<objects::PublicType, 2> kCurvixTypes{
    objects::PublicType{objects::PublicType::Enumeration, "lumBorderStyleType", "{C92041CC-EC3E-460C-A06A-EA00C6013D13}",
                        {{"lumBorderNone", curvix::lumBorderNone}, {"lumBorderFixedSingle", curvix::lumBorderFixedSingle}},
                        {}},
    objects::PublicType{objects::PublicType::Enumeration, "vbShape", "{B3D60F26-1B69-414B-A5EB-D02D63CD4165}",
                        {{"vbShapeRegular", curvix::vbShapeRegular},
                         {"vbShapePennantRight", curvix::vbShapePennantRight},
                         {"vbShapePennantLeft", curvix::vbShapePennantLeft},
                         {"vbShapePennantUp", curvix::vbShapePennantUp},
                         {"vbShapePennantDown", curvix::vbShapePennantDown},
                         {"vbShapeFlagRight", curvix::vbShapeFlagRight},
                         {"vbShapeFlagLeft", curvix::vbShapeFlagLeft},
                         {"vbShapeFlagUp", curvix::vbShapeFlagUp},
                         {"vbShapeFlagDown", curvix::vbShapeFlagDown},
                         {"vbShapeConvexUp", curvix::vbShapeConvexUp},
                         {"vbShapeConvexDown", curvix::vbShapeConvexDown},
                         {"vbShapeArchDown", curvix::vbShapeArchDown},
                         {"vbShapeArchUp", curvix::vbShapeArchUp},
                         {"vbShapeDoubleConvex", curvix::vbShapeDoubleConvex},
                         {"vbShapeDoubleConcave", curvix::vbShapeDoubleConcave},
                         {"vbShapeCircleTopHalf", curvix::vbShapeCircleTopHalf},
                         {"vbShapeCircleBottomHalf", curvix::vbShapeCircleBottomHalf},
                         {"vbShapeWaveAdvancing", curvix::vbShapeWaveAdvancing},
                         {"vbShapeWaveReceding", curvix::vbShapeWaveReceding}},
                        {}},
};

} // namespace

// Has to stand below the array and in the same source file, since the unnamed namespace hides
// kCurvixTypes from other source files.
QLY_PUBLIC_TYPES(kCurvixTypes)
