#include "vannic/framework/Scene/ParticleSystem.h"

#include "base/PAL/AppGameConstants.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(ParticleSystem)

namespace {

// The game's constants, or the defaults while there are none.
Ref<AppGameConstants> gameConstants() {
    GameContextBase* context = ContentContext::game();
    Ref<AppGameConstants> constants =
        context ? Ref<AppGameConstants>(dynamic_cast<AppGameConstants*>(context->appConstants().get())) : nullptr;
    return constants ? constants : make<AppGameConstants>();
}

}  // namespace

void ParticleSystem::updateGlobalParticleThrottle(float framesPerSecond) {
    globalParticleThrottle_ = gameConstants()->particleThrottleForFrameRate(framesPerSecond);
}

float ParticleSystem::particleTimeout() { return gameConstants()->particleTimeout(); }
