#include "HttpClient.h"

#include <curl/curl.h>

#include <memory>

namespace platform {

namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

struct Body {
    QByteArray bytes;
    qsizetype limit = 0;
};

size_t keepBody(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<Body*>(user);
    const auto arrived = static_cast<qsizetype>(size * count);
    // Answering less than was handed over ends the transfer with an error:
    // nothing past the limit is read, so memory stays bounded whatever the
    // server sends.
    if (arrived > body->limit - body->bytes.size())
        return 0;
    body->bytes.append(data, arrived);
    return size * count;
}

bool curlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Whether the one transfer has ended and curl reports it complete. A cut
// connection, the time-out and a body past the cap all end it with an error.
bool transferSucceeded(CURLM* multi)
{
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE)
            return message->data.result == CURLE_OK;
    }
    return false;
}

QByteArray headerSafe(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    bytes.removeIf([](char c) { return c == '\r' || c == '\n'; });
    return bytes;
}

} // namespace

QByteArray httpGet(const HttpGetRequest& request, std::stop_token stop)
{
    if (!curlReady() || stop.stop_requested())
        return {};
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi)
        return {};

    const QByteArray url = "http://" + request.address.toUtf8();
    const QByteArray userAgent = headerSafe(request.userAgent);
    Body body;
    body.limit = request.maxBodySize;

    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A stop during a slow name lookup must not wait for the resolver.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
    if (!userAgent.isEmpty())
        curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.constData());

    // curl_easy_perform() notices a stop request only about once a second
    // while the server is silent; driving the handle here lets a stop wake
    // the wait at once.
    if (curl_multi_add_handle(multi.get(), e) != CURLM_OK)
        return {};
    {
        CURLM* m = multi.get();
        const std::stop_callback wake(stop, [m] { curl_multi_wakeup(m); });
        // curl ends the transfer at the time-out; the deadline only guards
        // this loop against a transfer that never reports its end.
        const auto deadline = std::chrono::steady_clock::now() + request.timeout + std::chrono::seconds(2);
        int running = 1;
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < deadline) {
            if (curl_multi_perform(m, &running) != CURLM_OK || running == 0)
                break;
            if (curl_multi_poll(m, nullptr, 0, 1000, nullptr) != CURLM_OK)
                break;
        }
    }
    const bool complete = !stop.stop_requested() && transferSucceeded(multi.get());
    curl_multi_remove_handle(multi.get(), e);
    return complete ? body.bytes : QByteArray();
}

} // namespace platform
