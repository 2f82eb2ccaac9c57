#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets the process's environment variable `name` to `value`; a null value
// removes it (an empty one sets it empty).
inline void setEnvironment(const char* name, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}
