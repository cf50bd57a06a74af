#pragma once
// The game's world-event service: prizes are settled only on the home board (version 1),
// prizes show the item's shadow until reached and its grown picture after, a prize's
// storage button opens the stash, and closing the eligibility notice opens the event's
// menu. Registered as "WorldEventProtocol". Main thread only.

#include "vannic/framework/Events/WorldEventManagerBase.h"

class WorldEventManager : public WorldEventManagerBase {
    DECLARE_CLASS(WorldEventManager, WorldEventManagerBase)
    DECLARE_SINGLETON(WorldEventManager)
public:
    static constexpr int32_t kHomeBoardVersion = 1;

    WorldEventManager() = default;

    void checkRewards() override;
    String lockedPrizeImageUrl(const ItemBase* item) const override;
    String unlockedPrizeImageUrl(const ItemBase* item) const override;
    void showStorageForUnlockedPrize(int32_t itemId) override;
    void worldEventPrizeEligibilityNoticeDialogClosed() override;
};
