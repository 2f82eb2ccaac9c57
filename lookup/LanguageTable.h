#pragma once

#include <array>

struct LanguageRow {
    const char8_t* name; // UTF-8
    const char* code;
};

// The spell-checking languages the popup can offer, in the order shown.
const std::array<LanguageRow, 213>& languageTable();
