#include "Scanner.h"

#include "SaneApi.h"

#include "runtime/RuntimeError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace scanning {

namespace {

QString& libraryName()
{
    static QString name = QStringLiteral("libsane.so.1");
    return name;
}

QString helperPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quillory-scan");
}

// Keeps the helpers of closed scanners until they end, kills those that outstay their
// grace, and at the program's end (with the application object) kills what is left. A
// device serves one helper at a time, so a new scan starts once the helpers before it
// have ended.
class Reaper : public QObject {
public:
    using QObject::QObject;
    ~Reaper() override
    {
        for (QProcess* helper : findChildren<QProcess*>()) {
            helper->disconnect(this);
            helper->kill();
            // A killed process runs no driver code: this waits only for the system to end it.
            helper->waitForFinished(1000);
        }
    }

    static Reaper* instance()
    {
        static QPointer<Reaper> reaper;
        if (!reaper)
            reaper = new Reaper(QCoreApplication::instance());
        return reaper;
    }

    void adopt(QProcess* helper)
    {
        helper->disconnect();
        helper->setParent(this);
        // The picture is no longer wanted: a helper still sending it gets an error instead
        // of waiting on a full pipe, and its closed input tells it to cancel.
        helper->closeReadChannel(QProcess::StandardOutput);
        helper->closeWriteChannel();
        connect(helper, &QObject::destroyed, this, [this] { startWaiting(); }, Qt::QueuedConnection);
        // Later, not here: the helper may be telling its end right now.
        if (helper->state() == QProcess::NotRunning)
            return helper->deleteLater();
        connect(helper, &QProcess::finished, helper, &QObject::deleteLater);
        QTimer::singleShot(kHelperGraceMilliseconds, helper, &QProcess::kill);
    }

    int waiting() const { return int(findChildren<QProcess*>().size()); }

    // Calls start once no helper is left, unless context has gone by then.
    void whenIdle(QObject* context, std::function<void()> start)
    {
        starts_.push_back({context, std::move(start)});
        startWaiting();
    }

private:
    void startWaiting()
    {
        if (waiting() > 0)
            return;
        for (auto& [context, start] : std::exchange(starts_, {}))
            if (context)
                start();
    }

    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> starts_;
};

} // namespace

void Scanner::setLibraryName(const QString& fileName)
{
    libraryName() = fileName;
}

int Scanner::LeftBehind()
{
    return Reaper::instance()->waiting();
}

std::unique_ptr<Scanner> Scanner::create()
{
    // The library is loaded here only to learn that it is complete; its driver code runs
    // in the helper alone.
    if (!loadSane(libraryName()) || !QFileInfo(helperPath()).isExecutable())
        vb::raise(vb::kComponentNotInstalled);
    return std::unique_ptr<Scanner>(new Scanner());
}

Scanner::~Scanner()
{
    abandonHelper();
}

void Scanner::abandonHelper()
{
    if (helper_)
        Reaper::instance()->adopt(helper_);
    helper_ = nullptr;
}

void Scanner::OpenSource()
{
    opened_ = true;
    errorCode_ = 0;
}

void Scanner::Acquire()
{
    if (!opened_) {
        errorCode_ = kNoDevice;
        return;
    }
    if (Transferring()) {
        errorCode_ = kBusy;
        return;
    }
    errorCode_ = 0;
    starting_ = true;
    Reaper::instance()->whenIdle(this, [this] { startHelper(); });
}

void Scanner::startHelper()
{
    starting_ = false;
    arriving_ = QImage();
    received_ = 0;
    helper_ = new QProcess(this);
    // The driver's own messages go where the program's go.
    helper_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(helper_, &QProcess::readyReadStandardOutput, this, &Scanner::receive);
    connect(helper_, &QProcess::finished, this, &Scanner::helperEnded);
    connect(helper_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            helperEnded();
    });
    helper_->start(helperPath(), {libraryName()});
}

// Takes the outcome's header, then the picture's bytes straight into the picture, which
// exists once the header has announced it.
void Scanner::receive()
{
    if (arriving_.isNull()) {
        if (!helper_->canReadLine())
            return;
        const std::optional<OutcomeHeader> header = parseOutcomeHeader(helper_->readLine(64));
        if (!header)
            return finish(kHelperFailed);
        if (header->status != 0)
            return finish(header->status);
        arriving_ = QImage(header->size, QImage::Format_RGB888);
        if (arriving_.isNull())
            return finish(SANE_STATUS_NO_MEM);
    }
    const qint64 got =
        helper_->read(reinterpret_cast<char*>(arriving_.bits()) + received_, arriving_.sizeInBytes() - received_);
    received_ += std::max<qint64>(got, 0);
    if (received_ == arriving_.sizeInBytes()) {
        transferred_ = std::move(arriving_);
        finish(SANE_STATUS_GOOD);
    }
}

// The helper ended or never started before the whole outcome arrived.
void Scanner::helperEnded()
{
    if (helper_)
        receive();
    if (helper_)
        finish(kHelperFailed);
}

// The helper is left to end the scan by itself; the outcome is told once the caller's
// current step has returned.
void Scanner::finish(int status)
{
    abandonHelper();
    arriving_ = QImage();
    errorCode_ = status;
    QMetaObject::invokeMethod(
        this, [this, status] { status == SANE_STATUS_GOOD ? Q_EMIT TransferComplete() : Q_EMIT TransferFailed(); },
        Qt::QueuedConnection);
}

void Scanner::SaveFile(const QString& path)
{
    if (transferred_.isNull()) {
        errorCode_ = kNoPicture;
        return;
    }
    errorCode_ = transferred_.save(path, "BMP") ? SANE_STATUS_GOOD : kSaveFailed;
}

} // namespace scanning
