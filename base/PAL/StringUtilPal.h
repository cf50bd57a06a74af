#pragma once
// Digests, Base64, the repeating-key XOR scramble, public-key encryption of texts,
// percent-encoding and the server host names, shared by the API client, the caches and
// the download manager. Stateless apart from the certificate path setting; any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/platform/foundation/Object.h"
#include "base/platform/foundation/String.h"

class Data;

// The string encodings the Base64 helpers take (the platform's numbering). Both are
// ASCII-compatible, which is all Base64 text needs.
enum class StringEncoding { ASCII = 1, UTF8 = 4 };

// HMAC-SHA256 of the message bytes keyed by the key bytes.
std::array<uint8_t, 32> hmacSha256(std::string_view key, std::string_view message);

// Base64 (RFC 4648 alphabet, "=" padding, no line breaks) of the data, as text made with
// the encoding; "" for nil or empty data.
String stringUtilPalBase64Encode(const Data* data, StringEncoding encoding);
// The text turned into bytes with the encoding, then decoded; bytes outside the alphabet
// ("=", white space, line breaks) are skipped. Nil when the text cannot be turned into
// bytes with that encoding (non-ASCII text in ASCII).
Ref<Data> stringUtilPalBase64Decode(const String& text, StringEncoding encoding);
// XORs the buffer in place with the key repeated; false (buffer untouched) for an empty key.
bool stringUtilPalXorWithKey(uint8_t* buffer, size_t count, const uint8_t* key, size_t keyLength);

class StringUtilPal {
public:
    StringUtilPal() = delete;

    // ---- digests: 32 lower-case hexadecimal digits ----
    // MD5 of the text's UTF-8 bytes up to its first zero byte.
    static String md5(const String& text);
    static String md5String(const Data* data);
    // MD5 of the file's contents, read in pieces so memory stays flat; nil when the file
    // cannot be opened or read.
    static String stringWithMD5OfFilePath(const String& path);

    // ---- Base64 ----
    static String base64Encode(const Data* data);
    static Ref<Data> base64Decode(const String& text);

    // ---- scrambling with a repeating key; applying it twice gives the input back ----
    // A new mutable data; nil for nil data or an empty key.
    static Ref<Data> obfuscateWithKey(const Data* data, const Data* key);
    // Over the UTF-8 bytes; nil when the result is not valid UTF-8 or the key is empty.
    static String obfuscateWithKey(const String& text, const String& key);

    // ---- public-key encryption ----
    // The text's UTF-8 bytes encrypted with the server's RSA public key (PKCS#1 v1.5) as
    // Base64 text; nil on any failure (no certificate, no RSA key, text too long).
    static String encrypt(const String& text);
    // The DER X.509 certificate that holds the server's public key; read on every call to
    // encrypt. By default the main bundle's resource "public_key" of type "der"; an
    // empty path restores the default.
    static String publicKeyCertificatePath();
    static void setPublicKeyCertificatePath(const String& path);

    // ---- URLs ----
    // Percent escapes (upper-case hex of the UTF-8 bytes) for everything but letters,
    // digits and "-._~", so the result can stand as one query value.
    static String urlEncode(const String& text);
    // Escapes replaced by the bytes they stand for; nil for a malformed escape or when the
    // result is not valid UTF-8. "+" stays "+".
    static String urlDecode(const String& text);

    // ---- server hosts ----
    // The test host; a non-empty option is recorded as C_ENV_QA_HOST_OPTION and named in it.
    static String createQABaseHostStringWithAppName(const String& appName, const String& hostOption);
    // "<app>.<brand>.com".
    static String createProdBaseHostStringWithAppName(const String& appName, const String& brandName);
    // A developer's host on port 8888.
    static String createLocalBaseHostStringWithAppName(const String& appName);
};
