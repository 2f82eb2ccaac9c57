#include "CommonPreferencesModule.h"

#include <QFile>
#include <QHash>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace CommonPreferencesModule {

namespace {

const QString kSeparator = QStringLiteral(" = ");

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
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    auto& table = dictionary_();
    if (!table)
        table.emplace();
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        storeLine(*table, QString::fromUtf8(bytes));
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
    // Like a BASIC CDbl: the leading number of the text, 0 when there is none.
    // Independent of the C locale, which a French desktop sets to a comma.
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
