#pragma once

#include <QChar>
#include <QKeySequence>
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

// The access key a text marks, as Alt+letter reaches it: one mark, on a
// letter that every keyboard can type; a null character otherwise.
inline QChar accessKeyOf(const QString& text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    const int letter = key.isEmpty() ? 0 : int(key[0].key());
    return text.count(u'&') == 1 && letter >= Qt::Key_A && letter <= Qt::Key_Z ? QChar(letter) : QChar();
}
