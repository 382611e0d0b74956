/*
 * Runs the document's editing commands against one selected element and checks the element, the
 * changed flag and the messages shown. The Commands fixture swaps the input box, the element
 * dialogs and the colour and font dialogs for scripted ones that read their answers from fixture
 * members, so a test sets an answer, calls the command and then looks at what was asked. Its
 * select() ends with a clean document, which makes the changed flag tell of the command alone.
 * Three tables cover font size steps, the changed flag and the rounding of clicks to pixels; the
 * single tests cover text, colour, font, properties, centring, transparency and scanning.
 */
#include "DocumentFixture.h"

#include "ElementDialogs.h"
#include "InputBox.h"

#include "runtime/RuntimeError.h"
#include "toolkit/Screen.h"
#include "toolkit/StdFont.h"

#include <QImage>

#include <functional>

namespace {

using qly::Element;
using qly::ElementDialogKind;
using qly::ElementDialogRequest;
using qly::ElementKind;

// Keeps references to the fixture's members, not copies, so a test can change the answer after
// SetUp has installed this object. The members must therefore outlive its time as the installed
// asker.
class ScriptedInput : public qly::InputAsker {
public:
    ScriptedInput(QString& answer, QStringList& asked) : answer_(answer), asked_(asked) {}
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget*) override
    {
        // Prompt, title and default text are joined into one string, so a test can compare the
        // whole question at once, as in "Enter new text|Enter New Text|Old".
        asked_.append(prompt + "|" + title + "|" + defaultText);
        return answer_;
    }

private:
    QString& answer_;
    QStringList& asked_;
};

// Element dialogs answered by the test: each request is recorded, then handed to `answer`.
class ScriptedDialogRunner : public qly::ElementDialogRunner {
public:
    // The answer is taken by reference because tests assign it only after SetUp has built the
    // runner; a copy made here would stay empty.
    explicit ScriptedDialogRunner(QList<ElementDialogRequest>& requests,
                                  std::function<void(const ElementDialogRequest&)>& answer)
        : requests_(requests), answer_(answer)
    {
    }
    void ShowModal(const ElementDialogRequest& request) override
    {
        // Recorded before the answer runs, so the request is kept even when the answer throws, as
        // two of the scan tests make it do. With no answer set, the dialog just returns and leaves
        // the element as it was.
        requests_.append(request);
        if (answer_)
            answer_(request);
    }

private:
    QList<ElementDialogRequest>& requests_;
    std::function<void(const ElementDialogRequest&)>& answer_;
};

// Shared fixture for the command tests, and the base of the table fixtures below.
class Commands : public apptest::DocumentTest {
protected:
    void SetUp() override
    {
        // Fixed before the base fixture starts, so whatever that builds already measures at 15
        // twips to the pixel. The expected pixels depend on it: a picture 60 twips wide is 4
        // pixels wide.
        toolkit::Screen::setTwipsPerPixel(15, 15);
        DocumentTest::SetUp();
        // Each setter hands back the object it replaces; these are kept so that TearDown can put
        // them back.
        previousAsker_ = qly::setInputAsker(std::make_unique<ScriptedInput>(inputAnswer, inputAsked));
        previousRunner_ = qly::setElementDialogRunner(std::make_unique<ScriptedDialogRunner>(requests, answer));
        auto scripted = std::make_unique<apptest::ScriptedDialogs>();
        // The plain pointer is taken before ownership moves on, since `scripted` is null after the
        // move. It may be used until TearDown replaces the backend.
        dialogs = scripted.get();
        previousDialogs_ = qly::setDialogBackend(std::move(scripted));
        // The face lays itself out on its first timer tick; the commands need the circle.
        window->shpCircle = {420, 420, 3960, 3960, true};
    }

    void TearDown() override
    {
        // The scripted objects refer to members of this fixture, so they must be uninstalled
        // before it is destroyed. The undoing runs in the reverse order of SetUp, with the twips
        // reset last so that the base teardown still measures as the test did.
        qly::setDialogBackend(std::move(previousDialogs_));
        qly::setElementDialogRunner(std::move(previousRunner_));
        qly::setInputAsker(std::move(previousAsker_));
        DocumentTest::TearDown();
        toolkit::Screen::resetTwipsPerPixel();
    }

    // Adds an element, selects it and clears the changed flag last, so that neither of the first
    // two steps can colour a later IsDirty check. Positions and sizes are in twips.
    Element* select(ElementKind kind, float left = 600, float top = 600, float width = 900, float height = 600)
    {
        Element* element = addElement(*window, kind, left, top, width, height);
        document().setSelectedControl(element);
        document().setIsDirty(false);
        return element;
    }

