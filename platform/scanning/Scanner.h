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

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace scanning {

struct SaneApi;

class Scanner : public QObject {
    Q_OBJECT

public:
    // Codes of ErrorCode beyond SANE's own statuses (which are all below 100).
    static constexpr int kNoDevice = 100;
    static constexpr int kNoPicture = 101;
    static constexpr int kSaveFailed = 102;
    static constexpr int kBusy = 103;

    // Loads libsane; raises vb::Error 339 when it cannot be loaded.
    static std::unique_ptr<Scanner> create();
    ~Scanner() override;

    // Connects to the first local scanner (again only when not connected).
    void OpenSource();
    // Starts the transfer off this thread; the outcome arrives as TransferComplete or
    // TransferFailed. Without a connection the error code says so and nothing starts.
    void Acquire();
    int ErrorCode() const { return errorCode_; }
    bool Transferring() const { return worker_.joinable(); }
    // Writes the last transferred picture to path as a 24-bit BMP.
    void SaveFile(const QString& path);
    const QImage& Transferred() const { return transferred_; }

    // The library file that create loads; tests name one that does not exist.
    static void setLibraryName(const QString& fileName);
    // Entry points that create uses instead of loading the library (null: load it again).
    // Tests hand in a driver of their own for failures SANE's test driver cannot give
    // safely (see transfer).
    static void setApi(std::shared_ptr<const SaneApi> api);

Q_SIGNALS:
    void TransferComplete();
    void TransferFailed();

private:
    explicit Scanner(std::shared_ptr<const SaneApi> api);
    void transfer();
    int readFrame(QByteArray& frame, int64_t& total);
    void finish(int status, QImage picture);
    void close();

    std::shared_ptr<const SaneApi> api_;
    void* handle_ = nullptr;
    bool initialised_ = false;
    int errorCode_ = 0;
    QImage transferred_;
    std::thread worker_;
    std::atomic<bool> cancelled_{false};
};

} // namespace scanning
