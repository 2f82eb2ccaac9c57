#include "CommonPreferencesModule.h"

#include "platform/RegularFile.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace CommonPreferencesModule {

namespace {

constexpr QLatin1StringView kSeparator(" = ");
// The file is eight short lines; a larger one is someone else's, and only
// its start is read.
constexpr qsizetype kReadBound = 1024 * 1024;

std::optional<QHash<QString, QString>>& dictionary_()
{
    static std::optional<QHash<QString, QString>> table;
    return table;
}

// The stored value, or nothing when there is no table or no such key.
std::optional<QString> lookup(const QString& key)
{
    const auto& table = dictionary_();
    if (!table)
        return std::nullopt;
    const auto found = table->constFind(key);
    if (found == table->constEnd())
        return std::nullopt;
    return *found;
}

void storeLine(QHash<QString, QString>& table, const QString& line)
{
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return;
    const qsizetype p = line.indexOf(kSeparator);
    if (p < 0) {
        // No separator: nothing stands before it, and the value is the text
        // from the third character on.
        table.insert(QString(), line.mid(2).trimmed());
        return;
    }
    table.insert(line.left(p).trimmed(), line.mid(p + kSeparator.size()).trimmed());
}

} // namespace

void loadFile(const QString& path)
{
    // One byte past the bound tells whether the file goes on.
    std::optional<QByteArray> bytes = platform::readRegularFileStart(path, kReadBound + 1);
    if (!bytes)
        return;
    if (bytes->size() > kReadBound) {
        // A line that the bound cuts would give a part of its value.
        bytes->truncate(bytes->lastIndexOf('\n', kReadBound - 1) + 1);
    }
    auto& table = dictionary_();
    if (!table)
        table.emplace();
    for (qsizetype start = 0; start < bytes->size();) {
        qsizetype end = bytes->indexOf('\n', start);
        if (end < 0)
            end = bytes->size();
        QByteArrayView line(bytes->constData() + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        storeLine(*table, QString::fromUtf8(line));
        start = end + 1;
    }
}

bool isValueOfVariableDefined(const QString& key)
{
    const auto value = lookup(key);
    return value && !value->isEmpty();
}

QString getStringOfVariable(const QString& key)
{
    return lookup(key).value_or(QString());
}

bool getBooleanOfVariable(const QString& key)
{
    return lookup(key).value_or(QString()) == QLatin1String("True");
}

double getDoubleOfVariable(const QString& key)
{
    const auto value = lookup(key);
    if (!value)
        return 0;
    // The number the text begins with: a minus sign or none, digits with a
    // point for the fraction and an exponent, or "inf"; 0 when the text does
    // not begin with a number, and for "nan". Always with a point, whatever the
    // locale says: a French desktop would make it a comma.
    const QByteArray text = value->toUtf8();
    double number = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), number);
    return std::isnan(number) ? 0 : number;
}

int32_t getIntegerOfVariable(const QString& key)
{
    const double number = std::trunc(getDoubleOfVariable(key));
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    if (number <= lowest)
        return std::numeric_limits<int32_t>::min();
    if (number >= highest)
        return std::numeric_limits<int32_t>::max();
    return int32_t(number);
}

QString getStringFromBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

void reset()
{
    dictionary_().reset();
}

} // namespace CommonPreferencesModule
