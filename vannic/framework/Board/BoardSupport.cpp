#include "vannic/framework/Board/BoardSupport.h"

#include <charconv>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace board_detail {

GameContextBase& context() { return GameContextBase::instance(); }

ConfigManager& config() { return ConfigManager::instance(); }

Ref<DriveStar> driveStarNamed(DriveModel& model, const char* className) {
    // The drive stars belong to the board's scene objects, above the board: made by name.
    const ClassInfo* cls = ClassRegistry::classNamed(className);
    Ref<DriveStar> star = cls ? cast<DriveStar>(cls->createInstance()) : Ref<DriveStar>();
    if (star) star->initWithModel(&model);
    return star;
}

bool blockExpansions() { return config().C_USE_BLOCK_EXPANSION(); }

int32_t now() { return context().now(); }

UserInfoBase* player() { return context().userInfo().get(); }

Value appConstant(std::string_view name) { return context().appConstantForKey(name); }

String eventParticleScheme(const char* event) {
    Ref<Dictionary> data = context().driveStarData();
    Ref<Dictionary> particles = data ? data->dictionaryForKey("eventParticles") : Ref<Dictionary>();
    return particles ? particles->stringForKey(event) : String();
}

std::string_view decimalKey(int64_t number) { return items_detail::decimalKey(number); }

namespace {
template <class T>
bool parseInteger(std::string_view text, T& value) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}
}  // namespace

bool parseInt32(std::string_view text, int32_t& value) { return parseInteger(text, value); }
bool parseInt64(std::string_view text, int64_t& value) { return parseInteger(text, value); }

String formatWithOneInteger(std::string_view format, int64_t value) {
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            out.push_back(format[i++]);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out.push_back('%');
            i += 2;
            continue;
        }
        size_t end = i + 1;
        while (end < format.size() && std::string_view("hlqzjt").find(format[end]) != std::string_view::npos) ++end;
        const bool integer = end < format.size() && std::string_view("diu").find(format[end]) != std::string_view::npos;
        if (integer && !filled) {
            out += std::to_string(value);
            filled = true;
            i = end + 1;
        } else {
            out.push_back('%');
            ++i;
        }
    }
    return String(out);
}

}  // namespace board_detail
