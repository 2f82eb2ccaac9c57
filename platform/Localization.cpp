#include "Localization.h"

#include <QtGlobal>

namespace platform {

QString localizedString(const char* key, const QString& englishDefault)
{
    // qtTrId() answers with the key itself when no loaded catalog has it.
    const QString text = qtTrId(key);
    return text == QLatin1String(key) ? englishDefault : text;
}

} // namespace platform
