#pragma once
// The request signature ("sh") and the deterministic roll. The signing constants are
// settings: by default the main bundle's "Api" strings table ("apiSigningKey",
// "apiSecondSigningKey"); they are never logged.

#include "base/platform/foundation/String.h"

class Hmac {
public:
    Hmac() = delete;

    // HMAC-SHA256 of the text's UTF-8 bytes keyed by the key's, as Base64 text.
    static String calculateHmac(const String& text, const String& key);
    // The signature of a request from its session token, method, parameters text and
    // context (calculateApiHash:method:param:content:).
    static String calculateApiHash(const String& token, const String& method, const String& param, const String& content);
    // The second signature variant, used while C_USE_NEW_API_HASH is on.
    static String calculateNewApiHash(const String& token, const String& method, const String& param, const String& content);
    // The same with the constants and the client version given rather than the settings'
    // (a server checks with its own).
    static String calculateApiHash(const String& token, const String& method, const String& param, const String& content,
                                   const String& signingKey);
    static String calculateNewApiHash(const String& token, const String& method, const String& param, const String& content,
                                      const String& signingKey, const String& secondSigningKey, const String& clientVersion);
    // computeHash:seed: and computeHash:theSeed:, the roll of MathUtil::computeHash.
    static int computeHash(const String& text, int seed);

    static String signingKey();
    // A nil key restores the one from the resources.
    static void setSigningKey(const String& key);
    static String secondSigningKey();
    static void setSecondSigningKey(const String& key);
};
