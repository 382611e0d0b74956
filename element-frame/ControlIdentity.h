#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Who the element controls are: their libraries, class names, ProgIDs, GUIDs and the
// identifiers of the members and events every control shares. The host reaches controls by
// these names and numbers, so they are fixed.
namespace frame {

struct LibraryIdentity {
    std::string_view name;        // the shared library
    std::string_view typeLibrary; // the type library's name
    std::string_view description;
    std::string_view libid;
    std::string_view fileVersion; // checked by the program at start-up
};

inline constexpr LibraryIdentity kLumpackLibrary{"lumpack", "Lumetra", "Quillory Controls",
                                                  "{6816B750-277A-4FAF-BB59-6E3D3B7DD2C4}", "1.0.0.71"};
inline constexpr LibraryIdentity kCurvixLibrary{"Curvix", "Curvix", "Corvane Curvix",
                                                 "{A43C3C60-3ED5-4ACE-9713-3CC9B7BBF476}", "2.1.0.68"};

// Dispatch identifiers of the members every control offers; 0 where a control lacks one.
struct CommonMemberIds {
    int32_t Refresh;
    int32_t subPrint;
    int32_t ErrClear;
    int32_t ErrLineNumber;
    int32_t ErrFunction;
    int32_t hdc;
    int32_t ZIndex;
    int32_t PrinterTop;
    int32_t PrinterHeight;
    int32_t PrinterLeft;
    int32_t PrinterWidth;
    int32_t Enabled;
};

// Event numbers as the event interface declares them.
struct EventIds {
    int32_t MouseDown = 1;
    int32_t MouseUp = 2;
    int32_t MouseMove = 3;
    int32_t KeyDown = 4;
    int32_t KeyPress = 5;
    int32_t KeyUp = 6;
    int32_t DblClick = 7;
    int32_t Click = 8;      // 0: the control raises no Click
    int32_t Initialize = 9; // 0: the control raises no Initialize
};

struct ControlIdentity {
    std::string_view className;
    std::string_view progId;
    std::string_view clsid;
    std::string_view defaultInterface;
    std::string_view defaultIid;
    std::string_view eventInterface;
    std::string_view eventIid;
    const LibraryIdentity* library;
    CommonMemberIds members;
    EventIds events;
};

inline constexpr ControlIdentity kLumImage{
    "lumImage", "Lumetra.lumImage", "{F3FAFF02-0A4D-4E04-9666-9B4D68A9DF3E}",
    "_lumImage", "{1199FE4D-DBFA-45BA-B4BF-D8DF3DC4AB96}",
    "__lumImage", "{EBEC9B91-3B73-4714-98E8-F5F5A32F6AD7}", &kLumpackLibrary,
    {0x60030020, 0x60030021, 0x60030024, 0x68030004, 0x68030003, 0x68030001, 0x6803000A, 0x68030009, 0x68030008,
     0x68030007, 0x68030006, 0x68030011},
    {}};

inline constexpr ControlIdentity kLumShape{
    "lumShape", "Lumetra.lumShape", "{75195476-E25F-4D3A-8DC3-DD20AB1093E9}",
    "_lumShape", "{EBA67657-47F7-4D05-9C29-AC054D98CCE5}",
    "__lumShape", "{BD2496F6-63A8-4A4A-A6D3-7DDD9E3F4BCE}", &kLumpackLibrary,
    {0x60030012, 0x60030015, 0x60030027, 0x68030002, 0x68030001, 0x68030000, 0x68030007, 0x68030006, 0x68030005,
     0x68030004, 0x68030003, 0x68030011},
    {}};

inline constexpr ControlIdentity kLumText{
    "lumText", "Lumetra.lumText", "{9C0D6D7E-4906-4029-B35A-11A4974721D0}",
    "_lumText", "{C15B9B8A-6656-4C5A-ABBA-F41432261605}",
    "__lumText", "{A1F5953D-2347-4B0C-BEAC-38A35BC148DB}", &kLumpackLibrary,
    {0x6003001F, 0x60030020, 0x60030050, 0x68030002, 0x68030001, 0x68030000, 0x68030007, 0x68030006, 0x68030005,
     0x68030004, 0x68030003, 0x68030019},
    {}};

// lumCurvix numbers KeyUp before KeyPress, raises no Click or Initialize and has no Enabled.
inline constexpr ControlIdentity kLumCurvix{
    "lumCurvix", "Curvix.lumCurvix", "{02F6BF4C-A848-45C3-A383-41D2FC3F9371}",
    "_lumCurvix", "{C0EB83B7-9CC5-486C-93C8-F231C998445D}",
    "__lumCurvix", "{C411AE4B-7AF6-4203-ABA4-F545EECC48C8}", &kCurvixLibrary,
    {0x6003001D, 0x6003001E, 0x60030024, 0x68030002, 0x68030001, 0x68030000, 0x6803000A, 0x68030009, 0x68030008,
     0x68030007, 0x68030006, 0},
    {1, 2, 3, 4, 6, 5, 7, 0, 0}};

inline constexpr std::array<const ControlIdentity*, 3> kLumpackControls{&kLumImage, &kLumText, &kLumShape};
inline constexpr std::array<const ControlIdentity*, 1> kCurvixControls{&kLumCurvix};

// The colour that marks see-through pixels in the hidden drawing buffers.
inline constexpr uint32_t MaskKeyColor = 0x00F0F0F0;

} // namespace frame
