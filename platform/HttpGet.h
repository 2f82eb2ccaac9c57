#pragma once

#include <QByteArray>

#include <functional>
#include <stop_token>

namespace platform {

struct HttpGetRequest;

// A plain-HTTP GET, made on the calling thread. Returns the body of a 200
// reply; any other status returns nothing, and a redirect is not followed.
// Only a complete body counts: on a failure, a cut reply, the time-out, a body
// past the cap or a stop request, returns nothing. A stop request ends the
// wait at once. A proxy named by the environment (http_proxy) is used.
// The request itself is described in HttpClient.h.
using HttpGet = std::function<QByteArray(const HttpGetRequest&, std::stop_token)>;

} // namespace platform