    // Gives the element's own live font, so setting a size through it changes the element. Call it
    // only for an element whose Font property holds a StdFont; SizeSteps tests the kind first for
    // this reason.
    static toolkit::StdFont& fontOf(const Element& element)
    {
        return *qobject_cast<toolkit::StdFont*>(element.get("Font").value<QObject*>());
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const apptest::Prompt& prompt : ui.prompts)
            texts.append(prompt.text);
        return texts;
    }

public:
    // What the input box answers.
    QString inputAnswer;

protected:
    QStringList inputAsked;
    QList<ElementDialogRequest> requests;
    // Empty unless a test sets it. It may act on the requested element or throw, and what it
    // throws reaches the command that opened the dialog.
    std::function<void(const ElementDialogRequest&)> answer;
    // The colour and font dialogs.
    apptest::ScriptedDialogs* dialogs = nullptr;

private:
    std::unique_ptr<qly::InputAsker> previousAsker_;
    std::unique_ptr<qly::ElementDialogRunner> previousRunner_;
    std::unique_ptr<qly::DialogBackend> previousDialogs_;
};

// --- font size steps ---

struct SizeStep {
    const char* name;
    ElementKind kind;
    int shape; // art text only
    // Not used for pictures and shapes, whose rows give 0 here and in `expected`.
    double size;
    bool enlarge;
    double expected; // unchanged when a message is due
    const char* message; // null: none
};

// GoogleTest finds this by argument lookup and prints the row's name when a case fails, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const SizeStep& row, std::ostream* out)
{
    *out << row.name;
}

// Uses WithParamInterface and not TestWithParam, because Commands already derives from the
// GoogleTest base class and must not gain a second one.
class SizeSteps : public Commands, public ::testing::WithParamInterface<SizeStep> {};

TEST_P(SizeSteps, ChangeTheSizeOfTextAndHalfCircleArtTextOnly)
{
    const SizeStep& row = GetParam();
    Element* element = select(row.kind);
    // The shape decides whether art text may change size at all, so it is set before the command
    // runs.
    if (row.kind == qly::kArtText)
        element->let("Shape", row.shape);
    const bool hasFont = row.kind == qly::kText || row.kind == qly::kArtText;
    if (hasFont)
        fontOf(*element).setSize(row.size);
    row.enlarge ? document().FontEnlarge() : document().FontShrink();
    if (hasFont) {
        EXPECT_DOUBLE_EQ(fontOf(*element).Size(), row.expected);
    }
    EXPECT_EQ(messages(), row.message ? QStringList{QLatin1String(row.message)} : QStringList());
    // A step either changes the size and marks the document, or shows a message and leaves it
    // unmarked; no row expects both.
    EXPECT_EQ(document().IsDirty(), row.message == nullptr);
    if (row.message) {
        EXPECT_EQ(ui.prompts.first().style, qly::vbOKOnly);
    }
    EXPECT_TRUE(ui.reports.isEmpty());
}

