#include "vannic/framework/Events/WorldEventManagerBase.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "base/PAL/MathUtil.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Events/WorldEventDialogs.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {
Value sharedWorldEvents() { return Value(&WorldEventManagerBase::instance()); }

GameContextBase& game() { return GameContextBase::instance(); }

int32_t clampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The one entry of a tier's reward; nil key for an empty or missing reward.
struct RewardEntry {
    const Value* key = nullptr;
    int64_t quantity = 0;
};

RewardEntry onlyEntry(const Dictionary* reward) {
    RewardEntry entry;
    if (!reward) return entry;
    for (const auto& pair : *reward) {
        entry.key = &pair.key;
        entry.quantity = pair.value.longLongValue();
        break;
    }
    return entry;
}

int32_t intAt(const Array* list, int32_t index) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->count()) return 0;
    return list->objectAtIndex(static_cast<size_t>(index)).intValue();
}

// What the scan has taken from the received amounts so far: a few items live inline, so a
// pass over ladders of the usual length allocates nothing.
class ReceivedCopy {
public:
    explicit ReceivedCopy(const Dictionary* received) : received_(received) {}
    // The amount left of the item; `present` tells whether the player received any.
    int64_t amount(const Value& key, bool* present) {
        if (Slot* slot = find(key)) {
            *present = true;
            return slot->amount;
        }
        const Value* held = received_ ? received_->find(key) : nullptr;
        *present = held != nullptr;
        return held ? held->longLongValue() : 0;
    }
    void set(const Value& key, int64_t amount) {
        if (Slot* slot = find(key)) {
            slot->amount = amount;
            return;
        }
        if (inline_ < slots_.size()) slots_[inline_++] = Slot{&key, amount};
        else overflow_.push_back(Slot{&key, amount});
    }

private:
    struct Slot {
        const Value* key;
        int64_t amount;
    };
    Slot* find(const Value& key) {
        for (size_t i = 0; i < inline_; ++i)
            if (slots_[i].key->isEqual(key)) return &slots_[i];
        for (Slot& slot : overflow_)
            if (slot.key->isEqual(key)) return &slot;
        return nullptr;
    }
    const Dictionary* received_;
    std::array<Slot, 24> slots_{};
    size_t inline_ = 0;
    std::vector<Slot> overflow_;
};
}  // namespace

BEGIN_METHODS(WorldEventManagerBase)
CLASS_METHOD("instance", &sharedWorldEvents)
METHOD("getActiveWorldEvent", &WorldEventManagerBase::getActiveWorldEvent)
METHOD("getPreviousWorldEvent", &WorldEventManagerBase::getPreviousWorldEvent)
METHOD("getCurrentUserCount", &WorldEventManagerBase::getCurrentUserCount)
METHOD("getActiveWorldEventCommunityCount", &WorldEventManagerBase::getActiveWorldEventCommunityCount)
METHOD("isActiveWorldEvent:", &WorldEventManagerBase::isActiveWorldEvent)
METHOD("isItemForWorldEvent:", &WorldEventManagerBase::isItemForWorldEvent)
METHOD("isItemForFinishedWorldEvent:", &WorldEventManagerBase::isItemForFinishedWorldEvent)
METHOD("checkRewards", &WorldEventManagerBase::checkRewards)
METHOD("handleShowWorldEventAction", &WorldEventManagerBase::handleShowWorldEventAction)
METHOD("handleNotice:forActiveNoticeItemView:", &WorldEventManagerBase::handleNoticeForActiveNoticeItemView)
METHOD("incrementTasksOfType:withOptionalItem:value:", &WorldEventManagerBase::incrementTasksOfTypeWithOptionalItem)
METHOD("refreshWorldEvent", &WorldEventManagerBase::refreshWorldEvent)
METHOD("refreshWorldEventCommunityCount", &WorldEventManagerBase::refreshWorldEventCommunityCount)
METHOD("updatedWorldEvent:", &WorldEventManagerBase::updatedWorldEvent)
METHOD("showStorageForUnlockedPrize:", &WorldEventManagerBase::showStorageForUnlockedPrize)
METHOD("worldEventPrizeEligibilityNoticeDialogClosed", &WorldEventManagerBase::worldEventPrizeEligibilityNoticeDialogClosed)
END_METHODS

WorldEventManagerBase* WorldEventManagerBase::registered() {
    return dynamic_cast<WorldEventManagerBase*>(ClassFactory::instance().objectWithName("WorldEventProtocol").get());
}

// ---- queries ----

Ref<WorldEvent> WorldEventManagerBase::getActiveWorldEvent() const {
    Ref<WorldEvent> event = cast<WorldEvent>(game().activeWorldEvent());
    return event && event->isActive() ? event : nullptr;
}

