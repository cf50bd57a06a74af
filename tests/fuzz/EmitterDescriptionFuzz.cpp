// Arbitrary bytes as a particle effect description, built on a view: an emitter exists
// only with a non-zero duration and life span, its cells come only
// from objects, and the particles alive a moment later stay within the layer's cap. A
// forced clean-up leaves nothing behind.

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
#include "base/platform/foundation/Singleton.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/CAEmitterLayerHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static UIFuzzStage stage(1.5, makeRect(0, 0, 200, 100));
    static const bool ready = [] {
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        return true;
    }();
    (void)ready;
    ManualClock* clock = stage.clock.get();
    UIView* host = stage.view.get();
    const Ref<Dictionary> description =
        JsonParser::parseWithContent(Data::withBytes(bytes, size).get(), false).as<Dictionary>();
    CAEmitterLayerHelper& helper = CAEmitterLayerHelper::instance();
    const Ref<CAEmitterLayer> layer = helper.emitterWithDictionary(description.get(), host);
    if (!description) fuzzCheck(!layer);
    if (layer) {
        fuzzCheck(description->doubleForKey("duration") != 0 && description->doubleForKey("lifeSpan") != 0);
        fuzzCheck(layer->superlayer() == host->layer());
        const Ref<Array> cells = description->arrayForKey("emitterCells");
        fuzzCheck(layer->emitterCells().size() <= (cells ? cells->count() : 0));
        clock->set(clock->now() + 0.5);
        fuzzCheck(layer->particles().size() <= CAEmitterLayer::kMaxParticles);
    }
    helper.cleanUpParticles(true);
    fuzzCheck(helper.activeEmitterCount() == 0 && host->layer()->sublayers().empty());
    RunLoop::main().runUntilDate(clock->now() + 1);
    return 0;
}
