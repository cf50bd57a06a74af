#include "vannic/framework/Achievements/AchievementText.h"

#include <string>
#include <vector>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace achievement_text {

String formatWithObjects(const String& format, std::initializer_list<String> arguments) {
    const std::string_view text = format.view();
    const std::vector<String> args(arguments);
    std::string out;
    size_t next = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            out.push_back(text[at]);
            continue;
        }
        const char conversion = at + 1 < text.size() ? text[at + 1] : '\0';
        if (conversion == '%') {
            out.push_back('%');
        } else if (conversion == '@' && next < args.size()) {
            out += args[next++].view();
        } else {
            LOG_DIAG("An achievement text asks for what it is not given; shown as written: %@", format);
            return format;
        }
        ++at;
    }
    return String(out);
}

String amount(int64_t value) { return StringFormats::stringWithAmount(value); }

String localized(const char* key) { return StringFormats::localizedString(String(key)); }

String rankName(int32_t rank) {
    const Value names = GameContextBase::instance().appConstantForKey("achievementRankNames");
    const Array* list = names.ptr<Array>();
    if (!list || rank < 1 || static_cast<size_t>(rank) > list->count()) return String("");
    const Value name = list->objectAtIndex(static_cast<size_t>(rank) - 1);
    return name.isString() ? name.string() : String("");
}

}  // namespace achievement_text