Ref<WorldEvent> WorldEventManagerBase::getPreviousWorldEvent() const {
    Ref<WorldEvent> event = cast<WorldEvent>(game().previousWorldEvent());
    return event && event->isEnded() ? event : nullptr;
}

int32_t WorldEventManagerBase::getCurrentUserCount() const {
    const auto* event = dynamic_cast<const WorldEvent*>(game().activeWorldEvent().get());
    return event ? event->userCount() : 0;
}

double WorldEventManagerBase::getActiveWorldEventCommunityCount() {
    const auto* count = dynamic_cast<const WorldEventCommunityCount*>(game().activeWorldEventCommunityCount().get());
    const auto* event = dynamic_cast<const WorldEvent*>(game().activeWorldEvent().get());
    if (event && (!count || count->worldEventId() != event->id())) refreshWorldEvent();
    return count ? count->communityCount() : 0;
}

double WorldEventManagerBase::getPreviousWorldEventCommunityCount() const {
    const auto* count = dynamic_cast<const WorldEventCommunityCount*>(game().previousWorldEventCommunityCount().get());
    return count ? count->communityCount() : 0;
}

bool WorldEventManagerBase::isActiveWorldEvent(int32_t eventId) const {
    const Ref<WorldEvent> event = getActiveWorldEvent();
    return eventId > 0 && event && event->id() == eventId;
}

bool WorldEventManagerBase::isItemForWorldEvent(int32_t itemId) const {
    const Ref<WorldEvent> event = getActiveWorldEvent();
    return event && event->itemId() == itemId;
}

bool WorldEventManagerBase::isItemForFinishedWorldEvent(int32_t itemId) const {
    return isItemForWorldEvent(itemId) && getActiveWorldEvent()->isFinished();
}

String WorldEventManagerBase::lockedPrizeImageUrl(const ItemBase* item) const {
    return item ? ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()) : String();
}

String WorldEventManagerBase::unlockedPrizeImageUrl(const ItemBase* item) const { return lockedPrizeImageUrl(item); }

// ---- counting ----

void WorldEventManagerBase::incrementTasksOfTypeWithOptionalItem(int32_t taskType, const Ref<Object>& item, int64_t value) {
    incrementTasksOfType(taskType, dynamic_cast<const ItemBase*>(item.get()), value);
}

void WorldEventManagerBase::incrementTasksOfType(int32_t taskType, const ItemBase* item, int64_t value) {
    const Ref<WorldEvent> event = getActiveWorldEvent();
    if (!event || event->taskType() != taskType) return;
    const bool anyItem = event->itemId() <= 0;
    if (item ? !(anyItem || item->id() == event->itemId()) : !anyItem) return;
    const int64_t before = event->userCount();
    const int64_t after = MathUtil::saturatingAdd(before, value);
    event->setUserCount(clampToInt(after));
    checkRewards();
    if (before < event->entryCount() && after >= event->entryCount()) showEligibilityNotice(event);
}

// ---- settling ----

void WorldEventManagerBase::findRewards(int64_t count, const Array* thresholds, const Array* rewards, const Dictionary* received,
                                        std::vector<FoundReward>& found) {
    found.clear();
    ReceivedCopy copy(received);
    for (int32_t tier = WorldEvent::tierCount(thresholds, rewards) - 1; tier >= 0; --tier) {
        if (intAt(thresholds, tier) > count) continue;
        const Value element = rewards->objectAtIndex(static_cast<size_t>(tier));
        const auto* reward = element.ptr<Dictionary>();
        const RewardEntry entry = onlyEntry(reward);
        if (!entry.key) break;  // an empty prize hides the tiers below it
        bool present = false;
        const int64_t held = copy.amount(*entry.key, &present);
        if (!present) found.push_back({tier, entry.quantity});
        else if (held >= entry.quantity) copy.set(*entry.key, held - entry.quantity);
        else found.push_back({tier, entry.quantity - held});
    }
}

void WorldEventManagerBase::recordRewards(const std::vector<FoundReward>& found, const Array* rewards, Dictionary& received) {
    for (const FoundReward& entry : found) {
        const RewardEntry reward = onlyEntry(WorldEvent::rewardAt(rewards, entry.tier).get());
        if (!reward.key) continue;
        const String key = std::to_string(reward.key->intValue());
        received.setObject(Value(static_cast<long long>(MathUtil::saturatingAdd(received.longLongForKey(key), entry.quantity))),
                           Value(key));
    }
}

