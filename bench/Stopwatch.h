#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include <time.h>

// Wall-clock time in milliseconds since construction.
class Stopwatch {
public:
    double elapsedMs() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

inline double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2.0;
}

// The calling thread's CPU time in milliseconds since construction: what a
// call cost itself, whatever else the machine runs meanwhile.
class ThreadCpuStopwatch {
public:
    double elapsedMs() const { return nowMs() - start_; }

private:
    static double nowMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    double start_ = nowMs();
};
