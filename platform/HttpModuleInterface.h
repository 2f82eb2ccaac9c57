#pragma once

// What the HTTP client module (a shared library of our own, the only code that
// links libcurl) and the program that loads it agree on: one C entry point.
// Keeping curl out of the program keeps its libraries off the launch.

#include <stddef.h>

extern "C" {

struct WordscoutHttpGet {
    // "http://host[:port]/path"
    const char* url;
    // Sent as the User-Agent header when not empty.
    const char* userAgent;
    // Bounds the whole request, from connecting to the last byte.
    long timeoutMs;
    // A longer body, declared or received, ends the transfer as a failure.
    long long maxBodySize;
    // Becomes readable when the caller wants the request to stop; -1 for none.
    int stopFd;
    // Receives the body piece by piece, never past maxBodySize in all.
    void (*append)(void* body, const char* data, size_t size);
    void* body;
};

// Makes the GET on the calling thread. 1 when the whole body of a 200 reply
// arrived; 0 for any other status, any failure, a cut reply, the time-out, a
// body past the cap or a stop.
typedef int (*WordscoutHttpGetFunction)(const WordscoutHttpGet* request);
}

// The entry point's name in the module.
inline constexpr char kWordscoutHttpGetSymbol[] = "wordscout_http_get_v1";
