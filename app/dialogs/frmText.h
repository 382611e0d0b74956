#pragma once

#include "ElementDialog.h"
#include "ElementDialogs.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolButton;

namespace qly {

class TypedLengthLimit;

// "Text Properties": one dialog for both kinds of text. The "Standard Text" tab edits a
// styled text on lumPreviewText, the "Text Art" tab an art text on lumPreviewCurvix. When
// text is inserted the caller makes one new element of each kind and the tab whose OK is
// pressed decides which one stays; when an element is edited only its own tab is usable.
//
// Fill styles, shapes and gradient styles that no list offers (read from a file) stay as they
// are and leave their list unselected; the swatches then show what the style draws with.
class frmText : public ElementDialog {
    Q_OBJECT

public:
    // Loads the dialog. Loading reads the elements, the window and IsNew, so the caller hands
    // them over here; either element may be null (an edit gives only its own).
    frmText(Element* objText, Element* objCurvix, DialogParentForm* parentForm, bool IsNew);

    // The callers' steps: the elements, the window and the new flag, load, show.
    static void ShowFor(const ElementDialogRequest& request);

    // Tab and panel indices.
    static constexpr int kStandardTab = 1;
    static constexpr int kArtTab = 2;
    // The index of the art text colour's swatch and colour button.
    static constexpr int kArtColour = 99;

    QPointer<Element> objText;
    QPointer<Element> objCurvix;
    bool IsNew = false;
    // The panel shown, kStandardTab or kArtTab.
    int CurrentTab = kStandardTab;
    // While lowered, the next run of chkOutline_Click only raises it again, so setting the
    // check box from the element does not write the width box's old text into the preview.
    bool OutlineClickArmed = true;

    // Tab strip tab n is tab bar index n - 1; fraArt[n - 1] is panel n.
    QTabBar* tabPreview = nullptr;
    std::array<QWidget*, 2> fraArt{};
    // 0 "&OK" and 1 "&Cancel" of the standard tab, 2 and 3 of the art tab.
    std::array<QPushButton*, 4> cmdChoice{};
    CommonDialog cdlDialog;

    // The standard panel.
    QGroupBox* fraPreview = nullptr;
    Element* lumPreviewText = nullptr;
    QLineEdit* txtPreview = nullptr;
    QGroupBox* fraPreviewChoice = nullptr;
    QCheckBox* chkAutoRefresh = nullptr;
    QPushButton* cmdPreview = nullptr;
    QGroupBox* fraFont = nullptr;
    QToolButton* cmdChangeFont = nullptr;
    QLineEdit* txtFontName = nullptr;
    QPushButton* cmd3DEffects = nullptr;
    QGroupBox* fraBackGround = nullptr;
    QComboBox* cboBackStyle = nullptr;
    QComboBox* cboBGradStyle = nullptr;
    QGroupBox* fraBevelBorder = nullptr;
    QComboBox* cboForeStyle = nullptr;
    QComboBox* cboFGradStyle = nullptr;
    // 0 "Background Color", 1 and 2 its gradient colours, 3 "Text Color", 4 and 5 its
    // gradient colours.
    std::array<Swatch, 6> swatches;

    // The art panel.
    QGroupBox* fraArtPreview = nullptr;
    Element* lumPreviewCurvix = nullptr;
    QLineEdit* txtArtPreview = nullptr;
    QGroupBox* Frame2 = nullptr;
    QToolButton* cmdFont = nullptr;
    QLabel* lblFonts = nullptr;
    QGroupBox* fraShapes = nullptr;
    QComboBox* cboShapes = nullptr;
    QGroupBox* fraColor = nullptr;
    // Swatch 99, captioned by lblTextColor.
    Swatch artSwatch;
    QCheckBox* chkOutline = nullptr;
    QLabel* lblOutline = nullptr;
    QLineEdit* txtOutLine = nullptr;
    QLabel* lblTip = nullptr;
    CommonDialog cdlFont;

    void tabPreview_Click();
    void cmdChoice_Click(int index);
    void cmdColor_Click(int index);

    void cboBackStyle_Click();
    void cboForeStyle_Click();
    void cboBGradStyle_Click();
    void cboFGradStyle_Click();
    void cmdChangeFont_Click();
    void cmdPreview_Click();
    void chkAutoRefresh_Click();
    void cmd3DEffects_Click();

    void txtArtPreview_Change();
    void cmdFont_Click();
    void cboShapes_Click();
    void chkOutline_Click();
    void txtOutLine_Change();
    void txtOutLine_Validate();

    // The swatch of a colour button index (0 to 5, or kArtColour).
    Swatch& swatch(int index);

protected:
    void Form_Activate() override;
    bool Form_Cancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One fill of the styled text: its list, gradient list, first swatch and members.
    struct FillGroup {
        QComboBox* list;
        QComboBox* gradientList;
        int firstSwatch;
        const char* style;
        const char* gradientStyle;
        std::array<const char*, 3> colours;
    };

    // The program's font at a size, for the text boxes and font names.
    static QFont fontAt(double points);
    // A font dialog button at its place in a "Font" frame.
    static QToolButton* fontButton(QGroupBox* frame);
    void buildControls();
    void buildStandardPanel(QWidget* panel);
    void buildArtPanel(QWidget* panel);
    void connectStandardPanel();
    void connectArtPanel();

    void Form_Load();
    void StandardLoad();
    void ArtLoad();
    void loadArtText();
    void loadStyledText();
    // The swatches and gradient list the fill style uses, enabled and painted.
    void showFill(const FillGroup& group, int32_t style);
    void fillChosen(const QString& procedure, const FillGroup& group);
    void gradientChosen(const QString& procedure, QComboBox* list, const char* member, bool hourglass);
    void showDefaultOk();
    // The preview-text step: the box's text into the preview, which repaints.
    void textToPreview(const QString& procedure, Element& preview, const QLineEdit* box);
    // The width box's key filter and focus-out check.
    bool outlineBoxEvent(QEvent* event);
    // OK on a tab: the tab's element committed, with IsNew the other one unloaded.
    void commitTab(Element* preview, Element* element, Element* other);

    FillGroup backFill() const;
    FillGroup foreFill() const;

    // The text box's limit of fifty characters.
    TypedLengthLimit* textLimit_ = nullptr;
};

} // namespace qly
