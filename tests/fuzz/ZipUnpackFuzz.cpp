// Arbitrary bytes as a downloaded zip archive, unpacked into a folder: whatever happens,
// a file beside the folder keeps its contents and nothing appears outside the folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/ZipArchive.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// The folder's entries, as one text.
std::string listing(const std::string& folder) {
    std::string out;
    if (Ref<Array> names = Files::contentsOfDirectory(folder))
        for (const Value& name : *names) out += name.string().str() + "\n";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // work/in.zip, work/box/sentinel.txt beside the unpack folder work/box/unpack.
    static const std::string work = [] {
        registerFoundationClasses();
        Log::setSink([](std::string_view) {});
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string dir = base + "/fuzz_zip_" + std::to_string(getpid());
        Files::removeItem(dir);
        Files::createDirectories(dir + "/box");
        Files::writeFileAtomically(dir + "/box/sentinel.txt", "keep", 4);
        return dir;
    }();
    const std::string zip = work + "/in.zip";
    const std::string unpack = work + "/box/unpack";
    check(Files::writeFileAtomically(zip, bytes, size));
    (void)ZipArchive::unzipFileAtPath(String(zip), String(unpack));

    Ref<Data> sentinel = Files::readFile(work + "/box/sentinel.txt");
    check(sentinel && sentinel->view() == "keep");
    std::string box = listing(work + "/box");
    check(box == "sentinel.txt\nunpack\n" || box == "sentinel.txt\n");
    check(listing(work) == "box\nin.zip\n");
    Files::removeItem(unpack);
    return 0;
}
