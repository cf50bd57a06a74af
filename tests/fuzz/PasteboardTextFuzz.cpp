// Arbitrary bytes left under a pasteboard's plain-text type: the text read back is nil or
// well-formed UTF-8 equal to the bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/platform/app/Pasteboard.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static Ref<Pasteboard> board = [] {
        Log::setSink([](std::string_view) {});
        char dir[] = "/tmp/pasteboard-fuzz-XXXXXX";
        if (!::mkdtemp(dir)) std::abort();
        Files::setUserDataDirectory(dir);
        return Pasteboard::pasteboardWithName("fb_app_attribution", true);
    }();
    if (!board || !board->setData(Data::withBytes(bytes, size), "public.utf8-plain-text")) std::abort();
    const String text = board->string();
    if (text.isNil()) return 0;
    if (text.view() != std::string_view(reinterpret_cast<const char*>(bytes), size)) std::abort();
    // Decoding and encoding again gives the same bytes only for well-formed text.
    std::string again;
    for (size_t i = 0; i < text.size();) utf8Append(again, utf8Decode(text.view(), i));
    if (again != text.view()) std::abort();
    return 0;
}
