#include "vannic/framework/Events/StageEventManager.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/MathUtil.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/UtilPal.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Achievements/UserAchievement.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Events/StageEventBoostController.h"
#include "vannic/framework/Events/StageEventLocalNotificationProvider.h"
#include "vannic/framework/Events/StageEventNotices.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Logging/StageEventLogManager.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/Q7Label.h"

namespace {
Value sharedStageEvents() { return Value(&StageEventManager::instance()); }

constexpr const char* kEventTimeZone = "America/Los_Angeles";
constexpr int64_t kDayOfMidnights = 86400;

UserInfoBase* player() { return GameContextBase::instance().userInfo().get(); }

void queue(ChangeEvent& event) { GameContextBase::instance().addChangeEvent(event); }

int32_t clampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The context's list of mandatory notices, made mutable where it is held. Storing a list
// there adds to the held one (the server sends notices in pieces), so the held list itself
// is changed.
Ref<Array> heldMandatoryNotices() {
    GameContextBase& context = GameContextBase::instance();
    const Ref<Array> held = context.mandatoryNotices();
    if (held && held->isMutable()) return held;
    Ref<Array> fresh = Array::mutableArray();
    context.setMandatoryNotices(fresh);  // held immutably: copied, nothing added
    Ref<Array> now = context.mandatoryNotices();
    if (now == fresh && held) fresh->addObjectsFromArray(held.get());  // replaced outright
    return now;
}

bool beginsWithDigit(const String& key) { return !key.isEmpty() && std::isdigit(static_cast<unsigned char>(key.view()[0])); }
}  // namespace

BEGIN_METHODS(StageEventManager)
CLASS_METHOD("instance", &sharedStageEvents)
METHOD("hasStageEvent", &StageEventManager::hasStageEvent)
METHOD("getActiveStageEvent", &StageEventManager::getActiveStageEvent)
METHOD("getUserStageEventActivated", &StageEventManager::getUserStageEventActivated)
METHOD("currentChallenge", &StageEventManager::currentChallenge)
METHOD("currentDay", &StageEventManager::currentDay)
METHOD("boostController", &StageEventManager::boostController)
METHOD("currentStageEventQuestId", &StageEventManager::currentStageEventQuestId)
METHOD("currentStageEventQuestTask", &StageEventManager::currentStageEventQuestTask)
METHOD("eventExpired", &StageEventManager::eventExpired)
METHOD("currentChallengeIsLockedByTime", static_cast<bool (StageEventManager::*)() const>(&StageEventManager::currentChallengeIsLockedByTime))
METHOD("currentChallengeIsLockedByTime:",
       static_cast<bool (StageEventManager::*)(int64_t) const>(&StageEventManager::currentChallengeIsLockedByTime))
METHOD("favorCostForUnlockCurrentDay", static_cast<int64_t (StageEventManager::*)() const>(&StageEventManager::favorCostForUnlockCurrentDay))
METHOD("favorCostForSkipCurrentChallenge",
       static_cast<int64_t (StageEventManager::*)() const>(&StageEventManager::favorCostForSkipCurrentChallenge))
METHOD("secondsToUnlockCurrentDay", static_cast<int64_t (StageEventManager::*)() const>(&StageEventManager::secondsToUnlockCurrentDay))
METHOD("eventEndTime", &StageEventManager::eventEndTime)
METHOD("availableDayIndex:", &StageEventManager::availableDayIndex)
METHOD("upsellReady", &StageEventManager::upsellReady)
METHOD("getStageEventCompletionNoticeClass", &StageEventManager::getStageEventCompletionNoticeClass)
METHOD("handleShowStageEventAction", &StageEventManager::handleShowStageEventAction)
METHOD("handleActivateStageEventAction", &StageEventManager::handleActivateStageEventAction)
METHOD("handleNotice:forActiveNoticeItemView:", &StageEventManager::handleNoticeForActiveNoticeItemView)
METHOD("gainStageEventDayProgressWithItemId:withQuantity:", &StageEventManager::gainStageEventDayProgressWithItemId)
METHOD("completeChallenge", static_cast<bool (StageEventManager::*)()>(&StageEventManager::completeChallenge))
METHOD("skipChallengeWithFavor", &StageEventManager::skipChallengeWithFavor)
METHOD("unlockCurrentDay", &StageEventManager::unlockCurrentDay)
METHOD("passUpsell", &StageEventManager::passUpsell)
METHOD("upsell", &StageEventManager::upsell)
METHOD("upsellExpired", static_cast<bool (StageEventManager::*)() const>(&StageEventManager::upsellExpired))
METHOD("showStageEventUI", &StageEventManager::showStageEventUI)
METHOD("displayRewardDialogWithParams:", &StageEventManager::displayRewardDialogWithParams)
METHOD("paramsForRewardDialog", &StageEventManager::paramsForRewardDialog)
METHOD("dialogDidClose:", &StageEventManager::dialogDidClose)
END_METHODS

