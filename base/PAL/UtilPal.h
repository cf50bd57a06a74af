#pragma once
// Set filtering, whole-text pattern matching, random numbers, the conversion between server
// time (seconds since 1970) and client time (seconds since 2001), and calendar days.

#include <cstdint>

#include "base/platform/foundation/Value.h"

class Set;

class UtilPal {
public:
    UtilPal() = delete;

    // The members whose value for the key equals the value text. The text is read as a
    // number when the whole of it is one ("3", "-2.5"), so it matches a numeric field of
    // that value; otherwise as text. Neither the key nor the value is ever evaluated.
    static Ref<Set> filterSet(const Set* set, const String& key, const String& value);
    // YES when the whole text matches the regular expression (ECMAScript syntax, read by
    // characters). A pattern that cannot be used (malformed, or with back-references)
    // answers NO with one log line.
    static bool stringMatch(const String& text, const String& pattern);

    // Seeds the C library's random() with the current time in whole seconds (from the game's
    // fixed draws when a scripted player fixed them).
    static void initializeSeed();
    // 32 bits from the system's cryptographic generator; never needs a seed.
    static uint32_t randomInt();
    static bool isNan(double value);
    // The object's identity (its address).
    static long long uniqueKey(const Object* object) { return static_cast<long long>(reinterpret_cast<intptr_t>(object)); }

    // Client time now, seconds since 2001-01-01 00:00:00 UTC, from the current clock.
    static double getClientTimeCurrent();
    static double convertServerTimeToClientTime(double serverTime);
    static double convertClientTimeToServerTime(double clientTime);
    // Midnight of the instant's calendar day in the zone (an IANA name), server seconds; the
    // instant itself when the zone cannot be used.
    static int64_t startOfDayInZone(int64_t serverSeconds, const char* zone);
};
