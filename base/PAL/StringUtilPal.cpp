#include "base/PAL/StringUtilPal.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/KeptFiles.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Utf8.h"

namespace {

// Background work (the shared operation queues, a transfer still ending) may digest while the
// process exits, and OpenSSL's exit handler would free its tables under it. Asked before any
// other use, OpenSSL leaves them to the process's end.
[[maybe_unused]] const int kCryptoKeptUntilTheProcessEnds = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Placeholders of the host templates and the templates themselves.
constexpr std::string_view kAppNamePlaceholder = "%APP_NAME%";
constexpr std::string_view kHostOptionPlaceholder = "%HOST_OPTION%";
constexpr const char* kQAHostTemplate = "%APP_NAME%.qa.vannic-test.com";
constexpr const char* kQAHostWithOptionTemplate = "%APP_NAME%-%HOST_OPTION%.qa.vannic-test.com";
constexpr const char* kLocalHostTemplate = "%APP_NAME%.dev.vannic.internal:8888";

std::string base64EncodeBytes(const uint8_t* in, size_t n) {
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const uint32_t g = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        out += kBase64Alphabet[g >> 18];
        out += kBase64Alphabet[(g >> 12) & 63];
        out += kBase64Alphabet[(g >> 6) & 63];
        out += kBase64Alphabet[g & 63];
    }
    if (n - i == 1) {
        const uint32_t g = uint32_t(in[i]) << 16;
        out += kBase64Alphabet[g >> 18];
        out += kBase64Alphabet[(g >> 12) & 63];
        out += "==";
    } else if (n - i == 2) {
        const uint32_t g = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8);
        out += kBase64Alphabet[g >> 18];
        out += kBase64Alphabet[(g >> 12) & 63];
        out += kBase64Alphabet[(g >> 6) & 63];
        out += '=';
    }
    return out;
}

// Bytes outside the alphabet are skipped; a trailing group of k (2 or 3) characters
// gives k - 1 bytes, a single leftover character nothing.
std::vector<uint8_t> base64DecodeBytes(std::string_view in) {
    static const auto table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
        return t;
    }();
    std::vector<uint8_t> out;
    out.reserve(in.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (char c : in) {
        const int v = table[static_cast<uint8_t>(c)];
        if (v < 0) continue;
        group = (group << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    if (count == 2) {
        out.push_back(static_cast<uint8_t>(group >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<uint8_t>(group >> 10));
        out.push_back(static_cast<uint8_t>(group >> 2));
    }
    return out;
}

// Malformed sequences decode as U+FFFD consuming one byte; a real U+FFFD takes three.
bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t start = i;
        if (utf8Decode(s, i) == U'\uFFFD' && i - start == 1) return false;
    }
    return true;
}

String hexDigest(const unsigned char* digest, size_t length) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return String(out);
}

String md5Hex(const void* bytes, size_t length) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_Digest(bytes, length, digest, &size, EVP_md5(), nullptr)) {
        LOG_DIAG("MD5 digest failed");
        return String();
    }
    return hexDigest(digest, size);
}

// The first queued OpenSSL error as text, for the log.
std::string openSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (!code) return "unknown error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

struct CHandleDeleter {
    void operator()(X509* p) const { X509_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(FILE* f) const { std::fclose(f); }
};
template <class T>
using CHandle = std::unique_ptr<T, CHandleDeleter>;

std::mutex& certificatePathMutex() {
    static std::mutex m;
    return m;
}
String& certificatePathSetting() {
    static String path;
    return path;
}

}  // namespace

std::array<uint8_t, 32> hmacSha256(std::string_view key, std::string_view message) {
    std::array<uint8_t, 32> digest{};
    unsigned int size = 0;
    static const unsigned char empty = 0;
    const auto* keyBytes = key.empty() ? &empty : reinterpret_cast<const unsigned char*>(key.data());
    const auto* messageBytes = message.empty() ? &empty : reinterpret_cast<const unsigned char*>(message.data());
    if (!HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), messageBytes, message.size(), digest.data(), &size))
        LOG_DIAG("HMAC-SHA256 failed: %s", openSslError());
    return digest;
}

String stringUtilPalBase64Encode(const Data* data, StringEncoding) {
    if (!data) return String("");
    return String(base64EncodeBytes(data->bytes(), data->length()));
}

Ref<Data> stringUtilPalBase64Decode(const String& text, StringEncoding encoding) {
    if (encoding == StringEncoding::ASCII) {
        for (unsigned char c : text.view())
            if (c >= 0x80) return nullptr;
    }
    return Data::withVector(base64DecodeBytes(text.view()));
}

bool stringUtilPalXorWithKey(uint8_t* buffer, size_t count, const uint8_t* key, size_t keyLength) {
    if (!key || keyLength == 0) {
        LOG_DIAG("XOR scramble refused: empty key");
        return false;
    }
    for (size_t i = 0; i < count; ++i) buffer[i] ^= key[i % keyLength];
    return true;
}

// ---- digests ----

String StringUtilPal::md5(const String& text) { return md5Hex(text.c_str(), std::strlen(text.c_str())); }

String StringUtilPal::md5String(const Data* data) {
    return data ? md5Hex(data->bytes(), data->length()) : md5Hex("", 0);
}

