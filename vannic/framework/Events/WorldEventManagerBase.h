#pragma once
// The one door to world events: counts the player's progress from quest-task increments,
// settles personal and community prizes against the ladders (each prize once, recorded in
// the event whatever the item data), sells missing resources for premium currency,
// refreshes the event and its community count from the server, and answers the questions
// of other areas. It keeps no event state: the records live in the game context. The game
// registers its subclass as "WorldEventProtocol". Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Events/WorldEventRecords.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class ItemBase;

class WorldEventManagerBase : public Object {
    DECLARE_CLASS(WorldEventManagerBase, Object)
    DECLARE_SINGLETON(WorldEventManagerBase)
public:
    static constexpr int32_t kBuyResourceAction = 20;
    static constexpr int32_t kPremiumCurrency = 1;
    static constexpr const char* kRefreshNotification = "refreshWorldEvent";

    // A tier to pay and how much of its item.
    struct FoundReward {
        int32_t tier;
        int64_t quantity;
    };

    WorldEventManagerBase() = default;
    // The manager behind "WorldEventProtocol"; nil when none is registered.
    static WorldEventManagerBase* registered();

    // ---- queries ----
    Ref<WorldEvent> getActiveWorldEvent() const;
    Ref<WorldEvent> getPreviousWorldEvent() const;
    int32_t getCurrentUserCount() const;
    // Asks the server once for a count held for another event; the held count meanwhile.
    double getActiveWorldEventCommunityCount();
    double getPreviousWorldEventCommunityCount() const;
    bool isActiveWorldEvent(int32_t eventId) const;
    bool isItemForWorldEvent(int32_t itemId) const;
    bool isItemForFinishedWorldEvent(int32_t itemId) const;
    virtual String lockedPrizeImageUrl(const ItemBase* item) const;
    virtual String unlockedPrizeImageUrl(const ItemBase* item) const;

    // ---- actions ----
    void incrementTasksOfType(int32_t taskType, const ItemBase* item, int64_t value);
    void incrementTasksOfTypeWithOptionalItem(int32_t taskType, const Ref<Object>& item, int64_t value);
    virtual void checkRewards();
    bool canBuyWorldEventResource(int64_t favorCost, int32_t itemId) const;
    bool buyWorldEventResources(int32_t count, int64_t favorCost, int32_t threshold);
    void refreshWorldEvent();
    void refreshWorldEventCommunityCount();
    // A server answer has been applied to the records.
    void updatedWorldEvent(const Value& result);
    bool refreshInFlight() const { return refreshInFlight_; }

    // ---- screens ----
    virtual bool handleShowWorldEventAction();
    void handleNoticeForActiveNoticeItemView(const Ref<Object>& notice, const Ref<Object>& itemView);
    virtual void showStorageForUnlockedPrize(int32_t itemId);
    virtual void worldEventPrizeEligibilityNoticeDialogClosed() {}

    // ---- settlement, on any records ----
    // The tiers to pay, from the highest reached down; `received` is read, not changed.
    static void findRewards(int64_t count, const Array* thresholds, const Array* rewards, const Dictionary* received,
                            std::vector<FoundReward>& found);
    static void recordRewards(const std::vector<FoundReward>& found, const Array* rewards, Dictionary& received);
    // The favor price of the missing resources of a tier; 0 when none is offered.
    static int64_t resourcePrice(double schedule, int64_t threshold, int64_t previous, int64_t count, int64_t itemFavorCost,
                                 int64_t* missing = nullptr);
    // The menu's overall progress over the ladder, before the bar's own lead.
    static float overallProgress(const Array* thresholds, int32_t tiers, int64_t count);
    // A count as an int, held at the int bounds (NaN is 0).
    static int32_t truncatedCount(double count);

protected:
    // The dialogs; the framework shows the toolkit's: prizes and notices one at a time, each
    // once the one before it is gone, and the menu only when it is not up already.
    virtual void showPrizeUnlockedDialog(const Ref<Dictionary>& options);
    virtual void showEligibilityNotice(const Ref<WorldEvent>& event);
    virtual void showMenuDialog();

private:
    void settleLadder(WorldEvent& event, int64_t count, const Array* thresholds, const Array* rewards, Dictionary& received,
                      bool community);
    void giveRewards(const std::vector<FoundReward>& found, WorldEvent& event, const Array* thresholds, const Array* rewards,
                     bool community);
    void settleEvent(WorldEvent& event, int64_t userCount, double communityCount);

    // Shown now when nothing of this manager shows, else after the ones before it.
    void showInTurn(const Ref<XibDialogView>& dialog);
    void showNextInTurn();

    std::vector<FoundReward> found_;  // reused: a check that pays nothing allocates nothing
    std::vector<Ref<XibDialogView>> inTurn_;  // the one showing first
    bool watchingRemovals_ = false;
    bool refreshInFlight_ = false;
};
