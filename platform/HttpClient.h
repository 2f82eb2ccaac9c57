#pragma once

#include "HttpGet.h"

#include <QString>

#include <chrono>

namespace platform {

struct HttpGetRequest {
    // Host (optionally "host:port") followed by the path, without a scheme:
    // everything up to the first "/" is the host.
    QString address;
    // Sent as the User-Agent header when not empty; CR and LF are left out.
    QString userAgent;
    // Bounds the whole request, from connecting to the last byte.
    std::chrono::milliseconds timeout{10000};
    // A longer body, or a longer declared length, is a failure: the transfer
    // stops there.
    qsizetype maxBodySize = 1024 * 1024;
};

// GETs through the HTTP client module in `moduleFolder`. The module, and with
// it the HTTP library, is loaded on the first GET, not before. When it cannot
// be loaded, every GET returns nothing and no request is made.
HttpGet httpClientModule(const QString& moduleFolder);

} // namespace platform
