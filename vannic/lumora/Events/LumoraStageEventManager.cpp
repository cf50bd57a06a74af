#include "vannic/lumora/Events/LumoraStageEventManager.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/UserDefaults.h"
#include "vannic/framework/Events/StageEventDialogSupport.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/LocalNotifications/LocalNotificationProtocols.h"
#include "vannic/framework/Logging/StageEventLogManager.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {
Value sharedGameStageEvents() { return Value(&LumoraStageEventManager::instance()); }
}  // namespace

BEGIN_METHODS(LumoraStageEventManager)
CLASS_METHOD("instance", &sharedGameStageEvents)
METHOD("handleShowStageEventAction", &LumoraStageEventManager::handleShowStageEventAction)
METHOD("handleActivateStageEventAction", &LumoraStageEventManager::handleActivateStageEventAction)
METHOD("displayRewardDialogWithParams:", &LumoraStageEventManager::displayRewardDialogWithParams)
METHOD("paramsForRewardDialog", &LumoraStageEventManager::paramsForRewardDialog)
METHOD("dialogWasAccepted:", &LumoraStageEventManager::dialogWasAccepted)
METHOD("getAllStageEventQuests", &LumoraStageEventManager::getAllStageEventQuests)
END_METHODS

DEFINE_CLASS(LumoraStageEventLocalNotificationProvider)

// ---- the game's reminder ----

std::vector<Ref<LocalNotificationConfig>> LumoraStageEventLocalNotificationProvider::stageEventEndConfig() {
    const String name = "LumoraStageEventIsEnd";
    const Ref<Dictionary> settings = settingsFor(name);
    auto* events = dynamic_cast<StageEventManager*>(ClassFactory::instance().objectWithName("StageEventProtocol").get());
    const Ref<StageEvent> event = events ? events->getActiveStageEvent() : nullptr;
    const Ref<StageEventUser> run = events ? events->getUserStageEventActivated() : nullptr;
    if (!settings || !event || !run || run->dayIndex() < settings->intForKey("minStageIndex")) return {};
    const Ref<ItemBase> prize = stage_event_ui::grandPrize(event.get());
    std::vector<Ref<LocalNotificationConfig>> configs;
    const int64_t now = GameContextBase::instance().now();
    for (int64_t ahead : leadTimes(*settings)) {
        const int64_t delay = events->eventEndTime() - now - ahead;
        if (delay < 0) continue;
        const Ref<Array> texts = StringFormats::maturityStrings(ahead);
        auto at = [&](size_t i) { return texts && i < texts->count() ? texts->objectAtIndex(i).string() : String(); };
        configs.push_back(configWithName(
            name, fillPlaceholders(settings->stringForKey("message"), {at(0), at(1), prize ? prize->name() : String("")}), delay));
    }
    return configs;
}

// ---- the manager ----

LumoraStageEventManager::LumoraStageEventManager() : gameNotificationProvider_(make<LumoraStageEventLocalNotificationProvider>()) {
    joinScheduler(gameNotificationProvider_);
}

void LumoraStageEventManager::setBannerFlag(bool on) {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    defaults->setBool(on, kBannerFlag);
    defaults->synchronize();
}

bool LumoraStageEventManager::handleShowStageEventAction() {
    const Ref<StageEventUser> run = getUserStageEventActivated();
    const Ref<StageEvent> event = getActiveStageEvent();
    if (!event) {
        // A finished run takes its event off the offer; asking again shows nothing.
        const Ref<StageEventUser> stored = storedRunOfOfferedEvent();
        if (stored && stored->isComplete()) {
            StageEventLogManager::setSource("");
            return true;
        }
        stage_event_ui::showNotReady();
        StageEventLogManager::setSource("");
    } else if (!run) {
        stageEventStartDialogView_ = StageEventStartDialogView::dialog();
        stageEventStartDialogView_->setDelegate(this);
        stageEventStartDialogView_->show();
        StageEventLogManager::logStageEventActivationAction("Click", true);
    } else if (run->isComplete()) {
        StageEventLogManager::setSource("");
    } else if (upsellReady()) {
        stageEventProgressDialogView_ = make<StageEventProgressDialogView>();
        stageEventProgressDialogView_->initChapterUnlockGrandPrizeWithStageEvent(event);
        stageEventProgressDialogView_->setDelegate(this);
        stageEventProgressDialogView_->show();
        StageEventLogManager::logStageEventFinalOfferAction("View");
    } else {
        StageEventLogManager::logStageEventMainMenuView();
        stageEventProgressDialogView_ = make<StageEventProgressDialogView>();
        stageEventProgressDialogView_->initWithStageEvent(event);
        stageEventProgressDialogView_->setDelegate(this);
        stageEventProgressDialogView_->show();
    }
    return true;
}

