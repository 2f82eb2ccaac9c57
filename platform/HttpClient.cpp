/*
 * Provides HttpGet callables that pass each request to a separately loaded HTTP module. All copies
 * of the returned callable share one ModuleEntry, so the library is loaded once, on the first GET.
 * getThrough fills a WordscoutHttpGet and points its body sink at a local QByteArray. It also ties
 * the stop_token to an eventfd that the module polls.
 */
#include "HttpClient.h"

#include "BuildSettings.h"
#include "HttpModuleInterface.h"

#include <QLibrary>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// The module's entry point, resolved on first use. The module stays loaded
// for the rest of the process: curl keeps global state.
class ModuleEntry {
public:
    explicit ModuleEntry(QString path) : path_(std::move(path)) {}

    WordscoutHttpGetFunction get()
    {
        // call_once makes a failed load final as well: entry_ stays null and later GETs return
        // nothing without trying again. The QLibrary going out of scope does not unload the
        // library.
        std::call_once(once_, [this] {
            QLibrary library(path_);
            if (library.load())
                entry_ = reinterpret_cast<WordscoutHttpGetFunction>(library.resolve(kWordscoutHttpGetSymbol));
        });
        return entry_;
    }

private:
    QString path_;
    std::once_flag once_;
    WordscoutHttpGetFunction entry_ = nullptr;
};

// A descriptor that becomes readable when the stop is requested; the module
// waits on it beside the connection.
class StopSignal {
public:
    // Non-blocking, so raise() never waits on a full counter; a negative fd marks a failed
    // eventfd, which getThrough treats as failure.
    StopSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~StopSignal()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    int fd() const { return fd_; }
    void raise() const
    {
        const std::uint64_t one = 1;
        // Adds 1 to the counter, which makes the descriptor readable; the result is ignored
        // because a full counter already reads as readable.
        [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
    }

private:
    int fd_;
};

void appendBody(void* body, const char* data, size_t size)
{
    static_cast<QByteArray*>(body)->append(data, static_cast<qsizetype>(size));
}

QByteArray headerSafe(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    // Removing CR and LF keeps the value from ending the header line and starting another.
    bytes.removeIf([](char c) { return c == '\r' || c == '\n'; });
    return bytes;
}

QByteArray getThrough(ModuleEntry& module, const HttpGetRequest& request, std::stop_token stop)
{
    // Checked before module.get(), so a stop that was already requested never triggers the load.
    if (stop.stop_requested())
        return {};
    const WordscoutHttpGetFunction entry = module.get();
    const StopSignal stopSignal;
    if (!entry || stopSignal.fd() < 0)
        return {};
    // The callback runs raise() at once if a stop was already requested. It is declared after
    // stopSignal, so it is removed before the descriptor is closed.
    const std::stop_callback wake(stop, [&stopSignal] { stopSignal.raise(); });

    const QByteArray url = "http://" + request.address.toUtf8();
    const QByteArray userAgent = headerSafe(request.userAgent);
    QByteArray body;
    WordscoutHttpGet get{};
    get.url = url.constData();
    get.userAgent = userAgent.constData();
    get.timeoutMs = static_cast<long>(request.timeout.count());
    get.maxBodySize = request.maxBodySize;
    get.stopFd = stopSignal.fd();
    get.append = appendBody;
    get.body = &body;
    // A stop that arrives after the module reported success still throws the body away.
    const bool complete = entry(&get) == 1 && !stop.stop_requested();
    return complete ? body : QByteArray();
}

} // namespace

HttpGet httpClientModule(const QString& moduleFolder)
{
    auto module = std::make_shared<ModuleEntry>(moduleFolder + QStringLiteral("/" WORDSCOUT_HTTP_MODULE_FILE));
    // The lambda copies the shared_ptr, so the entry outlives this call and every copy of the
    // HttpGet uses the same one.
    return [module](const HttpGetRequest& request, std::stop_token stop) { return getThrough(*module, request, stop); };
}

} // namespace platform
