#include "vannic/framework/Api/Hmac.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/MathUtil.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Log.h"

namespace {
constexpr const char* kSigningTable = "Api";

struct SigningKeys {
    std::mutex mutex;
    String first;   // nil: read from the resources on next use
    String second;
};

SigningKeys& keys() {
    static SigningKeys* k = new SigningKeys;  // for the life of the process
    return *k;
}

String resourceSetting(const char* key) {
    Ref<Bundle> bundle = Bundle::mainBundle();
    String value = bundle ? bundle->localizedStringForKey(key, String(), kSigningTable) : String();
    if (value.isEmpty() || value == key) {
        LOG_DIAG("Hmac: the setting \"%s\" is missing from the \"%s\" resources; requests go unsigned", key, kSigningTable);
        return String("");
    }
    return value;
}

String keyFor(String SigningKeys::*slot, const char* resourceKey) {
    SigningKeys& k = keys();
    std::lock_guard<std::mutex> lock(k.mutex);
    if ((k.*slot).isNil()) k.*slot = resourceSetting(resourceKey);
    return k.*slot;
}

using Inputs = std::array<std::string_view, 4>;  // token, method, parameters, context

// The first non-empty input at or after the start index (derived from the summed
// lengths), wrapping around.
std::string_view selectorInput(const Inputs& in) {
    size_t total = 0;
    for (auto s : in) total += s.size();
    const size_t start = total % 4;
    for (size_t i = 0; i < 4; ++i)
        if (!in[(start + i) % 4].empty()) return in[(start + i) % 4];
    return {};
}

char letter(unsigned value) { return static_cast<char>('A' + value % 26); }

std::string mixed(const Inputs& in, const std::string& selector, bool newVariant) {
    const std::string_view token = in[0], method = in[1], param = in[2], context = in[3];
    const std::array<Inputs, 3> orderings = {Inputs{token, method, param, context}, Inputs{method, param, token, method},
                                             Inputs{context, context, param, token}};
    size_t longest = 0;
    for (auto s : in) longest = std::max(longest, s.size());
    const size_t n = selector.size();
    auto sel = [&](size_t i) { return static_cast<unsigned char>(selector[i % n]); };
    std::string out;
    out.reserve(longest * 4);
    for (size_t j = 0; j < longest; ++j) {
        const Inputs& ordering = newVariant ? orderings[(sel(j) + sel(j + 1)) % 3] : orderings[sel(j) % 3];
        for (size_t k = 0; k < 4; ++k) {
            const std::string_view text = ordering[k];
            if (!newVariant) {
                if (j < text.size()) out += letter(static_cast<unsigned char>(text[j]));
                else out += k == 0 ? 'Q' : letter(static_cast<unsigned>(j + k * 7));
            } else if (text.empty()) {
                out += letter(static_cast<unsigned>(j * 5 + k));
            } else {
                const unsigned char c = static_cast<unsigned char>(text[(j + k) % text.size()]);
                out += letter(c + sel(j * 4 + k) + static_cast<unsigned>(j));
            }
        }
    }
    return out;
}

String sign(const std::string& mixedText, const String& constant, const String& token) {
    const String inner = Hmac::calculateHmac(String(mixedText), constant);
    return Hmac::calculateHmac(String(mixedText), token.stringByAppendingString(inner.view()));
}
}  // namespace

String Hmac::calculateHmac(const String& text, const String& key) {
    const auto digest = hmacSha256(key.view(), text.view());
    Ref<Data> data = Data::withBytes(digest.data(), digest.size());
    return StringUtilPal::base64Encode(data.get());
}

String Hmac::calculateApiHash(const String& token, const String& method, const String& param, const String& content) {
    return calculateApiHash(token, method, param, content, signingKey());
}

String Hmac::calculateApiHash(const String& token, const String& method, const String& param, const String& content,
                              const String& constant) {
    const Inputs in{token.view(), method.view(), param.view(), content.view()};
    std::string selector(selectorInput(in));
    selector += constant.view();
    if (selector.empty()) selector = "Q";
    return sign(mixed(in, selector, false), constant, token.isNil() ? String("") : token);
}

String Hmac::calculateNewApiHash(const String& token, const String& method, const String& param, const String& content) {
    return calculateNewApiHash(token, method, param, content, signingKey(), secondSigningKey(),
                               ConfigManager::instance().C_CLIENT_VERSION());
}

String Hmac::calculateNewApiHash(const String& token, const String& method, const String& param, const String& content,
                                 const String& constant, const String& secondConstant, const String& clientVersion) {
    const Inputs in{token.view(), method.view(), param.view(), content.view()};
    std::string selector(selectorInput(in));
    for (char c : clientVersion.view())
        if (c >= '0' && c <= '9') selector += c;
    selector += secondConstant.view();
    if (selector.empty()) selector = "Q";
    return sign(mixed(in, selector, true), constant, token.isNil() ? String("") : token);
}

int Hmac::computeHash(const String& text, int seed) { return MathUtil::computeHash(text, seed); }

String Hmac::signingKey() { return keyFor(&SigningKeys::first, "apiSigningKey"); }

void Hmac::setSigningKey(const String& key) {
    std::lock_guard<std::mutex> lock(keys().mutex);
    keys().first = key;
}

String Hmac::secondSigningKey() { return keyFor(&SigningKeys::second, "apiSecondSigningKey"); }

void Hmac::setSecondSigningKey(const String& key) {
    std::lock_guard<std::mutex> lock(keys().mutex);
    keys().second = key;
}
