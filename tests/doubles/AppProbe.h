#pragma once

#include "shell/App.h"

#include <QStringList>

// Reads what the application object keeps to itself.
struct AppProbe {
    // The item names with a registered menu handler, in registration order.
    static QStringList menuHandlerNames(const App& app)
    {
        QStringList names;
        for (const auto& entry : app.menuHandlers_)
            names << entry.first;
        return names;
    }
};
