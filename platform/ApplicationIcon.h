#pragma once

#include <QString>

namespace platform {

// Gives every window of the program its icon from the PNG renditions
// "wordscout-<size>.png" in `folder`, one image per size. PNG is read by Qt
// itself, where the SVG would load the SVG engine on every launch.
void installApplicationIcon(const QString& folder);

} // namespace platform
