#include "vannic/framework/Social/AccountTexts.h"

#include <string>
#include <string_view>

#include "vannic/framework/Shell/RootGameContext.h"

namespace account_texts {

namespace {

Value entry(const char* key) {
    const Ref<Dictionary> table = RootGameContext::instance().multiDeviceStrings();
    return table ? table->objectForKey(key) : Value();
}

// One pass: "%%" becomes "%", the first conversion whose letter is one of `letters` takes
// the argument, and anything else from a "%" on is copied as it stands.
String fillOne(const String& format, std::string_view letters, std::string_view argument) {
    const std::string_view text = format.view();
    std::string out;
    bool filled = false;
    for (size_t at = 0; at < text.size();) {
        if (text[at] != '%') {
            out.push_back(text[at++]);
            continue;
        }
        if (at + 1 < text.size() && text[at + 1] == '%') {
            out.push_back('%');
            at += 2;
            continue;
        }
        size_t end = at + 1;
        while (end < text.size() && std::string_view("lqz").find(text[end]) != std::string_view::npos) ++end;
        if (!filled && end < text.size() && letters.find(text[end]) != std::string_view::npos) {
            out.append(argument);
            filled = true;
            at = end + 1;
            continue;
        }
        out.push_back('%');
        ++at;
    }
    return String(out);
}

}  // namespace

String text(const char* key) {
    const Value value = entry(key);
    return value.isString() ? value.string() : String("");
}

Ref<Dictionary> alert(const char* key) {
    Ref<Dictionary> found = entry(key).as<Dictionary>();
    return found ? found : Dictionary::dictionary();
}

String withCount(const String& format, long long count) { return fillOne(format, "diu@", std::to_string(count)); }

String withText(const String& format, const String& text) { return fillOne(format, "@s", text.view()); }

}  // namespace account_texts
