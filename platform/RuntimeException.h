#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <string>

namespace platform {

// An error raised by the program's own code: a type name, an error number, a
// message and the call stack where it was raised.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {}, int errorNumber = 0);

    virtual QString typeName() const { return QStringLiteral("RuntimeException"); }
    int errorNumber() const { return errorNumber_; }
    const QString& message() const { return message_; }
    // Innermost frame first.
    const QStringList& stack() const { return stack_; }

    const char* what() const noexcept override { return what_.c_str(); }

protected:
    // For wrapping an exception that was raised elsewhere, keeping its stack.
    RuntimeException(QString message, int errorNumber, QStringList stack);

private:
    QString message_;
    int errorNumber_ = 0;
    QStringList stack_;
    std::string what_;
};

// Using a reference that is not there.
class NilObjectException : public RuntimeException {
public:
    NilObjectException() : RuntimeException(QString(), 0) {}
    QString typeName() const override { return QStringLiteral("NilObjectException"); }
};

// Returns `p`, or raises NilObjectException when it is null.
template <class T>
T* checkNotNil(T* p)
{
    if (!p)
        throw NilObjectException();
    return p;
}

// The current call stack as readable frames, innermost first, leaving out
// the frames of the capture itself.
QStringList captureStack(int skipFrames = 0);

} // namespace platform