void WorldEventManagerBase::giveRewards(const std::vector<FoundReward>& found, WorldEvent& event, const Array* thresholds,
                                        const Array* rewards, bool community) {
    for (const FoundReward& entry : found) {
        const RewardEntry reward = onlyEntry(WorldEvent::rewardAt(rewards, entry.tier).get());
        const Ref<ItemBase> item = reward.key ? ItemBase::loadById(reward.key->longLongValue()) : nullptr;
        if (!item) {
            LOG_DIAG("WorldEvent %d: prize of tier %d names no item; recorded only", event.id(), entry.tier);
            continue;
        }
        const int32_t threshold = intAt(thresholds, entry.tier);
        showPrizeUnlockedDialog(Dictionary::with({{Value("worldEvent"), Value(Ref<Object>(&event))},
                                                  {Value("threshold"), Value(threshold)},
                                                  {Value("rewardItemId"), Value(item->id())},
                                                  {Value("rewardQuantity"), Value(static_cast<long long>(entry.quantity))},
                                                  {Value("isCommunityReward"), Value(community ? 1 : 0)}}));
        BoardManagerBase::instance().storeItem(item->id(), entry.quantity, false, false);
        if (!item->isConstructable()) VannicQuestManager::shared().gainItem(item.get(), entry.quantity);
        Ref<ReceiveWorldEventPrizeChangeEvent> record = make<ReceiveWorldEventPrizeChangeEvent>();
        record->time = clampToInt(game().now());
        record->worldEventId = event.id();
        record->threshold = threshold;
        record->userCount = event.userCount();
        record->prizeId = item->id();
        record->forCommunity = community;
        record->prizeQuantity = clampToInt(entry.quantity);
        game().addChangeEvent(*record);
    }
}

void WorldEventManagerBase::settleLadder(WorldEvent& event, int64_t count, const Array* thresholds, const Array* rewards,
                                         Dictionary& received, bool community) {
    findRewards(count, thresholds, rewards, &received, found_);
    if (found_.empty()) return;
    // Recorded before anything is given: a dialog shown meanwhile may check again.
    const std::vector<FoundReward> found = std::move(found_);
    found_.clear();
    recordRewards(found, rewards, received);
    giveRewards(found, event, thresholds, rewards, community);
}

void WorldEventManagerBase::settleEvent(WorldEvent& event, int64_t userCount, double communityCount) {
    event.ensureCompletedRewards();
    const Ref<Dictionary> personal = event.completedUserRewards();
    const Ref<Dictionary> community = event.completedCommunityRewards();
    settleLadder(event, userCount, event.userThresholds().get(), event.userRewards().get(), *personal, false);
    if (userCount >= event.entryCount())
        settleLadder(event, truncatedCount(communityCount), event.communityThresholds().get(), event.communityRewards().get(),
                     *community, true);
}

void WorldEventManagerBase::checkRewards() {
    if (const Ref<WorldEvent> previous = getPreviousWorldEvent())
        settleEvent(*previous, previous->userCount(), getPreviousWorldEventCommunityCount());
    const Ref<WorldEvent> active = getActiveWorldEvent();
    if (!active) return;
    settleEvent(*active, getCurrentUserCount(), getActiveWorldEventCommunityCount());
}

