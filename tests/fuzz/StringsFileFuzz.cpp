// Arbitrary bytes as a bundle's Localizable.strings (UTF-8, or UTF-16 after a byte-order
// mark): looking texts up must never crash or read out of bounds, whatever the file holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // A bundle folder on a memory file system where there is one: it is written per input.
    static const std::string folder = [] {
        registerFoundationClasses();
        Log::setSink([](std::string_view) {});
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string dir = base + "/fuzz_strings_" + std::to_string(getpid());
        Files::createDirectories(dir + "/en.lproj");
        return dir;
    }();
    if (!Files::writeFileAtomically(folder + "/en.lproj/Localizable.strings", bytes, size)) return 0;
    Ref<Bundle> bundle = Bundle::bundleWithPath(folder);
    if (!bundle) return 0;
    for (const char* key : {"key", "a", "", "CFBundleName", "\xC3\xA9"})
        (void)bundle->localizedStringForKey(key, "fallback", String());
    (void)bundle->localizedStringForKey("key", String(), "Missing");
    return 0;
}
