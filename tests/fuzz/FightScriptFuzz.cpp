// Arbitrary bytes as the server's fight script and the argument of its call: the part
// before the first zero byte is the script, the rest the argument's JSON. The script is
// evaluated and "attackWithCitizen" called within a small heap and a short deadline, in two
// interpreters (the second loads the first one's compiled form). Nothing may crash, leak,
// read out of bounds or run unbounded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/platform/foundation/Log.h"
#include "vannic/framework/Combat/JavaScriptHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string script(input.substr(0, split));
    const std::string argument(split == std::string_view::npos ? std::string_view("{}") : input.substr(split + 1));
    JavaScriptHelper::Limits limits;
    limits.heapBytes = 4u << 20;
    limits.checks = 4;
    // The second interpreter loads the compiled form the first one left.
    for (int attack = 0; attack < 2; ++attack) {
        Ref<JavaScriptHelper> helper = JavaScriptHelper::initWithScript(String(script), limits);
        helper->executeFunction("attackWithCitizen", String(argument));
    }
    return 0;
}
