#include "vannic/framework/Mining/MiningResource.h"

#include <climits>

#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(MiningResource)

void registerMiningResourceClass() { ModelObjectManager::instance().registerClass<MiningResource>(); }

Ref<MiningResource> MiningResource::tunnelWithId(int32_t tunnelId) {
    Ref<Dictionary> loop = GameContextBase::instance().appConstantForKey("secondaryResourceLoop").as<Dictionary>();
    if (!loop) return {};
    return loop->objectForKey(format("%d", tunnelId)).as<MiningResource>();
}

int32_t MiningResource::mineTunnelId() {
    Ref<Array> tunnels = GameContextBase::instance().appConstantForKey("miningTunnels").as<Array>();
    return tunnels && tunnels->count() > 0 ? (*tunnels)[0].intValue() : 0;
}

int32_t MiningResource::squareCount() const {
    const int64_t count = static_cast<int64_t>(gridWidth_) * gridHeight_;
    return gridWidth_ > 0 && gridHeight_ > 0 && count <= kMaxSquares ? static_cast<int32_t>(count) : 0;
}

int32_t MiningResource::repairFullPrice(int64_t ordinal) const {
    return buyToolGemSchedule_ ? buyToolGemSchedule_->intForKey(format("%lu", static_cast<unsigned long>(ordinal))) : 0;
}

Ref<Dictionary> MiningResource::animationForMovesLeft(int32_t movesLeft) const {
    if (!animations_) return {};
    Ref<Dictionary> best;
    int32_t bestKey = INT32_MAX;
    for (const Dictionary::Entry& entry : *animations_) {
        const int32_t key = entry.key.intValue();
        if (movesLeft <= key && key < kNoAnimationAbove && key < bestKey) {
            Ref<Dictionary> value = entry.value.as<Dictionary>();
            if (!value) continue;
            best = value;
            bestKey = key;
        }
    }
    return best;
}

Ref<Dictionary> MiningResource::proximityMessageForDistance(int32_t distance) const {
    if (!proximityMessages_) return {};
    Ref<Dictionary> best;
    int32_t bestKey = INT32_MIN;
    for (const Dictionary::Entry& entry : *proximityMessages_) {
        const int32_t key = entry.key.intValue();
        if (key <= distance && key > bestKey) {
            Ref<Dictionary> value = entry.value.as<Dictionary>();
            if (!value) continue;
            best = value;
            bestKey = key;
        }
    }
    return best;
}

int32_t MiningResource::entryPackageAt(int64_t index) const {
    if (!entryPackages_ || index < 0 || index >= static_cast<int64_t>(entryPackages_->count())) return 0;
    return (*entryPackages_)[static_cast<size_t>(index)].intValue();
}
