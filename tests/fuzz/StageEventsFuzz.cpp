// Arbitrary bytes as game data from the server: the offered stage event with its days and
// challenges, the player's run and the stage-event constants, through every rule of the
// stage-event manager (the day clock, prices, completing, skipping, unlocking, the final
// offer, activation and its date), the rewards of every event, day and challenge, the
// reminders, the notices with the HUD button, the boosts over the board's cells, and the
// screens built from them (the book, the reward dialog of every act and the prize tiles).
// Nothing may crash, hang, leak or read out of bounds.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "tests/test_support/GameDataSetUp.h"
#include "base/PAL/AppConstants.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Events/Events.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "base/platform/foundation/Bundle.h"

namespace {
void makeGame() {
    setUpGameData();
    QuestManagerBase::instance();
    Bundle::setMainBundlePath(EVENT_RESOURCES);
}

// The book and every act's reward dialog, built (not shown) from the records as they are.
void everyScreen(const Ref<StageEvent>& event) {
    make<StageEventProgressDialogView>()->initWithStageEvent(event);
    make<StageEventProgressDialogView>()->initChapterUnlockGrandPrizeWithStageEvent(event);
    make<StageEventCompleteDialogView>()->initWithStageEvent(event, -1, -1, StageEventCompleteDialogView::kGrandPrize);
    // A few days and acts each: every dialog loads its interface file.
    constexpr int32_t kMost = 4;
    for (int32_t d = -1; d <= std::min<int32_t>(event->numOfDays(), kMost); ++d) {
        const Ref<StageEventDay> day = event->day(d);
        const int32_t acts = day ? static_cast<int32_t>(day->numOfChallenges()) : 0;
        for (int32_t c = -1; c <= std::min(acts, kMost); ++c) {
            for (int64_t state : {StageEventCompleteDialogView::kChallengePrizes, StageEventCompleteDialogView::kNoPrize})
                make<StageEventCompleteDialogView>()->initWithStageEvent(event, d, c, state);
            if (const Ref<StageEventChallenge> challenge = day ? day->challenge(c) : nullptr)
                StageEventPrizeView::view()->setupWithPrizeData(challenge->rewards().get());
        }
    }
}

void everyReward(StageEventManager& events, const StageEvent& event) {
    events.giveRewards(event.rewards().get());
    for (int32_t d = -1; d <= event.numOfDays(); ++d) {
        const Ref<StageEventDay> day = event.day(d);
        if (!day) continue;
        events.giveRewards(day->rewards().get());
        (void)StageEventManager::favorCostFromDictionary(day->unlockCost().get());
        for (int32_t c = -1; c <= day->numOfChallenges(); ++c)
            if (const Ref<StageEventChallenge> challenge = day->challenge(c)) {
                events.giveRewards(challenge->rewards().get());
                (void)StageEventManager::favorCostFromDictionary(challenge->skipCost().get());
            }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    GameContext& context = GameContext::instance();
    Ref<AppConstants> constants = make<AppConstants>();
    constants->setStageEventDayDuration(86400);
    context.setAppConstants(constants);
    context.setActiveStageEvent(nullptr);
    context.setUserStageEventActivated(nullptr);
    context.setMandatoryNotices(Array::mutableArray());
    applyGameDataBytes(bytes, size);

    StageEventManager& events = StageEventManager::instance();
    for (int64_t t : {int64_t{INT32_MIN}, int64_t{-1}, int64_t{0}, int64_t{1700000000}, int64_t{INT32_MAX}}) {
        (void)events.secondsToUnlockCurrentDay(t);
        (void)events.availableDayIndex(t);
        (void)events.canCompleteChallenge(t);
        (void)events.upsellExpired(t);
        (void)events.canPassUpsell(t);
        (void)events.getActivationCreatedDate(static_cast<int32_t>(t));
        (void)events.favorCostForUnlockCurrentDay(t);
    }
    (void)events.currentStageEventQuestTask();
    (void)events.favorCostForSkipCurrentChallenge();
    (void)events.upsellReady();
    (void)events.eventEndTime();
    (void)events.upsellEndTime();

    // The HUD button before the actions change the run.
    Ref<StageEventNotice> notice = make<StageEventNotice>();
    Ref<ActiveNoticeItemView> item = make<ActiveNoticeItemView>();
    item->setActionButton(make<Q7Button>());
    item->setHeaderLabel(make<Q7Label>());
    events.handleNotice(notice, item.get());

    const Ref<StageEvent> event = cast<StageEvent>(context.activeStageEvent());
    if (event) {
        everyReward(events, *event);
        everyScreen(event);
    }
    events.handleShowStageEventAction();
    events.handleActivateStageEventAction();
    for (int i = 0; i < 4; ++i) {
        events.completeChallenge();
        events.skipChallengeWithFavor();
        events.unlockCurrentDay();
    }
    events.upsell();
    events.passUpsell();
    for (const Ref<LocalNotificationConfig>& config : make<StageEventLocalNotificationProvider>()->generateNotificationConfig())
        (void)config->alertBody;
    if (const Ref<BoardBase> board = BoardBase::currentBoard()) {
        StageEventBoostController& boosts = *events.boostController();
        for (const Ref<CellBase>& cell : board->cells()) {
            boosts.unlockBoost(cell.get());
            boosts.isWorking(cell.get());
            boosts.collectReward(cell.get());
        }
        (void)boosts.unlockedBoostCount();
    }
    context.removeAllChangeEvents();
    return 0;
}
