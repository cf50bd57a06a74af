#pragma once
// The game's stage-event service: the framework's rules with the screens on top (the offer,
// the book of chapters and acts, the reward dialogs), the stage-event quests wiped on
// activation and refreshed after each change of the current act, the flag that plays the
// new chapter's banner once, and the game's own end-of-event reminder. Registered as
// "StageEventProtocol". Main thread only; instance() is safe from any thread.

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Events/Events.h"

// The end-of-event reminder that names the grand prize.
class LumoraStageEventLocalNotificationProvider : public StageEventLocalNotificationProvider {
    DECLARE_CLASS(LumoraStageEventLocalNotificationProvider, StageEventLocalNotificationProvider)
public:
    std::vector<Ref<LocalNotificationConfig>> generateNotificationConfig() override { return stageEventEndConfig(); }
    std::vector<Ref<LocalNotificationConfig>> stageEventEndConfig() override;
};

class LumoraStageEventManager : public StageEventManager {
    DECLARE_CLASS(LumoraStageEventManager, StageEventManager)
    DECLARE_SINGLETON(LumoraStageEventManager)
public:
    static constexpr const char* kBannerFlag = StageEventProgressDialogView::kBannerFlag;

    // Joins the scheduler with the game's reminder beside the framework's.
    LumoraStageEventManager();

    bool handleShowStageEventAction() override;
    bool handleActivateStageEventAction() override;
    bool completeChallenge(StageEventCompleteChallengeChangeEvent& event) override;
    using StageEventManager::completeChallenge;
    bool skipChallengeWithFavor() override;
    bool unlockCurrentDay() override;
    Ref<Dictionary> paramsForRewardDialog() override;
    void displayRewardDialogWithParams(const Ref<Dictionary>& params) override;
    void dialogWasAccepted(Object* dialog) override;
    Ref<Array> getAllStageEventQuests() const;

    const Ref<StageEventStartDialogView>& stageEventStartDialogView() const { return stageEventStartDialogView_; }
    const Ref<StageEventProgressDialogView>& stageEventProgressDialogView() const { return stageEventProgressDialogView_; }

    static void setBannerFlag(bool on);

private:
    Ref<StageEventStartDialogView> stageEventStartDialogView_;
    Ref<StageEventProgressDialogView> stageEventProgressDialogView_;
    Ref<LumoraStageEventLocalNotificationProvider> gameNotificationProvider_;
};
