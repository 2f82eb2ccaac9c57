#pragma once

#include <QString>

// A menu text as it reads on screen: the access-key mark ("&") dropped, a
// doubled mark shown as one "&".
inline QString withoutAccessKey(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}
