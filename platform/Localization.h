#pragma once

#include <QString>

namespace platform {

// The text for `key` in the user's language, or `englishDefault` when the
// loaded catalogs have none. Asked anew on every call.
QString localizedString(const char* key, const QString& englishDefault);

} // namespace platform
