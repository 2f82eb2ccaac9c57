#pragma once

#include <QString>

#include <stop_token>
#include <thread>

// Looks on the maker's web site for a newer version, on a thread of its own,
// and announces one in a message box. Every failure is silent.
class CheckForUpdateThread {
public:
    CheckForUpdateThread() = default;
    // Cancels a request still waiting and waits for the thread to end.
    ~CheckForUpdateThread();

    CheckForUpdateThread(const CheckForUpdateThread&) = delete;
    CheckForUpdateThread& operator=(const CheckForUpdateThread&) = delete;

    // Starts Event_Run on a new thread and returns at once; throws
    // std::system_error when the system gives no thread.
    void Run();
    // Asks a running check to stop; its request ends at once, nothing is shown.
    void cancel();

    // Fetches the version file and tests it. Runs on the check's own thread
    // and touches no widget: a message is posted to the GUI thread.
    void Event_Run();

    // The site's folder for an application: its name without spaces, lower
    // case, as one path segment ("/", "?", "#" and dot segments escaped).
    static QString nameKey(const QString& applicationName);

private:
    static QString NewVersionAvailableMessage();

    std::stop_source stop_;
    std::thread thread_;
};