String StringUtilPal::stringWithMD5OfFilePath(const String& path) {
    // A file the disk refused is digested as it is kept.
    if (Ref<Data> kept = KeptFiles::find(path.view())) return md5String(kept.get());
    CHandle<FILE> file(std::fopen(path.c_str(), "rb"));
    if (!file) return String();
    CHandle<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    if (!ctx || !EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr)) return String();
    unsigned char piece[4096];
    for (;;) {
        const size_t n = std::fread(piece, 1, sizeof piece, file.get());
        if (n == 0) break;
        EVP_DigestUpdate(ctx.get(), piece, n);
    }
    // A directory opens but cannot be read; a half-read file has no true digest.
    if (std::ferror(file.get())) {
        LOG_DIAG("Cannot read %@ for its digest", path);
        return String();
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_DigestFinal_ex(ctx.get(), digest, &size)) return String();
    return hexDigest(digest, size);
}

// ---- Base64 ----

String StringUtilPal::base64Encode(const Data* data) { return stringUtilPalBase64Encode(data, StringEncoding::ASCII); }

Ref<Data> StringUtilPal::base64Decode(const String& text) { return Data::withVector(base64DecodeBytes(text.view())); }

// ---- scrambling ----

Ref<Data> StringUtilPal::obfuscateWithKey(const Data* data, const Data* key) {
    if (!data) return nullptr;
    std::vector<uint8_t> bytes = data->vector();
    if (!stringUtilPalXorWithKey(bytes.data(), bytes.size(), key ? key->bytes() : nullptr, key ? key->length() : 0))
        return nullptr;
    return Data::withVector(std::move(bytes), true);
}

String StringUtilPal::obfuscateWithKey(const String& text, const String& key) {
    if (text.isNil()) return String();
    std::string bytes = text.str();
    if (!stringUtilPalXorWithKey(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(),
                                 reinterpret_cast<const uint8_t*>(key.c_str()), key.size()))
        return String();
    if (!isValidUtf8(bytes)) return String();
    return String(bytes);
}

// ---- encryption ----

String StringUtilPal::publicKeyCertificatePath() {
    {
        std::lock_guard lock(certificatePathMutex());
        if (!certificatePathSetting().isEmpty()) return certificatePathSetting();
    }
    Ref<Bundle> bundle = Bundle::mainBundle();
    return bundle ? bundle->pathForResource("public_key", "der") : String();
}

void StringUtilPal::setPublicKeyCertificatePath(const String& path) {
    std::lock_guard lock(certificatePathMutex());
    certificatePathSetting() = path;
}

String StringUtilPal::encrypt(const String& text) {
    const String path = publicKeyCertificatePath();
    if (path.isEmpty()) {
        LOG_DIAG("Encryption failed: no public key certificate");
        return String();
    }
    Ref<Data> der = Files::readFile(path.view());
    if (!der) return String();
    const unsigned char* p = der->bytes();
    CHandle<X509> certificate(d2i_X509(nullptr, &p, static_cast<long>(der->length())));
    if (!certificate) {
        LOG_DIAG("Encryption failed: %@ is not a DER certificate (%s)", path, openSslError());
        return String();
    }
    CHandle<EVP_PKEY> key(X509_get_pubkey(certificate.get()));
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
        LOG_DIAG("Encryption failed: the certificate holds no RSA public key");
        ERR_clear_error();
        return String();
    }
    CHandle<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
        LOG_DIAG("Encryption failed: %s", openSslError());
        return String();
    }
    // Every UTF-8 byte of the text is encrypted, whatever characters it holds.
    const auto* plain = reinterpret_cast<const unsigned char*>(text.c_str());
    size_t cipherLength = 0;
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &cipherLength, plain, text.size()) <= 0) {
        LOG_DIAG("Encryption failed: %s", openSslError());
        return String();
    }
    std::vector<unsigned char> cipher(cipherLength);
    if (EVP_PKEY_encrypt(ctx.get(), cipher.data(), &cipherLength, plain, text.size()) <= 0) {
        LOG_DIAG("Encryption failed (text of %d bytes too long for the key?): %s", text.size(), openSslError());
        return String();
    }
    return String(base64EncodeBytes(cipher.data(), cipherLength));
}

// ---- URLs ----

String StringUtilPal::urlEncode(const String& text) {
    if (text.isNil()) return String();
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text.view()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return String(out);
}

String StringUtilPal::urlDecode(const String& text) {
    if (text.isNil()) return String();
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    const std::string_view in = text.view();
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        const int hi = i + 2 < in.size() ? hexValue(in[i + 1]) : -1;
        const int lo = i + 2 < in.size() ? hexValue(in[i + 2]) : -1;
        if (hi < 0 || lo < 0) return String();
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    if (!isValidUtf8(out)) return String();
    return String(out);
}

// ---- hosts ----

String StringUtilPal::createQABaseHostStringWithAppName(const String& appName, const String& hostOption) {
    if (hostOption.isEmpty())
        return String(kQAHostTemplate).stringByReplacingOccurrencesOfString(kAppNamePlaceholder, appName.view());
    ConfigManager::instance().setC_ENV_QA_HOST_OPTION(hostOption);
    return String(kQAHostWithOptionTemplate)
        .stringByReplacingOccurrencesOfString(kHostOptionPlaceholder, hostOption.view())
        .stringByReplacingOccurrencesOfString(kAppNamePlaceholder, appName.view());
}

String StringUtilPal::createProdBaseHostStringWithAppName(const String& appName, const String& brandName) {
    return format("%@.%@.com", appName, brandName);
}

String StringUtilPal::createLocalBaseHostStringWithAppName(const String& appName) {
    return String(kLocalHostTemplate).stringByReplacingOccurrencesOfString(kAppNamePlaceholder, appName.view());
}
