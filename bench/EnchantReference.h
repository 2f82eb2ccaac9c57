#pragma once

#include "platform/EnchantDictionarySet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Enchant asked directly, on a broker of its own, in the dictionary the
// program opens: the yardstick for the program's lookup.
class EnchantReference {
public:
    // Opens the dictionary that the program checks `code` in.
    explicit EnchantReference(const QString& code);
    EnchantReference(const EnchantReference&) = delete;
    EnchantReference& operator=(const EnchantReference&) = delete;

    bool isOpen() const { return dict_ != nullptr; }
    QString tag() const { return tag_; }

    // enchant_dict_suggest for the UTF-8 word, with the list freed; returns
    // the milliseconds it took.
    double timeSuggest(const QByteArray& utf8);
    // The non-empty suggestions, in Enchant's order.
    QStringList suggest(const QByteArray& utf8);

    // Milliseconds to start a broker, list every installed dictionary once
    // and free the broker.
    static double timeListing();

private:
    platform::EnchantDictionarySet dictionaries_;
    str_enchant_dict* dict_ = nullptr;
    QString tag_;
};