StageEventManager::StageEventManager() : notificationProvider_(make<StageEventLocalNotificationProvider>()) {
    joinScheduler(notificationProvider_);
}

void StageEventManager::joinScheduler(const Ref<Object>& provider) {
    Ref<Object> scheduler = ClassFactory::instance().objectWithName("LocalNotificationSchedulerProtocol");
    if (auto* planner = dynamic_cast<LocalNotificationSchedulerProtocol*>(scheduler.get())) planner->registerNotificationProvider(provider);
}

Ref<StageEventBoostController> StageEventManager::boostController() {
    if (!boostController_) boostController_ = make<StageEventBoostController>();
    return boostController_;
}

// ---- context ----

int64_t StageEventManager::now() { return GameContextBase::instance().now(); }

int64_t StageEventManager::dayDuration() {
    const auto* constants = dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
    return constants ? constants->stageEventDayDuration() : 0;
}

Ref<StageEvent> StageEventManager::offeredEvent() { return cast<StageEvent>(GameContextBase::instance().activeStageEvent()); }

Ref<StageEventUser> StageEventManager::storedRun() {
    return cast<StageEventUser>(GameContextBase::instance().userStageEventActivated());
}

Ref<StageEventUser> StageEventManager::storedRunOfOfferedEvent() {
    const Ref<StageEvent> event = offeredEvent();
    const Ref<StageEventUser> run = storedRun();
    return event && run && run->eventId() == event->id() ? run : Ref<StageEventUser>();
}

bool StageEventManager::runIsOfOfferedEvent() const { return getUserStageEventActivated() != nullptr; }

// ---- the offered event and the run ----

bool StageEventManager::hasStageEvent() const {
    const Ref<StageEvent> event = offeredEvent();
    if (!event) return false;
    const UserInfoBase* user = player();
    if ((user ? user->level() : 0) < event->minLevel()) return false;
    // A run left from an earlier event neither holds this one back nor lends it its clock.
    const Ref<StageEventUser> run = storedRunOfOfferedEvent();
    if (!run) return true;
    if (run->isComplete()) return false;
    const int64_t upsellEnd = dayDuration() * event->numOfDays() + run->createdTime() + event->upsellDuration();
    return upsellEnd >= now();
}

Ref<StageEvent> StageEventManager::getActiveStageEvent() const { return hasStageEvent() ? offeredEvent() : Ref<StageEvent>(); }

Ref<StageEventUser> StageEventManager::getUserStageEventActivated() const {
    return hasStageEvent() ? storedRunOfOfferedEvent() : Ref<StageEventUser>();
}

Ref<StageEventDay> StageEventManager::currentDay() const {
    const Ref<StageEvent> event = getActiveStageEvent();
    const Ref<StageEventUser> run = getUserStageEventActivated();
    return event && run ? event->day(run->dayIndex()) : Ref<StageEventDay>();
}

Ref<StageEventChallenge> StageEventManager::currentChallenge() const {
    const Ref<StageEventDay> day = currentDay();
    const Ref<StageEventUser> run = getUserStageEventActivated();
    return day && run ? day->challenge(run->challengeIndex()) : Ref<StageEventChallenge>();
}