// A step is 2 points: 12 becomes 14 and 8 becomes 6. The lower limit looks at the size before the
// step, so 7 still goes down to 5 while 6 is refused. At 400 enlarging is refused. Of the art text
// shapes tried, 16 and 17 take a step, while 1 and 12 get the same message as a picture or a
// shape.
INSTANTIATE_TEST_SUITE_P(
    Table, SizeSteps,
    ::testing::Values(
        SizeStep{"TextLarger", qly::kText, 0, 12, true, 14, nullptr},
        SizeStep{"ArtTopHalfLarger", qly::kArtText, 16, 20, true, 22, nullptr},
        SizeStep{"ArtBottomHalfSmaller", qly::kArtText, 17, 20, false, 18, nullptr},
        SizeStep{"ArtRegularLarger", qly::kArtText, 1, 20, true, 20, "Can't make this larger"},
        SizeStep{"ArtArchSmaller", qly::kArtText, 12, 20, false, 20, "Can't make this smaller"},
        SizeStep{"PictureLarger", qly::kPicture, 0, 0, true, 0, "Can't make this larger"},
        SizeStep{"ShapeSmaller", qly::kShape, 0, 0, false, 0, "Can't make this smaller"},
        SizeStep{"TextEightSmaller", qly::kText, 0, 8, false, 6, nullptr},
        SizeStep{"TextSevenSmaller", qly::kText, 0, 7, false, 5, nullptr},
        SizeStep{"TextSixSmaller", qly::kText, 0, 6, false, 6, "You cannot make the font any smaller"},
        SizeStep{"TextAtTheLargest", qly::kText, 0, 400, true, 400, "Can't make this larger"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- which commands mark the document changed ---

struct Changed {
    const char* name;
    ElementKind kind;
    // Gets the fixture as well as the document, so that a row can set inputAnswer, which is public
    // for this use, before it calls the command.
    std::function<void(Commands&, qly::clsButton&)> run;
    bool dirty;
};

void PrintTo(const Changed& row, std::ostream* out)
{
    *out << row.name;
}

// One case for each row: select an element of the row's kind, run the command, compare the flag.
class ChangedFlag : public Commands, public ::testing::WithParamInterface<Changed> {};

TEST_P(ChangedFlag, MarksTheDocumentAsItsEditSays)
{
    Element* element = select(GetParam().kind);
    // Gives the shape rows a known start: ChangeCurvixShape(3) then asks for the shape already
    // held and changes nothing, while 4 is a real change. Setting it on the element directly does
    // not mark the document, or the SameArtShape row would fail.
    if (GetParam().kind == qly::kArtText || GetParam().kind == qly::kShape)
        element->let("Shape", 3);
    GetParam().run(*this, document());
    EXPECT_EQ(document().IsDirty(), GetParam().dirty);
    EXPECT_TRUE(ui.reports.isEmpty());
}

using Doc = qly::clsButton;
// The Cancelled rows set no answer, and still expect the document to be marked: these commands
// mark it whether or not the dialog gives a new value. Text is different: an empty answer, or one
// that is empty once its line breaks are dropped, counts as no edit. A command that does not suit
// the selected kind leaves the flag alone.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangedFlag,
    ::testing::Values(
        Changed{"BoldOnText", qly::kText, [](Commands&, Doc& d) { d.FontBold(true); }, true},
        Changed{"ItalicOnArtText", qly::kArtText, [](Commands&, Doc& d) { d.FontItalic(true); }, true},
        Changed{"UnderlineOnArtTextIgnored", qly::kArtText, [](Commands&, Doc& d) { d.FontUnderline(true); }, false},
        Changed{"SameArtShape", qly::kArtText, [](Commands&, Doc& d) { d.ChangeCurvixShape(3); }, false},
        Changed{"OtherArtShape", qly::kArtText, [](Commands&, Doc& d) { d.ChangeCurvixShape(4); }, true},
        Changed{"EmptyText", qly::kText, [](Commands& t, Doc& d) { t.inputAnswer = ""; d.SetText(); }, false},
        Changed{"LineBreaksOnlyText", qly::kText, [](Commands& t, Doc& d) { t.inputAnswer = "\r\n"; d.SetText(); }, false},
        Changed{"NewText", qly::kArtText, [](Commands& t, Doc& d) { t.inputAnswer = "Hi"; d.SetText(); }, true},
        Changed{"ColourCancelled", qly::kText, [](Commands&, Doc& d) { d.FontColor(); }, true},
        Changed{"ShapeColourCancelled", qly::kShape, [](Commands&, Doc& d) { d.ShapeColor(); }, true},
        Changed{"ShapeColourOnText", qly::kText, [](Commands&, Doc& d) { d.ShapeColor(); }, false},
        Changed{"FontCancelled", qly::kArtText, [](Commands&, Doc& d) { d.Font(); }, true},
        Changed{"FontOnTextIgnored", qly::kText, [](Commands&, Doc& d) { d.Font(); }, false},
        Changed{"PropertiesCancelled", qly::kShape, [](Commands&, Doc& d) { d.ShowProperties(); }, true},
        Changed{"PropertiesOfPicture", qly::kPicture, [](Commands&, Doc& d) { d.ShowProperties(); }, false},
        Changed{"RotateCancelled", qly::kPicture, [](Commands&, Doc& d) { d.Rotate(); }, true},
        Changed{"JustifyShapeIgnored", qly::kShape, [](Commands&, Doc& d) { d.JustifyText(1); }, false},
        Changed{"FontNameOnText", qly::kText, [](Commands&, Doc& d) { d.FontNameChange("DejaVu Sans"); }, true},
        Changed{"FontNameOnPicture", qly::kPicture, [](Commands&, Doc& d) { d.FontNameChange("DejaVu Sans"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is selected here, so each command must return before it asks, shows or marks anything,
// and must raise no error on the way.
TEST_F(Commands, WithNothingSelectedNoCommandShowsOrChangesAnything)
{
    document().setIsDirty(false);
    Doc& d = document();
    // Each lambda has a type of its own, so std::function is needed to hold them in one array.
    const std::function<void()> all[] = {
        [&] { d.FontEnlarge(); }, [&] { d.FontShrink(); },        [&] { d.FontBold(true); },
        [&] { d.SetText(); },     [&] { d.ChangeShape(2); },      [&] { d.ChangeCurvixShape(2); },
        [&] { d.FontColor(); },   [&] { d.ShapeColor(); },        [&] { d.Font(); },
        [&] { d.Center(); },      [&] { d.ShowProperties(); },    [&] { d.Rotate(); },
        [&] { d.Transparent(true, 0, 0); }, [&] { d.JustifyText(2); }, [&] { d.FontNameChange("x"); },
    };
    for (const auto& command : all)
        command();
    EXPECT_FALSE(document().IsDirty());
    EXPECT_TRUE(ui.prompts.isEmpty());
    EXPECT_TRUE(inputAsked.isEmpty());
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(dialogs->shown, 0);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(Commands, SetTextAsksWithTheCurrentTextAndDropsLineBreaks)
{
    Element* text = select(qly::kText);
    text->let("Text", "Old");
    // Both characters of the break are dropped and no space takes their place, so the two parts
    // run together as "Newline".
    inputAnswer = "New\r\nline";
    document().SetText();
    EXPECT_EQ(inputAsked, QStringList({"Enter new text|Enter New Text|Old"}));
    EXPECT_EQ(text->get("Text").toString(), "Newline");
}

TEST_F(Commands, SetTextCutsALongerTextToTheLengthATextMayHaveAndSaysSo)
{
    Element* text = select(qly::kArtText);
    // 1002 characters, two past the limit. The last two differ from the rest, so the comparison
    // shows that the end is cut and the start kept. The cut text is still applied and counts as a
    // change.
    inputAnswer = QString(1000, 'x') + "yz";
    document().SetText();
    EXPECT_EQ(text->get("Text").toString(), QString(1000, 'x'));
    EXPECT_EQ(messages(), QStringList({"A text may have at most 1000 characters; the new text is cut to that length."}));
    EXPECT_TRUE(document().IsDirty());
}

TEST_F(Commands, ColourDialogStartsFromTheElementsColourAndWritesTheAnswer)
{
    Element* art = select(qly::kArtText);
    art->let("FillColor", 0x00112233u);
    dialogs->colour = 0x00445566u;
    document().FontColor();
    EXPECT_EQ(window->cdlColor.Flags, 3);
    EXPECT_EQ(art->get("FillColor").toUInt(), 0x00445566u);
    // With no colour to give, the second dialog acts as cancelled, and the colour written by the
    // first call must stay.
    dialogs->colour.reset();
    document().FontColor();
    EXPECT_EQ(art->get("FillColor").toUInt(), 0x00445566u);
}

TEST_F(Commands, FontDialogWritesEveryMemberBack)
{
    Element* art = select(qly::kArtText);
    fontOf(*art).setName("DejaVu Sans");
    fontOf(*art).setSize(20);
    dialogs->font = qly::FontChoice{"Liberation Serif", true, true, false, 30};
    document().Font();
    // What the dialog was asked with is the font as it stood before the command, which shows that
    // the old values are read before the answer is written.
    EXPECT_EQ(dialogs->fontAsked.name, "DejaVu Sans");
    EXPECT_DOUBLE_EQ(dialogs->fontAsked.size, 20);
    EXPECT_EQ(window->cdlColor.Flags, 0x40003);
    EXPECT_EQ(fontOf(*art).Name(), "Liberation Serif");
    EXPECT_DOUBLE_EQ(fontOf(*art).Size(), 30);
    EXPECT_TRUE(fontOf(*art).Bold());
    EXPECT_TRUE(fontOf(*art).Italic());
}

TEST_F(Commands, ShowPropertiesHandsTheElementToItsDialog)
{
    Element* art = select(qly::kArtText);
    document().ShowProperties();
    Element* text = select(qly::kText);
    document().ShowProperties();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].dialog, ElementDialogKind::Text);
    // Art text and plain text travel in different fields of the request: art text in `artText`,
    // with `element` null, and plain text in `element`.
    EXPECT_EQ(requests[0].artText, art);
    EXPECT_EQ(requests[0].element, nullptr);
    EXPECT_EQ(requests[1].element, text);
    EXPECT_FALSE(requests[1].isNew);
    EXPECT_EQ(requests[1].parentForm, window);
}

TEST_F(Commands, CenterPutsTheElementsMiddleOnTheFaceCircle)
{
    Element* shape = select(qly::kShape, 300, 900, 1200, 600);
    document().Center();
    // The circle set in SetUp starts at 420 and is 3960 across, so its middle is 420 + 1980 = 2400
    // both ways. Half the element's size is taken off that, giving 1800 for the left edge and 2100
    // for the top.
    EXPECT_FLOAT_EQ(shape->Left(), 2400 - 600);
    EXPECT_FLOAT_EQ(shape->Top(), 2400 - 300);
    EXPECT_FLOAT_EQ(shape->Width(), 1200);
    EXPECT_TRUE(document().IsDirty());
    // Already centred: it moves by nothing, and still takes its snapshot.
    document().Center();
    EXPECT_FLOAT_EQ(shape->Left(), 1800);
    EXPECT_EQ(document().UndoType, qly::kShape);
}

TEST_F(Commands, UndoPutsACentredElementBackWhereItWas)
{
    select(qly::kText, 300, 900, 1200, 600);
    document().Center();
    document().Undo();
    // Taken again from the selection, so the test does not rely on Undo keeping the same element
    // object.
    Element* back = document().SelectedControl();
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->Left(), 300);
    EXPECT_FLOAT_EQ(back->Top(), 900);
    EXPECT_TRUE(ui.reports.isEmpty());
}

// --- picture commands ---

TEST_F(Commands, WrongKindsGetTheirMessageAndStayUnchanged)
{
    // A shape can be neither turned nor made transparent. Both commands must refuse with their own
    // message, with no dialog opened and the document left unmarked.
    select(qly::kShape);
    document().Rotate();
    document().Transparent(true, 0, 0);
    EXPECT_EQ(messages(), QStringList({"You can't rotate this object", "You can't make this transparent"}));
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_FALSE(document().IsDirty());
}

struct Pick {
    float twips;
    int pixel;
};

void PrintTo(const Pick& row, std::ostream* out)
{
    *out << "twips " << row.twips << ", pixel " << row.pixel;
}

// Needs no window or document, because PickPixel is called as a static function.
class PickPixels : public ::testing::TestWithParam<Pick> {};

// Whole twips first, then whole pixels at 15 twips each, halves to the even neighbour.
TEST_P(PickPixels, RoundTwiceAtFifteenTwipsToThePixel)
{
    EXPECT_EQ(qly::clsButton::PickPixel(GetParam().twips), GetParam().pixel);
}

INSTANTIATE_TEST_SUITE_P(Table, PickPixels,
                         ::testing::Values(Pick{0, 0}, Pick{7.4f, 0}, Pick{7.5f, 1}, Pick{22, 1}, Pick{22.5f, 1},
                                           Pick{37.5f, 3}, Pick{38, 3}, Pick{52.5f, 3}, Pick{67.5f, 5}),
                         [](const auto& info) { return "Twips" + std::to_string(int(info.param.twips * 10)); });

class PixelPick : public Commands {
protected:
    // A 4 x 4 bitmap whose pixels all differ, shown at its own size.
    Element* picture()
    {
        QImage image(4, 4, QImage::Format_RGB32);
        for (int y = 0; y < 4; ++y) {
            // Red follows the column and green the row, so a wrong pixel, or x and y swapped,
            // shows up as a wrong colour.
            for (int x = 0; x < 4; ++x)
                image.setPixelColor(x, y, QColor(x * 60 + 10, y * 60 + 20, 200));
        }
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion can only be used in a
        // function that returns void.
        EXPECT_TRUE(image.save(dir.filePath("grid.bmp"), "BMP"));
        Element* element = addPicture(*window, dir.path(), "grid.bmp", 600, 600, 60, 60);
        element->Refresh();
        document().setSelectedControl(element);
        document().setIsDirty(false);
        return element;
    }

    // The colour expected for a pixel of the grid, with red in the lowest byte, then green, then
    // blue. Column 1, row 3 has red 70, green 200 and blue 200, which makes 0x00C8C846.
    static uint32_t ole(int x, int y) { return uint32_t(x * 60 + 10) | uint32_t(y * 60 + 20) << 8 | 200u << 16; }
};

TEST_F(PixelPick, TakesTheColourUnderTheClickAsAnOleColour)
{
    Element* element = picture();
    // Click positions in twips with the pixel each must hit. For 22, 38 the sums are 22 / 15 =
    // 1.47, so column 1, and 38 / 15 = 2.53, so row 3. The click at 7.5, 52.5 reaches the same
    // pixel by way of 8 and 52 twips.
    const struct {
        float x, y;
        int column, row;
    } clicks[] = {{0, 0, 0, 0}, {22, 38, 1, 3}, {7.5f, 52.5f, 1, 3}, {45, 30, 3, 2}};
    for (const auto& click : clicks) {
        document().Transparent(true, click.x, click.y);
        EXPECT_TRUE(element->get("Transparent").toBool());
        EXPECT_EQ(element->get("TransparentColor").toUInt(), ole(click.column, click.row))
            << click.x << "," << click.y;
    }
    EXPECT_TRUE(document().IsDirty());
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(PixelPick, SwitchingOffKeepsTheStoredColour)
{
    Element* element = picture();
    document().Transparent(true, 22, 38);
    // The position 0, 0 is itself a pixel of the grid with another colour, so if switching off
    // picked a colour, the next check would see it.
    document().Transparent(false, 0, 0);
    EXPECT_FALSE(element->get("Transparent").toBool());
    EXPECT_EQ(element->get("TransparentColor").toUInt(), ole(1, 3));
}

// --- scanning ---

TEST_F(Commands, ScanCancelledLeavesNoPictureAndNoChange)
{
    const int16_t before = window->lumImage.UBound();
    // Plays a cancelled scan: the dialog unloads the picture that Scan had made for it, and Scan
    // must then select nothing and mark nothing.
    answer = [this](const ElementDialogRequest& request) { window->UnloadElement(request.element); };
    document().Scan();
    settle();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].dialog, ElementDialogKind::Scan);
    // The upper bound is back where it was, so the cancelled picture leaves no extra entry in the
    // array.
    EXPECT_EQ(window->lumImage.UBound(), before);
    EXPECT_EQ(document().SelectedControl(), nullptr);
    EXPECT_FALSE(document().IsDirty());
}

TEST_F(Commands, ScanConfirmedShowsTheNewPictureSelectedAtTheFront)
{
    // No answer is set, so the dialog returns with the picture still loaded, and Scan takes that
    // as confirmed.
    document().Scan();
    ASSERT_EQ(requests.size(), 1);
    Element* scanned = requests[0].element;
    ASSERT_TRUE(scanned);
    EXPECT_EQ(document().SelectedControl(), scanned);
    EXPECT_FLOAT_EQ(scanned->Left(), 90);
    EXPECT_FLOAT_EQ(scanned->Top(), 90);
    EXPECT_TRUE(scanned->Visible());
    EXPECT_EQ(document().ZOrderList().value(0), scanned);
    EXPECT_TRUE(document().IsDirty());
}

TEST_F(Commands, ScanWithoutScannerSoftwareSaysSoAndLeavesThePicturesAsTheyWere)
{
    const int16_t before = window->lumImage.UBound();
    // The error is thrown out of ShowModal into Scan, which answers number 339 with a message of
    // its own and raises no error report.
    answer = [](const ElementDialogRequest&) { throw vb::Error(339, "Component not correctly registered"); };
    document().Scan();
    settle();
    EXPECT_EQ(messages(), QStringList({"The scanner software has not been properly installed."}));
    EXPECT_EQ(ui.prompts.value(0).style, qly::vbOKOnly | qly::vbCritical);
    EXPECT_EQ(window->lumImage.UBound(), before);
    EXPECT_TRUE(ui.reports.isEmpty());
    EXPECT_FALSE(document().IsDirty());
}

TEST_F(Commands, ScanDialogFailingOtherwiseIsReportedAndLeavesNoHiddenPicture)
{
    const int16_t before = window->lumImage.UBound();
    // Any number other than 339 would serve as the contrast; 5 must go to the error report with no
    // prompt, and the picture made for the dialog must still be removed.
    answer = [](const ElementDialogRequest&) { throw vb::Error(5, "Invalid procedure call or argument"); };
    document().Scan();
    settle();
    EXPECT_EQ(window->lumImage.UBound(), before);
    ASSERT_EQ(ui.reports.size(), 1);
    EXPECT_TRUE(ui.prompts.isEmpty());
}

} // namespace
