// One source, two libraries: the second (TEST_SERVER_B) serves other ProgIDs and GUIDs and
// numbers KeyPress and KeyUp the other way round, as the art-text library does.
#include "TestControl.h"
#include "objects/ObjectServer.h"
#include "runtime/RuntimeError.h"

// Reading and writing this property raise different errors, so a caller can tell which accessor
// failed.
QString tstElement::Broken() const
{
    vb::raise(vb::kFileNotFound, "tstElement");
}

void tstElement::setBroken(const QString&)
{
    vb::raise(vb::kInvalidPicture, "tstElement");
}

void tstElement::subPrint(QObject* objPEGPrinter, QObject*, float& sngScaleFactorX, float& sngScaleFactorY)
{
    // The first printer is remembered and the second ignored. The member is a QPointer, so it owns
    // nothing and LastPrinter() gives null once that printer is destroyed.
    lastPrinter_ = objPEGPrinter;
    sngScaleFactorX *= 2;
    sngScaleFactorY *= 2;
}

int tstElement::Move(float Left, float Top, float Width, float Height)
{
    move(int(Left), int(Top));
    // Tells how many arguments seem to have been given, going by the -1 defaults: Move(10, 20)
    // gives 2, Move(10, 20, 30) gives 3. A negative Width counts as left out even when Height is
    // given. Neither one resizes the widget.
    return Width < 0 ? 2 : Height < 0 ? 3 : 4;
}

int tstElement::Bump()
{
    // Shared by all elements, not kept per object, so a second element carries on the first one's
    // count.
    static int count = 0;
    return ++count;
}

short tstElement::RaiseKeyPress(short keyAscii)
{
    // Handlers get a reference to this local copy, so a directly connected one can change it
    // before the emit returns.
    emit KeyPress(keyAscii);
    return keyAscii;
}

float tstElement::RaiseMouseDown(short button, short shift, float x, float y)
{
    emit MouseDown(button, shift, x, y);
    // Packs all four arguments into one number: button 1, shift 2, x 30 and y 4 give 1234.
    return button * 1000 + shift * 100 + x + y;
}

void tstElement::RaiseKeys(short keyCode)
{
    short shift = 0;
    // Both signals share these two variables, so what a KeyDown handler writes is what KeyUp
    // starts with.
    emit KeyDown(keyCode, shift);
    emit KeyUp(keyCode, shift);
}

namespace {

#ifndef TEST_SERVER_B
constexpr objects::ClassIdentity kElement{
    "tstElement", "TstA.tstElement", "{A0000000-0000-0000-0000-000000000001}",
    {"_tstElement", "{A0000000-0000-0000-0000-000000000002}"},
    {"__tstElement", "{A0000000-0000-0000-0000-000000000003}"},
    {{"subPrint", 0x60030015}, {"ZIndex", 0x68030007}, {"TRANSPARENT", 0x68030010},
     {"hdc", 0x68030000}, {"Font", 0x68030011}},
    {{"MouseDown", 1}, {"KeyDown", 4}, {"KeyPress", 5}, {"KeyUp", 6}, {"DblClick", 7}}};
constexpr objects::ClassIdentity kPlain{
    "tstPlain", "TstA.tstPlain", "{A0000000-0000-0000-0000-000000000011}",
    {"_tstPlain", "{A0000000-0000-0000-0000-000000000012}"},
    {"__tstPlain", "{A0000000-0000-0000-0000-000000000013}"},
    {{"Value", 0x68030000}}, {}};
constexpr objects::TypeLibraryInfo kLibrary{"TstA", "Test Controls A",
    "{A0000000-0000-0000-0000-0000000000FF}", 1, 0, 1033, "1.0.0.71"};
#define TEST_SERVER_CLASSES objects::serverClass<tstElement>(kElement), objects::serverClass<tstPlain>(kPlain)
#else
// Lists fewer members than the other library and gives subPrint and ZIndex other numbers.
constexpr objects::ClassIdentity kElement{
    "tstElement", "TstB.tstElement", "{B0000000-0000-0000-0000-000000000001}",
    {"_tstElement", "{B0000000-0000-0000-0000-000000000002}"},
    {"__tstElement", "{B0000000-0000-0000-0000-000000000003}"},
    {{"subPrint", 0x6003001E}, {"ZIndex", 0x6803000A}},
    {{"MouseDown", 1}, {"KeyDown", 4}, {"KeyPress", 6}, {"KeyUp", 5}, {"DblClick", 7}}};
constexpr objects::TypeLibraryInfo kLibrary{"TstB", "Test Controls B",
    "{B0000000-0000-0000-0000-0000000000FF}", 1, 0, 1033, "2.1.0.68"};
#define TEST_SERVER_CLASSES objects::serverClass<tstElement>(kElement)
#endif

} // namespace

QLY_OBJECT_SERVER(kLibrary, TEST_SERVER_CLASSES)
