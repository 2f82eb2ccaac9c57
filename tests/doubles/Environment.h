#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Sets the process's environment variable `name` to `value`; a null value
// removes it (an empty one sets it empty).
inline void setEnvironment(const char* name, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// Environment variables set for one scope; its end puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment()
    {
        for (auto s = saved_.crbegin(); s != saved_.crend(); ++s) {
            if (s->wasSet)
                qputenv(s->name, s->value);
            else
                qunsetenv(s->name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // As setEnvironment().
    void set(const char* name, const QByteArray& value)
    {
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        setEnvironment(name, value);
    }

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};