Ref<StageEventChallenge> StageEventManager::currentActiveChallenge() const {
    if (eventExpired() || hasFinishedChallengesInCurrentDay()) return {};
    return currentChallenge();
}

int32_t StageEventManager::currentStageEventQuestId() const {
    const Ref<StageEventChallenge> challenge = currentActiveChallenge();
    if (!challenge || !challenge->challenge()) return -1;
    return challenge->challenge()->intForKey("questId");
}

Ref<QuestTaskBase> StageEventManager::currentStageEventQuestTask() const {
    if (eventExpired()) return {};
    const Ref<QuestBase> quest = QuestBase::loadById(currentStageEventQuestId());
    return quest ? quest->taskAtIndex(1) : Ref<QuestTaskBase>();
}

// ---- the day clock ----

int64_t StageEventManager::secondsToUnlockCurrentDay(int64_t time) const {
    const Ref<StageEventUser> run = getUserStageEventActivated();
    if (!run) return 0;
    const int64_t unlockAt = run->createdTime() + static_cast<int64_t>(run->dayIndex()) * dayDuration();
    if (time >= unlockAt) return 0;
    // A day bought early is open before its time.
    return run->unlockedDayIndex() < run->dayIndex() ? unlockAt - time : 0;
}

int32_t StageEventManager::availableDayIndex(int64_t time) const {
    const Ref<StageEventUser> run = getUserStageEventActivated();
    if (!run) return 0;
    const int64_t duration = dayDuration();
    const int64_t elapsed = duration == 0 ? 0 : (time - run->createdTime()) / duration;
    return clampToInt(std::max<int64_t>(elapsed, run->unlockedDayIndex()));
}

// ---- prices ----

int64_t StageEventManager::favorCostFromDictionary(const Dictionary* cost) {
    if (!cost) return 0;
    for (const auto& entry : *cost) {
        const String key = entry.key.isString() ? entry.key.string() : String();
        if (!beginsWithDigit(key)) continue;
        const Ref<ItemBase> item = ItemBase::loadById(key.longLongValue());
        if (item && item->rewardType() == kPremiumRewardType) return cost->longLongForKey(entry.key.string());
    }
    return 0;
}

int64_t StageEventManager::favorCostForUnlockCurrentDay(int64_t) const {
    const Ref<StageEventDay> day = currentDay();
    return day ? favorCostFromDictionary(day->unlockCost().get()) : 0;
}

int64_t StageEventManager::favorCostForSkipCurrentChallenge(int64_t) const {
    const Ref<StageEventChallenge> challenge = currentChallenge();
    return challenge ? favorCostFromDictionary(challenge->skipCost().get()) : 0;
}

// ---- end of the days and the final offer ----

int64_t StageEventManager::eventEndTime() const {
    const Ref<StageEvent> event = getActiveStageEvent();
    const Ref<StageEventUser> run = getUserStageEventActivated();
    if (!event || !run) return 0;
    return run->createdTime() + dayDuration() * event->numOfDays();
}

int64_t StageEventManager::upsellEndTime() const {
    const Ref<StageEvent> event = getActiveStageEvent();
    if (!event || !getUserStageEventActivated()) return 0;
    return eventEndTime() + event->upsellDuration();
}

bool StageEventManager::eventExpired() const {
    if (!getActiveStageEvent()) return true;
    if (!getUserStageEventActivated()) return false;
    return eventEndTime() < now();
}

bool StageEventManager::upsellExpired(int64_t time) const {
    if (!getActiveStageEvent()) return true;
    return getUserStageEventActivated() && upsellEndTime() < time;
}

bool StageEventManager::upsellReady() const {
    const Ref<StageEventUser> run = getUserStageEventActivated();
    return getActiveStageEvent() && eventExpired() && !upsellExpired() && run && !run->isComplete();
}

bool StageEventManager::canUpsell() const {
    if (!upsellReady()) return false;
    const Ref<StageEvent> event = getActiveStageEvent();
    const int64_t cost = event->info() ? event->info()->longLongForKey("upsellFavorCost") : 0;
    return cost > 0 && PurchaseManagerRoot::instance().checkIfUserCanAfford(kUpsellAction, cost, kPremiumCurrency, event->id());
}

