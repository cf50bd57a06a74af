// Arbitrary bytes as a door transition's key-frame file, played on the five door views:
// the transition's length is never negative, and each door gets at most two key-frame
// animations per entry of its object.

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
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/UIToolkit/ScreenTransitions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static UIFuzzStage stage(1, makeRect(0, 0, 480, 320));
    ManualClock* clock = stage.clock.get();
    UIView* stageView = stage.view.get();
    const Ref<Dictionary> file = JsonParser::parseWithContent(Data::withBytes(bytes, size).get(), false).as<Dictionary>();
    if (!file) return 0;
    AnimUtils::cachedKeyFrameAnimationsFromJson()->setObject(Value(file), Value("doors.json"));

    Ref<FullScreenTransitionView> doors = make<FullScreenTransitionView>();
    doors->setJsonFileName("doors.json");
    std::vector<Ref<UIImageView>> views;
    for (int i = 0; i < 5; ++i) {
        views.push_back(make<UIImageView>(makeRect(0, 0, 240, 320)));
        stageView->addSubview(views.back().get());
    }
    doors->setLeftDoor(views[0]);
    doors->setLeftDoorOverlay(views[1]);
    doors->setRightDoor(views[2]);
    doors->setRightDoorOverlay(views[3]);
    doors->setCenterGlow(views[4]);
    doors->animateTransition();
    fuzzCheck(!(doors->transitionDuration() < 0));
    const char* keys[] = {"transition_door_left", "transition_door_left_overlay", "transition_door_right",
                          "transition_door_right_overlay", "shine"};
    for (int i = 0; i < 5; ++i) {
        const Ref<Dictionary> object = file->dictionaryForKey(keys[i]);
        const Ref<Array> entries = object ? object->arrayForKey("animations") : Ref<Array>();
        fuzzCheck(views[i]->layer()->animationKeys().size() <= 2 * (entries ? entries->count() : 0));
    }
    RunLoop::main().runUntilDate(clock->now() + 2);
    for (const Ref<UIImageView>& v : views) v->removeFromSuperview();
    return 0;
}
