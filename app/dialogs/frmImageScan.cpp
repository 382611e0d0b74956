/*
 * Acquires a picture from a scanner, shows it and commits it on OK. Acquire only starts the
 * transfer; the picture arrives later through the TransferComplete signal, whose handler saves it
 * to a file in the working folder, loads the preview from that file and enables OK. Scanner errors
 * end in ShowScannerError and other failures in Abandon, and both close the dialog and remove the
 * new element.
 */
#include "frmImageScan.h"

#include "MessageBox.h"
#include "ProgramPaths.h"
#include "TwipLayout.h"

#include "scanning/Scanner.h"

#include <QGroupBox>
#include <QPushButton>

namespace qly {

namespace {

const QString kName = QStringLiteral("frmImageScan");

} // namespace

frmImageScan::frmImageScan()
    : PictureDialog(kName, QStringLiteral("Scan Image"), 5025, 3990), fxTwain(scanning::Scanner::create())
{
    buildControls();
}

frmImageScan::~frmImageScan() = default;

void frmImageScan::buildControls()
{
    fraPreview = new QGroupBox(QStringLiteral("Image Preview"), this);
    placeInTwips(fraPreview, 120, 120, 3375, 3615);
    lumImagePreview = MakePreview(kPicture, fraPreview, 120, 180, 3135, 3375);
    lumImagePreview->setVisible(false);
    RelayErrorsOf(lumImagePreview);

    const std::array<QString, 3> captions{QStringLiteral("&Acquire"), QStringLiteral("&OK"), QStringLiteral("&Cancel")};
    for (int index = 0; index < 3; ++index) {
        cmdChoice[index] = new QPushButton(captions[index], this);
        placeInTwips(cmdChoice[index], 3660, 240 + 480 * index, 1215, 375);
        connect(cmdChoice[index], &QPushButton::clicked, this, [this, index] { cmdChoice_Click(index); });
    }
    cmdChoice[0]->setDefault(true);
    cmdChoice[1]->setEnabled(false);

    connect(fxTwain.get(), &scanning::Scanner::TransferComplete, this, &frmImageScan::fxTwain_TransferComplete);
    connect(fxTwain.get(), &scanning::Scanner::TransferFailed, this, [this] {
        // Once the dialog is hidden the element has been committed or given up, so a late failure
        // must not abandon it again.
        if (isVisible())
            ShowScannerError(fxTwain->ErrorCode());
    });
}

void frmImageScan::ShowFor(const ElementDialogRequest& request)
{
    frmImageScan dialog;
    dialog.objImage = request.element;
    dialog.frmParentForm = request.parentForm;
    dialog.exec();
}

QString frmImageScan::ScanFile()
{
    return ProgramPaths::workingFolder() + QLatin1Char('/') + kScanFileName;
}

void frmImageScan::cmdChoice_Click(int index)
{
    switch (index) {
    case 0: return Acquire();
    // There is no folder to remember here, so beforeCommit stays empty and CommitPicture skips it.
    case 1: return CommitPicture(QStringLiteral("cmdChoice_Click"), lumImagePreview);
    default: return reject();
    }
}

void frmImageScan::Acquire()
{
    const bool done = guarded(QStringLiteral("cmdChoice_Click"), [&](int32_t& line) {
        fxTwain->OpenSource();
        fxTwain->Acquire();
        line = 2;
        if (fxTwain->ErrorCode() != 0)
            return ShowScannerError(fxTwain->ErrorCode());
        // One transfer at a time: the next Acquire waits for this one's picture.
        cmdChoice[0]->setEnabled(false);
    });
    // A scanner error does not come through here: ShowScannerError has abandoned the element
    // itself and returns normally, which leaves done true.
    if (!done)
        Abandon(QStringLiteral("cmdChoice_Click"));
}

void frmImageScan::fxTwain_TransferComplete()
{
    // A scan that arrives after the dialog was closed has nothing left to fill.
    if (!isVisible())
        return;
    cmdChoice[0]->setEnabled(true);
    const bool done = guarded(QStringLiteral("fxTwain_TransferComplete"), [&](int32_t& line) {
        const QString file = ScanFile();
        // The preview reads the picture from disk, so the file must be written, and the error code
        // checked, before its path and name are set.
        fxTwain->SaveFile(file);
        line = 2;
        if (fxTwain->ErrorCode() != 0)
            return ShowScannerError(fxTwain->ErrorCode());
        line = 3;
        lumImagePreview->let(QStringLiteral("FilePath"), ProgramPaths::workingFolder());
        lumImagePreview->let(QStringLiteral("FileName"), kScanFileName);
        lumImagePreview->setVisible(true);
        line = 4;
        RefreshPreview(*lumImagePreview);
        line = 5;
        // Comes after the preview is refreshed, so a first scan that fails on the way never makes
        // OK available.
        cmdChoice[1]->setEnabled(true);
        // Acquire lost the focus while it was disabled, to Cancel: Enter now takes the scan.
        cmdChoice[1]->setFocus();
    });
    if (!done)
        Abandon(QStringLiteral("fxTwain_TransferComplete"));
}

void frmImageScan::ShowScannerError(int /*errorCode*/)
{
    // The text is the same for every error code. Hiding the dialog afterwards also makes the
    // isVisible() checks ignore any transfer signal that still arrives.
    MsgBox(kScannerError, vbOKOnly | vbCritical, kAppTitle, this);
    hide();
    Abandon(QStringLiteral("ShowScannerError"));
}

} // namespace qly
