// Arbitrary bytes as a frame-animation file: parsed by the model parser and, when it is a
// frame-animation record, built into a composition on a weak and a strong device, then
// looked up at a few times. A record is either refused or gives a finite duration, at most
// one key frame per file key frame plus the closing one, and only textures it lists.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/SceneAnimation/FrameAnimationComp.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// 0 stands for "no key frame kept"; listed names get 1 + their hash.
uint64_t keyFor(const String& name) { return 1 + std::hash<std::string>()(name.str()) % 1000003; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool started = [] {
        registerFoundationClasses();
        registerPALClasses();
        ModelObjectManager::instance().registerClass<FrameAnimationCompJSON>();
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)started;
    Ref<Data> content = Data::withBytes(bytes, size);
    const Ref<FrameAnimationCompJSON> record = JsonParser::parseWithContent(content.get()).as<FrameAnimationCompJSON>();
    if (!record) return 0;
    for (bool highEnd : {false, true}) {
        FrameAnimationComp comp;
        if (!comp.constructFromJSONClass(record.get(), highEnd, keyFor)) continue;
        check(std::isfinite(comp.duration()) && comp.duration() >= 0);
        const auto& keys = comp.textureKeySequence();
        check(keys.count() >= 1 && keys.count() <= static_cast<size_t>(comp.numKeyFrames()) + 1);
        check(comp.sizeSequence().count() == keys.count() && comp.offsetSequence().count() == keys.count());
        for (float t : {-1.0f, 0.0f, 0.05f, comp.duration() * 0.5f, comp.duration(), comp.duration() + 1}) {
            const uint64_t key = keys.valueAtTime(t);
            bool listed = key == 0;
            for (const Value& name : *record->frameTextureNames())
                if (name.isString() && keyFor(name.stringValue()) == key) listed = true;
            check(listed);
            comp.sizeSequence().valueAtTime(t);
            comp.offsetSequence().valueAtTime(t);
        }
    }
    return 0;
}