bool StageEventManager::upsell() {
    if (!canUpsell()) return false;
    const Ref<StageEvent> event = getActiveStageEvent();
    const Ref<StageEventUser> run = getUserStageEventActivated();
    const int64_t cost = event->info()->longLongForKey("upsellFavorCost");
    Ref<StageEventUpsellChangeEvent> record = make<StageEventUpsellChangeEvent>();
    record->time = clampToInt(now());
    record->stageEventId = event->id();
    record->groupId = event->groupId();
    record->favorCost = clampToInt(cost);
    queue(*record);
    spendFavors(cost);
    run->setCompleteState(run->completeState() | StageEventUser::kComplete | StageEventUser::kUpsellBought);
    giveRewards(event->rewards().get());
    StageEventLogManager::logStageEventFinalOfferAction("Buy", cost);
    return true;
}

bool StageEventManager::canPassUpsell(int64_t time) const { return getUserStageEventActivated() && !upsellExpired(time); }

bool StageEventManager::passUpsell() {
    if (!canPassUpsell(now())) return false;
    const Ref<StageEventUser> run = getUserStageEventActivated();
    Ref<StageEventPassUpsellChangeEvent> record = make<StageEventPassUpsellChangeEvent>();
    record->time = clampToInt(now());
    record->stageEventId = run->eventId();
    record->groupId = run->groupId();
    queue(*record);
    run->setCompleteState(run->completeState() | StageEventUser::kComplete | StageEventUser::kUpsellPassed);
    return true;
}

// ---- actions ----

bool StageEventManager::canCompleteChallenge(int64_t time) const {
    const Ref<StageEvent> event = getActiveStageEvent();
    const Ref<StageEventUser> run = getUserStageEventActivated();
    if (!event || !run || event->id() != run->eventId() || run->isComplete()) return false;
    // A run whose indexes name no day or challenge has nothing to complete.
    if (!currentChallenge()) return false;
    return !currentChallengeIsLockedByTime(time);
}

bool StageEventManager::completeChallenge(StageEventCompleteChallengeChangeEvent& event) {
    const int64_t t = now();
    if (!canCompleteChallenge(t)) return false;
    const Ref<StageEvent> stageEvent = getActiveStageEvent();
    const Ref<StageEventUser> run = getUserStageEventActivated();
    const int32_t d = run->dayIndex();
    const int32_t c = run->challengeIndex();
    const Ref<StageEventDay> day = stageEvent->day(d);
    const Ref<StageEventChallenge> finished = day->challenge(c);

    event.time = clampToInt(t);
    event.stageEventId = stageEvent->id();
    event.dayId = stageEvent->dayId(d);
    event.dayIndex = d;
    event.challengeId = day->challengeId(c);
    event.challengeIndex = c;
    event.groupId = run->groupId();
    queue(event);

    const Ref<Dictionary> params = paramsForRewardDialog();
    giveRewards(finished->rewards().get());
    if (day->challenge(c + 1)) {
        run->updateUserInfoWithDayIndex(d, c + 1, run->completeState());
    } else if (stageEvent->day(d + 1)) {
        giveRewards(day->rewards().get());
        run->updateUserInfoWithDayIndex(d + 1, 0, run->completeState());
    } else {
        giveRewards(stageEvent->rewards().get());
        run->updateUserInfoWithDayIndex(d, c, run->completeState() | StageEventUser::kComplete);
    }

    // Behind the completion notices already queued, ahead of every other mandatory notice.
    Ref<Array> notices = heldMandatoryNotices();
    size_t at = 0;
    for (size_t i = 0; i < notices->count(); ++i)
        if (notices->objectAtIndex(i).as<StageEventCompletionNotice>()) at = i + 1;
    notices->insertObject(Value(StageEventCompletionNotice::initWithDictionary(params)), at);
    return true;
}

