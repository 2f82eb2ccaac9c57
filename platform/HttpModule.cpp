// The HTTP client module: plain-HTTP GETs over libcurl, loaded by the program
// only when an update check runs.
#include "HttpModuleInterface.h"

#include <curl/curl.h>

#include <poll.h>

#include <chrono>
#include <memory>
#include <type_traits>

namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

struct Body {
    const WordscoutHttpGet* request = nullptr;
    long long received = 0;
};

size_t keepBody(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<Body*>(user);
    const size_t arrived = size * count;
    // Answering less than was handed over ends the transfer with an error:
    // nothing past the limit is read, so memory stays bounded whatever the
    // server sends.
    if (static_cast<unsigned long long>(arrived)
        > static_cast<unsigned long long>(body->request->maxBodySize - body->received))
        return 0;
    body->received += static_cast<long long>(arrived);
    body->request->append(body->request->body, data, arrived);
    return arrived;
}

bool curlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

bool stopRequested(int stopFd)
{
    if (stopFd < 0)
        return false;
    pollfd descriptor{stopFd, POLLIN, 0};
    return ::poll(&descriptor, 1, 0) > 0 && (descriptor.revents & POLLIN);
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

// Only a 200 reply carries the file asked for: a redirect or an error page
// is the server's own text, whatever it says.
bool replyIsOk(CURL* easy)
{
    long status = 0;
    return curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
}

int get(const WordscoutHttpGet& request)
{
    if (!curlReady() || stopRequested(request.stopFd) || request.maxBodySize < 0)
        return 0;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi)
        return 0;

    Body body;
    body.request = &request;
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, request.url);
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    // A declared length past the cap is refused before any of the body is
    // read, and so is one too large to hold, which curl would otherwise take
    // as "read until the connection closes".
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodySize));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A stop during a slow name lookup must not wait for the resolver.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
    if (request.userAgent && *request.userAgent)
        curl_easy_setopt(e, CURLOPT_USERAGENT, request.userAgent);

    // curl_easy_perform() notices a stop request only about once a second
    // while the server is silent; driving the handle here and waiting on the
    // stop descriptor as well lets a stop end the wait at once.
    CURLM* m = multi.get();
    if (curl_multi_add_handle(m, e) != CURLM_OK)
        return 0;
    // curl ends the transfer at the time-out; the deadline only guards this
    // loop against a transfer that never reports its end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.timeoutMs)
        + std::chrono::seconds(2);
    curl_waitfd stop{request.stopFd, CURL_WAIT_POLLIN, 0};
    const unsigned extraFds = request.stopFd >= 0 ? 1 : 0;
    int running = 1;
    bool stopped = false;
    while (!(stopped = stopRequested(request.stopFd)) && std::chrono::steady_clock::now() < deadline) {
        if (curl_multi_perform(m, &running) != CURLM_OK || running == 0)
            break;
        if (curl_multi_poll(m, extraFds ? &stop : nullptr, extraFds, 1000, nullptr) != CURLM_OK)
            break;
    }
    const bool complete = !stopped && transferSucceeded(m) && replyIsOk(e);
    curl_multi_remove_handle(m, e);
    return complete ? 1 : 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int wordscout_http_get_v1(const WordscoutHttpGet* request)
{
    return request && request->url && request->append ? get(*request) : 0;
}

static_assert(std::is_same_v<decltype(&wordscout_http_get_v1), WordscoutHttpGetFunction>);
