#pragma once

// The scanning control: acquires one picture from the first local scanner through SANE.
// libsane is loaded when a scanner is made, so a machine without it still runs the
// program and only scanning reports that it is not installed. Which devices exist is
// SANE's own configuration (SANE_CONFIG_DIR); network scanners are never listed.
//
// The calls follow a scanning control's roles: OpenSource opens the connection, Acquire
// starts the transfer and returns at once, ErrorCode tells whether the last step went
// well (0), TransferComplete (or TransferFailed) comes later on the thread that made the
// scanner, and SaveFile writes the transferred picture as a 24-bit bitmap.
//
// No driver code runs in the program. Each scan runs in the helper program quillory-scan
// beside the executable (ScanSession): some drivers stop their reader thread in a way that
// can leave sane_cancel, sane_close or sane_exit waiting for ever, and a driver may crash.
// A scanner closed while its helper still works asks the helper to cancel and leaves it
// behind; a helper that has not ended a few seconds later is killed, and so is any left
// when the program ends. So a device problem found while opening (no scanner, say) shows
// as a failed transfer.

#include "ScanSession.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

#include <memory>

namespace scanning {

class Scanner : public QObject {
    Q_OBJECT

public:
    // Codes of ErrorCode beyond SANE's own statuses.
    static constexpr int kNoDevice = scanning::kNoDevice;
    static constexpr int kNoPicture = scanning::kNoPicture;
    static constexpr int kSaveFailed = scanning::kSaveFailed;
    static constexpr int kBusy = scanning::kBusy;
    static constexpr int kHelperFailed = scanning::kHelperFailed;

    // Raises vb::Error 339 when libsane or the scanning helper is not there.
    static std::unique_ptr<Scanner> create();
    ~Scanner() override;

    // Readies the connection that each Acquire makes to the first local scanner.
    void OpenSource();
    // Starts the transfer in a helper process; the outcome arrives as TransferComplete or
    // TransferFailed. Without OpenSource, or during a transfer, the error code says so and
    // nothing starts.
    void Acquire();
    int ErrorCode() const { return errorCode_; }
    bool Transferring() const { return starting_ || helper_; }
    // Writes the last transferred picture to path as a 24-bit BMP.
    void SaveFile(const QString& path);
    const QImage& Transferred() const { return transferred_; }

    // The library file the helper loads; tests name one that does not exist or one of
    // their own.
    static void setLibraryName(const QString& fileName);
    // Helpers of closed scanners that have not ended yet.
    static int LeftBehind();

Q_SIGNALS:
    void TransferComplete();
    void TransferFailed();

private:
    Scanner() = default;
    void startHelper();
    void receive();
    void helperEnded();
    void finish(int status);
    void abandonHelper();

    bool opened_ = false;
    // Acquired while helpers left behind still end.
    bool starting_ = false;
    int errorCode_ = 0;
    QImage transferred_;
    QPointer<QProcess> helper_;
    // The picture the outcome's header announced, and how many of its bytes have arrived.
    QImage arriving_;
    qsizetype received_ = 0;
};

} // namespace scanning
