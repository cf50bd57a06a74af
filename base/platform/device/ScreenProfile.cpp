#include "base/platform/device/ScreenProfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "base/platform/foundation/Log.h"

namespace {

constexpr const char* kScreenVariable = "LUMORA_SCREEN";

std::mutex& profileMutex() {
    static std::mutex m;
    return m;
}
std::optional<ScreenProfile>& explicitProfile() {
    static std::optional<ScreenProfile> profile;
    return profile;
}

bool readNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out > 0;
}

}  // namespace

bool ScreenProfile::parse(std::string_view text, ScreenProfile& out) {
    ScreenProfile p;
    p.scale = 1;  // a size named without a scale has one pixel a point
    if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
        const std::string_view idiom = text.substr(colon + 1);
        if (idiom == "tablet") p.idiom = UserInterfaceIdiom::Pad;
        else if (idiom != "phone") return false;
        text = text.substr(0, colon);
    }
    if (const size_t at = text.find('@'); at != std::string_view::npos) {
        if (!readNumber(text.substr(at + 1), p.scale)) return false;
        text = text.substr(0, at);
    }
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    double a = 0, b = 0;
    if (!readNumber(text.substr(0, x), a) || !readNumber(text.substr(x + 1), b)) return false;
    p.portraitSize = Size{std::min(a, b), std::max(a, b)};
    out = p;
    return true;
}

ScreenProfile ScreenProfile::current() {
    {
        std::lock_guard lock(profileMutex());
        if (explicitProfile()) return *explicitProfile();
    }
    ScreenProfile profile;
    if (const char* text = std::getenv(kScreenVariable); text && *text) {
        if (!parse(text, profile)) LOG_DIAG("Ignoring %s=\"%s\": expected e.g. 1024x768@2 or 1024x768:tablet", kScreenVariable, text);
    }
    return profile;
}

void ScreenProfile::setCurrent(const ScreenProfile& profile) {
    std::lock_guard lock(profileMutex());
    explicitProfile() = profile;
}

void ScreenProfile::resetCurrent() {
    std::lock_guard lock(profileMutex());
    explicitProfile().reset();
}
