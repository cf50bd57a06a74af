#include "vannic/framework/Widgets/wrappers/SelectorAction.h"

#include <cstdio>
#include <set>

namespace Q7UI {

ValueFamily familyOfEncoding(const std::string& encoding) {
    if (encoding.empty()) return ValueFamily::Other;
    switch (encoding[0]) {
        case '@': return ValueFamily::Object;
        case 'B': case 'c': case 'C': case 's': case 'S': case 'i': case 'I': case 'l': case 'L': case 'q': case 'Q':
            return ValueFamily::Integer;
        case 'f': case 'd': return ValueFamily::Real;
        default: return ValueFamily::Other;
    }
}

void reportUnfitSelector(const Object& target, const std::string& selector) {
    static auto* reported = new std::set<std::string>();
    if (!reported->insert(std::string(target.className()) + " " + selector).second) return;
    std::printf("*** Q7UI: %s of %s does not fit its action and is not called\n", selector.c_str(), target.className());
    std::fflush(stdout);
}

}  // namespace Q7UI
