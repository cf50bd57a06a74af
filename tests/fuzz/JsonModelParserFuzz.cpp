// Arbitrary bytes through every reader and writer of the JSON layer: the model parser
// (into the test models, with lazily parsed members), the general reader, the
// depth-limited parser, both writers, and the cache-file writer. Nothing may crash, leak
// or read out of bounds; what the general reader accepts must write and read back equal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "tests/base/PAL/JsonTestModels.h"

namespace {

// Reads every element of the lazily parsed values reachable from the value.
void touch(const Value& v, int depth) {
    if (depth > 64) return;
    if (auto* holder = v.ptr<json_test::LazyHolder>()) {
        touch(Value(holder->testObj()), depth + 1);
        if (Ref<JsonCachedArray> a = holder->array())
            for (uint64_t i = 0; i < a->count(); ++i) touch(a->objectAtIndex(i), depth + 1);
        if (Ref<JsonCachedMap> m = holder->map()) {
            Ref<Array> keys = m->allKeys();
            for (const Value& key : *keys) touch(m->objectForKey(key), depth + 1);
        }
    } else if (auto* array = v.ptr<Array>()) {
        for (const Value& e : *array) touch(e, depth + 1);
    } else if (auto* dictionary = v.ptr<Dictionary>()) {
        for (const Dictionary::Entry& e : *dictionary) touch(e.value, depth + 1);
    }
}

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const String cacheFile = [] {
        registerFoundationClasses();
        registerPALClasses();
        json_test::registerTestModels();
        Log::setSink([](std::string_view) {});
        // Cache files on a memory file system where there is one: they are written twice per input.
        std::string dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return String(dir + "/fuzz_json_cache_" + std::to_string(getpid()) + ".json");
    }();
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    Ref<Data> content = Data::withBytes(bytes, size);

    Value model = JsonParser::parseWithContent(content.get());
    touch(model, 0);
    // Written back, it reads again (its unparsed parts may be deeper than a parse allows).
    if (model) JsonParser::parseWithString(JsonParser::writeObjectToString(model));

    Value plain = JsonParser::JSONValue(text);
    if (plain) {
        String general = JsonParser::JSONRepresentation(plain);
        check(JsonParser::JSONValue(general).isEqual(plain));
    }

    for (int depth : {0, 1, 2}) {
        Value partial = JsonParser::parseWithContentUpToDepth(content.get(), depth);
        if (partial) JsonParser::parseWithString(JsonParser::writeObjectToString(partial));
    }

    Ref<Array> paths = Array::with({Value("a"), Value("a.b"), Value("gameData.items"), Value("type")});
    JsonParser::writeContent(content.get(), paths.get(), cacheFile, "a");
    JsonParser::mergeContent(content.get(), paths.get(), cacheFile, "a", "b");
    return 0;
}
