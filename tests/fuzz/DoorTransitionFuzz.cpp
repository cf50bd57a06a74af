// Arbitrary bytes as a door transition's key-frame file, played on the five door views:
// the transition's length is never negative, and each door gets at most two key-frame
// animations per entry of its object.

#include <cstddef>
#include <cstdint>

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
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/UIToolkit/ScreenTransitions.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static Ref<ManualClock> clock;
    static Ref<UIView> stage;
    static const bool ready = [] {
        registerFoundationClasses();
        registerUIClasses();
        registerPALClasses();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        clock = make<ManualClock>(1000);
        Clock::setCurrent(clock);
        RunLoop::setMainThread();
        stage = make<UIView>(makeRect(0, 0, 480, 320));
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    const Ref<Dictionary> file = JsonParser::parseWithContent(Data::withBytes(bytes, size).get(), false).as<Dictionary>();
    if (!file) return 0;
    AnimUtils::cachedKeyFrameAnimationsFromJson()->setObject(Value(file), Value("doors.json"));

    Ref<FullScreenTransitionView> doors = make<FullScreenTransitionView>();
    doors->setJsonFileName("doors.json");
    std::vector<Ref<UIImageView>> views;
    for (int i = 0; i < 5; ++i) {
        views.push_back(make<UIImageView>(makeRect(0, 0, 240, 320)));
        stage->addSubview(views.back().get());
    }
    doors->setLeftDoor(views[0]);
    doors->setLeftDoorOverlay(views[1]);
    doors->setRightDoor(views[2]);
    doors->setRightDoorOverlay(views[3]);
    doors->setCenterGlow(views[4]);
    doors->animateTransition();
    check(!(doors->transitionDuration() < 0));
    const char* keys[] = {"transition_door_left", "transition_door_left_overlay", "transition_door_right",
                          "transition_door_right_overlay", "shine"};
    for (int i = 0; i < 5; ++i) {
        const Ref<Dictionary> object = file->dictionaryForKey(keys[i]);
        const Ref<Array> entries = object ? object->arrayForKey("animations") : Ref<Array>();
        check(views[i]->layer()->animationKeys().size() <= 2 * (entries ? entries->count() : 0));
    }
    RunLoop::main().runUntilDate(clock->now() + 2);
    for (const Ref<UIImageView>& v : views) v->removeFromSuperview();
    return 0;
}
