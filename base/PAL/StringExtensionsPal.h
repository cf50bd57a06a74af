#pragma once
// String conveniences that need more than the foundation: the collision-free string key
// and display names in the game's current language.

#include <cstdint>
#include <functional>

#include "base/platform/foundation/Value.h"

class Bundle;

// The string's key in the process-wide string-key table: equal strings always get the
// same key, different strings never share one (a string whose hash is taken gets the next
// free value). Keys can differ between runs. 0 for nil; never 0 otherwise.
uint64_t Q7hash(const String& text);

// The display name of a value read from server data: a non-empty string itself; the
// localized "S_BASE_NO_NAME" for the empty string and for anything that is not a string
// (the null marker, a number, an object); nil for nil.
String asName(const Value& value);

// The game's current language bundle. The game context installs its provider at
// start-up; until then, and after nullptr, it is the main bundle.
using BundleProvider = std::function<Ref<Bundle>()>;
void setCurrentBundleProvider(BundleProvider provider);
Ref<Bundle> currentBundle();

namespace q7hash_detail {
// Q7hash starting from the given hash instead of the string's own; lets tests make two
// strings collide.
uint64_t keyFrom(const String& text, uint64_t startHash);
}  // namespace q7hash_detail