bool StageEventManager::completeChallenge() {
    Ref<StageEventCompleteChallengeChangeEvent> event = make<StageEventCompleteChallengeChangeEvent>();
    if (!completeChallenge(*event)) return false;
    StageEventLogManager::logStageEventMainMenuFocus("complete_challenge", "");
    return true;
}

bool StageEventManager::canSkipChallengeWithFavor(int64_t cost, int32_t challengeId) const {
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(kSkipChallengeAction, cost, kPremiumCurrency, challengeId);
}

bool StageEventManager::skipChallengeWithFavor() {
    const int64_t cost = favorCostForSkipCurrentChallenge();
    const Ref<StageEventUser> run = getUserStageEventActivated();
    Ref<StageEventSkipChallengeWithFavorChangeEvent> event = make<StageEventSkipChallengeWithFavorChangeEvent>();
    event->favorCost = clampToInt(cost);
    if (!run || !canSkipChallengeWithFavor(cost, run->challengeIndex()) || !completeChallenge(*event)) return false;
    spendFavors(cost);
    StageEventLogManager::logStageEventMainMenuFocusCost("skip_challenge", cost);
    return true;
}

bool StageEventManager::canUnlockCurrentDay(int64_t time, const StageEventDay* day) const {
    const Ref<StageEventUser> run = getUserStageEventActivated();
    const int64_t cost = favorCostForUnlockCurrentDay(time);
    if (!day || !run || cost <= 0 || run->unlockedDayIndex() >= run->dayIndex()) return false;
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(kUnlockDayAction, cost, kPremiumCurrency, day->id());
}

bool StageEventManager::unlockCurrentDay() {
    const int64_t t = now();
    const Ref<StageEventDay> day = currentDay();
    if (!canUnlockCurrentDay(t, day.get())) return false;
    const Ref<StageEventUser> run = getUserStageEventActivated();
    const int64_t cost = favorCostForUnlockCurrentDay(t);
    Ref<StageEventUnlockDayChangeEvent> event = make<StageEventUnlockDayChangeEvent>();
    event->time = clampToInt(t);
    event->stageEventId = run->eventId();
    event->groupId = run->groupId();
    event->dayIndex = run->dayIndex();
    event->proposedFavorCost = clampToInt(cost);
    queue(*event);
    run->setUnlockByFavorDayIndex(run->dayIndex());
    spendFavors(cost);
    StageEventLogManager::logStageEventMainMenuFocusCost("unlock_stage", cost);
    return true;
}

void StageEventManager::spendFavors(int64_t amount) {
    UserInfoBase* user = player();
    if (amount <= 0 || !user) return;
    user->setFavorAmount(MathUtil::saturatingAdd(user->favorAmount(), -amount));
    user->setTotalSpentFavorPoints(MathUtil::saturatingAdd(user->totalSpentFavorPoints(), amount));
    UserAchievement::increaseRankIfNeeded(kFavorSpentAchievement, true, true);
}

void StageEventManager::giveRewards(const Dictionary* rewards) {
    if (!rewards) return;
    String itemId;
    int64_t itemQuantity = 1;
    for (const auto& entry : *rewards) {
        const String key = entry.key.isString() ? entry.key.string() : String();
        if (key == "itemId") itemId = std::to_string(entry.value.intValue());
        else if (key == "itemQuantity") itemQuantity = entry.value.longLongValue();
        else if (!key.isEmpty()) giveReward(key, entry.value.longLongValue());
    }
    if (!itemId.isEmpty()) giveReward(itemId, itemQuantity);
}

void StageEventManager::giveReward(const String& key, int64_t quantity) {
    if (beginsWithDigit(key)) {
        const Ref<ItemBase> item = ItemBase::loadById(key.longLongValue());
        if (!item) {
            LOG_DIAG("StageEvent: reward item %@ is unknown; skipped", key);
            return;
        }
        if (item->rewardType() == kCreatureRewardType) {
            BoardManagerBase::instance().placeCitizenOnBoard(item->id());
            return;
        }
        BoardManagerBase::instance().storeItem(item->id(), quantity, false, false);
        if (!item->isConstructable()) VannicQuestManager::shared().gainItem(item.get(), quantity);
        return;
    }
    UserInfoBase* user = player();
    if (!user) return;
    if (key == "cash") user->setCash(MathUtil::saturatingAdd(user->cash(), quantity));
    else if (key == "favorPoints") user->setFavorAmount(MathUtil::saturatingAdd(user->favorAmount(), quantity));
    else if (key == "experience") user->setExperience(MathUtil::saturatingAdd(user->experience(), quantity));
    else if (key == "food") user->setFood(MathUtil::saturatingAdd(user->food(), quantity));
}

