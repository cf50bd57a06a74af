#include "vannic/framework/Board/MicroTappableBase.h"

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(MicroTappableBase)

void MicroTappableBase::initWithRewardIndex(int32_t rewardIndex) {
    rewardIndex_ = rewardIndex;
    const int32_t minimum = board_detail::appConstant("microtappableLifespanMin").intValue();
    const int32_t maximum = board_detail::appConstant("microtappableLifespanMax").intValue();
    if (minimum <= 0 || maximum <= 0) return;
    startTime_ = board_detail::context().nowAsDouble();
    // Bounds that leave no range give the least span.
    const uint32_t range = maximum > minimum ? static_cast<uint32_t>(maximum - minimum) : 0;
    lifeSpan_ = minimum + (range > 0 ? board_detail::randomUInt32() % range : 0);
}

String MicroTappableBase::description() const {
    return format("rewardIndex:%d x:%f z:%f startTime:%f lifeSpan:%f soundName:%@", rewardIndex_, x_, z_, startTime_, lifeSpan_,
                  Value(soundName_));
}
