#include "vannic/framework/Board/BoardSupport.h"

#include <charconv>

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace board_detail {

GameContextBase& context() { return GameContextBase::instance(); }

ConfigManager& config() { return ConfigManager::instance(); }

bool blockExpansions() { return config().C_USE_BLOCK_EXPANSION(); }

int32_t now() { return context().now(); }

UserInfoBase* player() { return context().userInfo().get(); }

Value appConstant(std::string_view name) { return context().appConstantForKey(name); }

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

}  // namespace board_detail
