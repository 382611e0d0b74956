#pragma once

#include "ElementDialogs.h"
#include "PictureDialog.h"

#include <array>
#include <memory>

class QGroupBox;
class QPushButton;

namespace scanning {
class Scanner;
}

namespace qly {

// "Scan Image": acquires one picture from the scanner, shows it on the preview and commits
// it into the new picture element objImage on OK. Every scan writes the same file,
// quillory.bmp in the program's private working folder.
class frmImageScan : public PictureDialog {
    Q_OBJECT

public:
    inline static const QString kScanFileName = QStringLiteral("quillory.bmp");
    inline static const QString kScannerError =
        QStringLiteral("Either a scanner wasn't found or the software is installed incorrectly.");

    // Loads the dialog with its scanning control; raises error 339 when the scanner
    // software cannot be loaded.
    frmImageScan();
    ~frmImageScan() override;

    // The caller's steps: the element, the window, then show.
    static void ShowFor(const ElementDialogRequest& request);

    // The folder followed by the scan file's name.
    static QString ScanFile();

    // 0 "&Acquire", 1 "&OK", 2 "&Cancel".
    std::array<QPushButton*, 3> cmdChoice{};
    QGroupBox* fraPreview = nullptr;
    Element* lumImagePreview = nullptr;
    std::unique_ptr<scanning::Scanner> fxTwain;

    void cmdChoice_Click(int index);
    void fxTwain_TransferComplete();

private:
    void buildControls();
    void Acquire();
    // The scanner's failure: the message, then the element goes and the dialog closes.
    void ShowScannerError(int errorCode);
};

} // namespace qly