bool LumoraStageEventManager::handleActivateStageEventAction() {
    if (!StageEventManager::handleActivateStageEventAction()) return false;
    setBannerFlag(true);
    const Ref<Array> quests = getAllStageEventQuests();
    for (const Value& quest : *quests)
        if (const auto* q = quest.as<QuestBase>().get()) VannicQuestManager::shared().wipeQuestProgress(q->questId(), false);
    QuestManagerBase::instance().updateCurrentQuests();
    return true;
}

bool LumoraStageEventManager::completeChallenge(StageEventCompleteChallengeChangeEvent& event) {
    if (!StageEventManager::completeChallenge(event)) return false;
    const Ref<StageEventUser> run = getUserStageEventActivated();
    if (run && run->challengeIndex() == 0) setBannerFlag(true);
    return true;
}

bool LumoraStageEventManager::skipChallengeWithFavor() {
    if (!StageEventManager::skipChallengeWithFavor()) return false;
    QuestManagerBase::instance().updateCurrentQuests();
    return true;
}

bool LumoraStageEventManager::unlockCurrentDay() {
    if (!StageEventManager::unlockCurrentDay()) return false;
    QuestManagerBase::instance().updateCurrentQuests();
    return true;
}

Ref<Dictionary> LumoraStageEventManager::paramsForRewardDialog() {
    const Ref<StageEventUser> run = getUserStageEventActivated();
    Ref<Dictionary> params = Dictionary::mutableDictionary();
    params->setObject(Value(currentChallenge()), Value("challenge"));
    params->setObject(Value(run ? run->dayIndex() : 0), Value("dayIndex"));
    params->setObject(Value(run ? run->challengeIndex() : 0), Value("challengeIndex"));
    params->setObject(Value(getActiveStageEvent()), Value("stageEvent"));
    return params;
}

void LumoraStageEventManager::displayRewardDialogWithParams(const Ref<Dictionary>& params) {
    if (!params) return;
    const Ref<StageEventChallenge> challenge = params->objectForKey("challenge").as<StageEventChallenge>();
    const Ref<StageEvent> event = params->objectForKey("stageEvent").as<StageEvent>();
    const bool prizes = challenge && challenge->rewards() && challenge->rewards()->count() > 0;
    Ref<StageEventCompleteDialogView> dialog = make<StageEventCompleteDialogView>();
    dialog->initWithStageEvent(event, params->intForKey("dayIndex"), params->intForKey("challengeIndex"),
                               prizes ? StageEventCompleteDialogView::kChallengePrizes : StageEventCompleteDialogView::kNoPrize);
    dialog->show();
}

void LumoraStageEventManager::dialogWasAccepted(Object* dialog) {
    if (dialog && dialog == stageEventStartDialogView_.get()) StageEventLogManager::logStageEventActivationAction("Confirm", false);
}

Ref<Array> LumoraStageEventManager::getAllStageEventQuests() const {
    Ref<Array> found = Array::mutableArray();
    const Ref<Dictionary> quests = GameContextBase::instance().quests();
    if (!quests) return found;
    for (const auto& entry : *quests)
        if (const Ref<QuestBase> quest = entry.value.as<QuestBase>(); quest && quest->isStageEventQuest()) found->addObject(entry.value);
    return found;
}
