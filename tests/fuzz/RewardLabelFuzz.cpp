// Arbitrary JSON arrays as reward summaries and label lists (amounts, picture names and
// item entries with their markers, built from server item data), filled into the shipped
// floating reward label and animated to the end: no entry of any kind may crash it.

#include <cstddef>
#include <cstdint>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/RewardLabel/AnimatedLabelView.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/UIToolkit/UIToolkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static Ref<UIView> top;
    static Ref<ManualClock> clock;
    static const bool ready = [] {
        registerFoundationClasses();
        registerUIClasses();
        registerPALClasses();
        registerChangeEventClasses();
        registerShellClasses();
        registerUIToolkitClasses();
        ConfigManager::instance().setC_SCALING_FACTOR(1.8f);
        // Item pictures are looked up through the game's context.
        RootGameContext::setGameContext(make<GameContextBase>());
        clock = make<ManualClock>(1000);
        Clock::setCurrent(clock);
        RunLoop::setMainThread();
        Bundle::setMainBundlePath(UI_TOOLKIT_RESOURCES);
        top = make<UIView>(makeRect(0, 0, 480, 320));
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    const Value parsed = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size)));
    Ref<Array> list = parsed.as<Array>();
    if (!list) return 0;
    Ref<AnimatedLabelView> label = make<AnimatedLabelView>();
    label->init();
    top->addSubview(label.get());
    label->setupWithDataAtScreenPoint(list.get(), {100, 100});
    label->animate(0);
    label->setupWithLabelsAtScreenPoint(list.get(), {-1e9, 1e9});
    label->animate(static_cast<float>(list->count()));
    RunLoop::main().runUntilDate(clock->now() + 2 + static_cast<double>(list->count()));
    label->removeFromSuperview();
    return 0;
}