bool StageEventManager::handleActivateStageEventAction() {
    if (getUserStageEventActivated()) return false;
    const Ref<StageEvent> event = getActiveStageEvent();
    if (!event) return false;
    const int64_t t = now();
    const int64_t start = std::min<int64_t>(t, event->activationEndTime());
    const UserInfoBase* user = player();
    GameContextBase::instance().setUserStageEventActivated(StageEventUser::initWithUserId(
        user ? user->id() : 0, event->id(), event->groupId(), 0, 0, getActivationCreatedDate(clampToInt(start)), 0));
    Ref<StageEventActivateChangeEvent> record = make<StageEventActivateChangeEvent>();
    record->time = clampToInt(t);
    record->stageEventId = event->id();
    record->groupId = event->groupId();
    queue(*record);
    return true;
}

int32_t StageEventManager::getActivationCreatedDate(int32_t time) const {
    if (dayDuration() != kDayOfMidnights) return time;
    return clampToInt(UtilPal::startOfDayInZone(time, kEventTimeZone));
}

// ---- screens ----

bool StageEventManager::handleShowStageEventAction() {
    const Ref<StageEvent> event = getActiveStageEvent();
    const Ref<StageEventUser> run = getUserStageEventActivated();
    if (!event) showNoStageEventUI();
    else if (!run) showActivationUI();
    else if (run->isComplete()) StageEventLogManager::setSource("");
    else showStageEventUI();
    return true;
}

void StageEventManager::showStageEventUI() { StageEventLogManager::setSource(""); }
void StageEventManager::showActivationUI() { StageEventLogManager::setSource(""); }
void StageEventManager::showNoStageEventUI() { StageEventLogManager::setSource(""); }
void StageEventManager::dialogDidClose(Object*) { StageEventLogManager::setSource(""); }

void StageEventManager::handleNoticeForActiveNoticeItemView(const Ref<Object>& notice, const Ref<Object>& itemView) {
    handleNotice(cast<DisplayNotice>(notice), dynamic_cast<ActiveNoticeItemView*>(itemView.get()));
}

void StageEventManager::handleNotice(const Ref<DisplayNotice>& notice, ActiveNoticeItemView* itemView) {
    auto* stageNotice = dynamic_cast<StageEventNotice*>(notice.get());
    if (!itemView || !stageNotice) return;
    if (itemView->headerLabel()) itemView->headerLabel()->setHidden(true);
    if (!stageNotice->readyToShow()) {
        itemView->setHidden(true);
        return;
    }
    const Ref<StageEvent> event = getActiveStageEvent();
    const Ref<Dictionary> info = event && event->info() ? event->info() : Dictionary::dictionary();
    const bool activated = runIsOfOfferedEvent();
    const bool ready = upsellReady();
    if (Q7Button* button = itemView->actionButton().get()) {
        const String image = activated ? (ready ? info->stringForKey("upsellIconImage") : stageNotice->iconImage())
                                       : info->stringForKey("activateIconImage");
        button->setBackgroundImageUrl(ImageUtil::hudImageUrlWithFileName(image), UIControl::StateNormal);
        const int64_t remaining = eventEndTime() - now();
        if (remaining >= 1) button->setTitle(StringFormats::stringWithTimeFormat(remaining), UIControl::StateNormal);
        else if (ready) button->setTitle(info->stringForKey("hudButtonUpsellText"), UIControl::StateNormal);
        else if (!activated) button->setTitle(info->stringForKey("hudButtonActivateText"), UIControl::StateNormal);
    }
    itemView->setActiveNotice(notice);
    itemView->setHidden(false);
}