int32_t WorldEventManagerBase::truncatedCount(double count) {
    if (std::isnan(count)) return 0;
    if (count >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (count <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(count);
}

// ---- buying ----

bool WorldEventManagerBase::canBuyWorldEventResource(int64_t favorCost, int32_t itemId) const {
    const Ref<WorldEvent> event = getActiveWorldEvent();
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    if (itemId > 0 && event && (event->taskType() == 10 || event->taskType() == 11))
        return purchases.checkIfUserCanAfford(kBuyResourceAction, favorCost, kPremiumCurrency, itemId);
    return purchases.checkIfUserCanAfford(kBuyResourceAction, favorCost, kPremiumCurrency, Ref<Array>());
}

bool WorldEventManagerBase::buyWorldEventResources(int32_t count, int64_t favorCost, int32_t threshold) {
    const Ref<WorldEvent> event = getActiveWorldEvent();
    if (!event || count <= 0 || favorCost < 0 || !canBuyWorldEventResource(favorCost, event->itemId())) return false;
    const bool storedResource = event->taskType() == 10 || event->taskType() == 11;
    Ref<BuyWorldEventResourceChangeEvent> record = make<BuyWorldEventResourceChangeEvent>();
    record->itemId = storedResource ? event->itemId() : -1;
    record->time = clampToInt(game().now());
    record->worldEventId = event->id();
    record->threshold = threshold;
    record->favorCost = clampToInt(favorCost);
    record->numResource = count;
    game().addChangeEvent(*record);
    if (UserInfoBase* player = game().userInfo().get()) player->adjustFavorAmount(favorCost);
    if (storedResource) {
        const Ref<ItemBase> item = ItemBase::loadById(event->itemId());
        BoardManagerBase::instance().storeItem(event->itemId(), count, false, true);
        if (item) VannicQuestManager::shared().gainItem(item.get(), count);
    } else {
        event->setUserCount(clampToInt(MathUtil::saturatingAdd(event->userCount(), count)));
    }
    return true;
}

int64_t WorldEventManagerBase::resourcePrice(double schedule, int64_t threshold, int64_t previous, int64_t count, int64_t itemFavorCost,
                                              int64_t* missing) {
    if (missing) *missing = 0;
    const int64_t segment = threshold - previous;
    if (segment <= 0 || count >= threshold) return 0;  // an empty segment has no price per resource
    double price = schedule;
    if (price <= 0) price = static_cast<double>(segment) * static_cast<double>(itemFavorCost);
    if (!(price > 0)) return 0;
    const int64_t need = threshold - count;
    const double total = std::ceil(price * static_cast<double>(need) / static_cast<double>(segment));
    if (!(total > 0) || total > static_cast<double>(std::numeric_limits<int32_t>::max())) return 0;
    if (missing) *missing = need;
    return static_cast<int64_t>(total);
}

float WorldEventManagerBase::overallProgress(const Array* thresholds, int32_t tiers, int64_t count) {
    if (tiers <= 0 || count <= 0) return 0;
    if (count >= intAt(thresholds, tiers - 1)) return 1;
    const double cells = 2.0 * tiers - 1;
    double progress = 0, previous = 0;
    for (int32_t i = 0; i < tiers; ++i) {
        const double share = (i == 0 ? 1.0 : 2.0) / cells;
        const double threshold = intAt(thresholds, i);
        if (threshold > static_cast<double>(count)) {
            const double span = threshold - previous;
            if (span > 0) progress += share * (static_cast<double>(count) - previous) / span;
            return static_cast<float>(std::clamp(progress, 0.0, 1.0));
        }
        progress += share;
        previous = threshold;
    }
    return static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

// ---- server ----

void WorldEventManagerBase::refreshWorldEvent() {
    if (refreshInFlight_) return;
    refreshInFlight_ = true;
    TavrelApi::instance().getActiveWorldEvent(TavrelApi::delegateWithTarget(Ref<Object>(this), "updatedWorldEvent:"));
}

void WorldEventManagerBase::refreshWorldEventCommunityCount() {
    TavrelApi::instance().getActiveWorldEventCommunityCount(TavrelApi::delegateWithTarget(Ref<Object>(this), "updatedWorldEvent:"));
}

void WorldEventManagerBase::updatedWorldEvent(const Value&) {
    refreshInFlight_ = false;
    checkRewards();
    NotificationCenter::defaultCenter().post(kRefreshNotification);
}

// ---- screens ----

bool WorldEventManagerBase::handleShowWorldEventAction() {
    if (!getActiveWorldEvent()) return false;
    showMenuDialog();
    return true;
}

void WorldEventManagerBase::handleNoticeForActiveNoticeItemView(const Ref<Object>& notice, const Ref<Object>& itemView) {
    auto* worldNotice = dynamic_cast<WorldEventNotice*>(notice.get());
    auto* view = dynamic_cast<ActiveNoticeItemView*>(itemView.get());
    if (!worldNotice || !view || !worldNotice->readyToShow()) return;
    if (Q7Label* label = view->headerLabel().get()) {
        label->setText(StringFormats::stringWithAmount(getCurrentUserCount()));
        label->setHidden(false);
    }
    view->setActiveNotice(Ref<DisplayNotice>(worldNotice));
}

void WorldEventManagerBase::showStorageForUnlockedPrize(int32_t) {}
void WorldEventManagerBase::showPrizeUnlockedDialog(const Ref<Dictionary>& options) {
    showInTurn(WorldEventPrizeUnlockedDialogView::dialogWithOptions(options));
}

void WorldEventManagerBase::showEligibilityNotice(const Ref<WorldEvent>& event) {
    showInTurn(WorldEventPrizeEligibilityNoticeDialogView::dialogWithWorldEvent(event));
}

void WorldEventManagerBase::showInTurn(const Ref<XibDialogView>& dialog) {
    if (!dialog) return;
    if (!watchingRemovals_) {
        watchingRemovals_ = true;
        NotificationCenter::defaultCenter().addObserver(
            this,
            [this](const Notification& removed) {
                if (inTurn_.empty() || removed.object().ptr<Object>() != inTurn_.front().get()) return;
                inTurn_.erase(inTurn_.begin());
                showNextInTurn();
            },
            String(ViewUtilOverlays::kRemovedNotification));
    }
    inTurn_.push_back(dialog);
    if (inTurn_.size() == 1) showNextInTurn();
}

void WorldEventManagerBase::showNextInTurn() {
    if (!inTurn_.empty()) inTurn_.front()->show();
}

void WorldEventManagerBase::showMenuDialog() {
    // A notice's way back to the menu leads to the one already open.
    if (ViewUtilOverlays::showingOverlay("WorldEventMenuDialogView")) return;
    Ref<WorldEventMenuDialogView> menu = make<WorldEventMenuDialogView>();
    menu->init();
    menu->showMenu();
}
