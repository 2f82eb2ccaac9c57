#pragma once

#include <QString>

#include <functional>

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP into the system's quit request, delivered
// on the GUI thread as the event class "aevt" and ID "quit". Needs a running
// QCoreApplication; call once.
void installQuitRequestHandler(std::function<void(const QString& eventClass, const QString& eventId)> handler);

} // namespace platform
