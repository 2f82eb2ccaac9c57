#pragma once

#include "SpellChecker.h"

#include <memory>

namespace platform {

// The desktop's shared spell checker through Enchant 2; nullptr when Enchant
// cannot be started.
std::unique_ptr<SpellChecker> createEnchantSpellChecker();

} // namespace platform
