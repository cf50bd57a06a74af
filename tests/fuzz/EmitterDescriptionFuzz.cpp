// Arbitrary bytes as a particle effect description, built on a view: an emitter exists
// only with a non-zero duration and life span, its cells come only
// from objects, and the particles alive a moment later stay within the layer's cap. A
// forced clean-up leaves nothing behind.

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
#include "base/platform/foundation/Singleton.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/CAEmitterLayerHelper.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static Ref<ManualClock> clock;
    static Ref<UIView> host;
    static const bool ready = [] {
        registerFoundationClasses();
        registerUIClasses();
        registerPALClasses();
        ConfigManager::instance().setC_SCALING_FACTOR(1.5);
        clock = make<ManualClock>(1000);
        Clock::setCurrent(clock);
        RunLoop::setMainThread();
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        host = make<UIView>(makeRect(0, 0, 200, 100));
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    const Ref<Dictionary> description =
        JsonParser::parseWithContent(Data::withBytes(bytes, size).get(), false).as<Dictionary>();
    CAEmitterLayerHelper& helper = CAEmitterLayerHelper::instance();
    const Ref<CAEmitterLayer> layer = helper.emitterWithDictionary(description.get(), host.get());
    if (!description) check(!layer);
    if (layer) {
        check(description->doubleForKey("duration") != 0 && description->doubleForKey("lifeSpan") != 0);
        check(layer->superlayer() == host->layer());
        const Ref<Array> cells = description->arrayForKey("emitterCells");
        check(layer->emitterCells().size() <= (cells ? cells->count() : 0));
        clock->set(clock->now() + 0.5);
        check(layer->particles().size() <= CAEmitterLayer::kMaxParticles);
    }
    helper.cleanUpParticles(true);
    check(helper.activeEmitterCount() == 0 && host->layer()->sublayers().empty());
    RunLoop::main().runUntilDate(clock->now() + 1);
    return 0;
}
