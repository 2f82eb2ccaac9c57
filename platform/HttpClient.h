#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <stop_token>

namespace platform {

struct HttpGetRequest {
    // Host (optionally "host:port") followed by the path, without a scheme:
    // everything up to the first "/" is the host.
    QString address;
    // Sent as the User-Agent header when not empty; CR and LF are left out.
    QString userAgent;
    // Bounds the whole request, from connecting to the last byte.
    std::chrono::milliseconds timeout{10000};
    // A longer body is a failure: the transfer stops there.
    qsizetype maxBodySize = 1024 * 1024;
};

// A plain-HTTP GET, made on the calling thread. Returns the reply's body
// whatever the status; a redirect is not followed (its own body is returned).
// Only a complete body counts: on a failure, a cut reply, the time-out, a body
// past the cap or a stop request, returns nothing. A stop request ends the
// wait at once. A proxy named by the environment (http_proxy) is used.
QByteArray httpGet(const HttpGetRequest& request, std::stop_token stop = {});

using HttpGet = std::function<QByteArray(const HttpGetRequest&, std::stop_token)>;

} // namespace platform
