#pragma once

#include <cstdint>

#include "objects/ObjectServer.h"

// The two element libraries as the object layer registers them. Each control's own
// identity (ProgID, GUIDs, member and event identifiers) stands beside the control.
namespace frame {

inline constexpr objects::TypeLibraryInfo kLumetraTypeLibrary{
    "Lumetra", "Quillory Controls", "{6816B750-277A-4FAF-BB59-6E3D3B7DD2C4}", 1, 0, 1033, "1.0.0.71"};

inline constexpr objects::TypeLibraryInfo kCurvixTypeLibrary{
    "Curvix", "Corvane Curvix", "{A43C3C60-3ED5-4ACE-9713-3CC9B7BBF476}", 1, 0, 1033, "2.1.0.68"};

// The colour that marks see-through pixels in the hidden drawing buffers of lumpack's controls.
inline constexpr uint32_t MaskKeyColor = 0x00F0F0F0;

} // namespace frame
