#pragma once
// What the fight's pages and dialogs share: localised texts and server constants.

#include <string_view>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace combat_screens {
inline String localized(const char* key) { return StringFormats::localizedString(key); }
inline Value constant(std::string_view key) { return GameContextBase::instance().appConstantForKey(key); }
}  // namespace combat_screens
