// Arbitrary bytes as a designer key-frame file: every object's entries parsed, played on a
// view (transform and opacity key frames per entry) and turned into widget animators. Key
// times and values always pair up, each entry adds at most one key of each kind, and an
// animator holds one key frame per "delta" element of each entry.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/UIFuzzStage.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Widgets/wrappers/GLAnimator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static UIFuzzStage stage(2, makeRect(0, 0, 480, 320));
    ManualClock* clock = stage.clock.get();
    UIView* stageView = stage.view.get();
    Ref<Data> content = Data::withBytes(bytes, size);
    const Ref<Dictionary> file = JsonParser::parseWithContent(content.get(), false).as<Dictionary>();
    if (!file) return 0;
    AnimUtils::cachedKeyFrameAnimationsFromJson()->setObject(Value(file), Value("fuzz.json"));
    fuzzCheck(AnimUtils::animationTotalDurationFromJson("fuzz.json") != -1.0f);

    for (const auto& entry : *file) {
        const Ref<Dictionary> object = entry.value.as<Dictionary>();
        const Ref<Array> entries = object ? object->arrayForKey("animations") : Ref<Array>();
        Ref<UIView> view = make<UIView>(makeRect(0, 0, 40, 40));
        stageView->addSubview(view.get());
        AnimUtils::animateKeyFramesFromJson("fuzz.json", entry.key.stringValue(), view.get(),
                                            Dictionary::with({{"scale", 1.5}}).get());
        AnimUtils::applyLastKeyFrameFromJson("fuzz.json", entry.key.stringValue(), view.get(), nullptr);
        fuzzCheck(view->layer()->animationKeys().size() <= 2 * (entries ? entries->count() : 0));
        for (const String& key : view->layer()->animationKeys()) {
            const auto* a = dynamic_cast<CAKeyframeAnimation*>(view->layer()->animationForKey(key).get());
            fuzzCheck(a && !a->values().empty());
            fuzzCheck(a->keyTimes().empty() || a->keyTimes().size() == a->values().size());
        }
        for (size_t i = 0; entries && i < entries->count(); ++i) {
            const Ref<AnimJsonData> data = AnimJsonData::parseAnimJsonData(entries->objectAtIndex(i).ptr<Dictionary>(), 3);
            if (const Ref<Array>& matrices = data->matrixArray())
                for (const Value& m : *matrices) fuzzCheck(m.ptr<Array>() && m.ptr<Array>()->count() == 16);
        }
    }

    const Ref<Dictionary> animators = AnimUtils::animatorsFromJson(file.get(), "a", 2);
    fuzzCheck(animators->count() <= file->count());
    for (const auto& entry : *animators) {
        const Ref<GLAnimator> animator = entry.value.as<GLAnimator>();
        fuzzCheck(animator != nullptr);
        for (const auto& step : animator->handle()->animations()) {
            const auto* keyed = dynamic_cast<const Drawing::KeyframeAnimation*>(step.get());
            fuzzCheck(keyed && !keyed->keyframes.empty());
            fuzzCheck(std::isnan(keyed->duration) || keyed->duration == keyed->keyframes.back().frameTime);
        }
    }
    RunLoop::main().runUntilDate(clock->now() + 2);
    for (const Ref<UIView>& v : std::vector<Ref<UIView>>(stageView->subviews())) v->removeFromSuperview();
    return 0;
}
