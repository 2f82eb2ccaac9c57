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
    // The body is kept up to this size; the transfer stops there.
    qsizetype maxBodySize = 1024 * 1024;
};

// A plain-HTTP GET, made on the calling thread. Returns the reply's body
// whatever the status; a redirect is not followed (its own body is returned).
// On a failure, the time-out or a stop request, returns what had arrived,
// possibly nothing. A stop request ends the wait at once.
QByteArray httpGet(const HttpGetRequest& request, std::stop_token stop = {});

using HttpGet = std::function<QByteArray(const HttpGetRequest&, std::stop_token)>;

} // namespace platform
