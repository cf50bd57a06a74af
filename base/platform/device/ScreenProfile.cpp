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

bool ScreenProfile::parse(std::string_view text, ScreenProfile& out, std::string* why) {
    auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    constexpr const char* kForm = "expected <long>x<short>[@<scale>][:phone|:tablet], e.g. 1024x768@2:tablet";
    ScreenProfile p;
    p.scale = 1;  // a size named without a scale has one pixel a point
    if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
        const std::string_view idiom = text.substr(colon + 1);
        if (idiom == "tablet") p.idiom = UserInterfaceIdiom::Pad;
        else if (idiom != "phone") return refuse(kForm);
        text = text.substr(0, colon);
    }
    if (const size_t at = text.find('@'); at != std::string_view::npos) {
        if (!readNumber(text.substr(at + 1), p.scale)) return refuse(kForm);
        text = text.substr(0, at);
    }
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return refuse(kForm);
    double a = 0, b = 0;
    if (!readNumber(text.substr(0, x), a) || !readNumber(text.substr(x + 1), b)) return refuse(kForm);
    p.portraitSize = Size{std::min(a, b), std::max(a, b)};
    const std::string bounds = "each side from " + std::to_string(int(kShortestSide)) + " to " + std::to_string(int(kLongestSide)) +
                               " points, a scale from 1 to " + std::to_string(int(kLargestScale)) + ", at most " +
                               std::to_string(int(kLargestPixels)) + " pixels a side";
    if (p.portraitSize.width < kShortestSide || p.portraitSize.height > kLongestSide) return refuse("no such screen: " + bounds);
    if (p.scale < 1 || p.scale > kLargestScale) return refuse("no such scale: " + bounds);
    if (p.portraitSize.height * p.scale > kLargestPixels) return refuse("too many pixels: " + bounds);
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
        std::string why;
        if (!parse(text, profile, &why)) LOG_DIAG("Ignoring %s=\"%s\": %s", kScreenVariable, text, why.c_str());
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
