// The stage event of the sample world in the whole object graph against the local game
// server: the HUD's action starts the run, and a completion, a skip and an unlock each
// reach the server once with the fields of their records.

#include "tests/apps/client/GameAgainstServer.h"
#include "vannic/framework/Events/StageEventLocalNotificationProvider.h"
#include "vannic/framework/Events/StageEventManager.h"
#include "vannic/framework/LocalNotifications/LocalNotificationScheduler.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Events/StageEventProgressDialogView.h"
#include "vannic/framework/Events/StageEventStartDialogView.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {

class StageEventAgainstServer : public GameAgainstServer {};

// With the screens' interface files of the client's bundle.
class StageEventScreensAgainstServer : public GameAgainstServer {
protected:
    StageEventScreensAgainstServer() { bundlePath_ = LUMORA_BINARY_DIR "/apps/client/resources"; }
};

TEST_F(StageEventScreensAgainstServer, TheShowActionOffersTheFestivalWhoseStartIsSentOnceAndOpensChapterOneActOne) {
    ASSERT_TRUE(DialogManagerBase::instance().handleAction("showStageEvent"));
    auto* offer = dynamic_cast<StageEventStartDialogView*>(ViewUtilOverlays::overlayOfClass("StageEventStartDialogView"));
    ASSERT_TRUE(offer) << "no run yet: the offer";
    EXPECT_EQ(offer->headerTitleLabel()->text(), "Lantern Festival");
    offer->startNowButtonPressed(nullptr);
    auto* book = dynamic_cast<StageEventProgressDialogView*>(ViewUtilOverlays::overlayOfClass("StageEventProgressDialogView"));
    ASSERT_TRUE(book);
    EXPECT_EQ(book->chapterNumberLabel()->text(), "Chapter 1 of 3");
    EXPECT_EQ(book->actNumberLabel()->text(), "Act 1 of 2");
    ASSERT_TRUE(runUntil([&] { return !received(",sea,").empty(); }, 20));
    runUntil([&] { return queued().empty() && pending().empty(); }, 5);
    EXPECT_EQ(received(",sea,").size(), 1u);
}

TEST_F(StageEventAgainstServer, ActivationCompletionSkipAndUnlockArriveOnceEach) {
    Ref<Object> service = ClassFactory::instance().objectWithName("StageEventProtocol");
    auto* events = dynamic_cast<StageEventManager*>(service.get());
    ASSERT_TRUE(events) << "start-up registers the manager";
    ASSERT_TRUE(events->getActiveStageEvent()) << "the sample world offers its festival";
    EXPECT_EQ(events->currentStageEventQuestId(), -1) << "no run yet";
    auto* scheduler = dynamic_cast<LocalNotificationScheduler*>(ClassFactory::instance().objectWithName("LocalNotificationSchedulerProtocol").get());
    ASSERT_TRUE(scheduler);
    const auto& providers = scheduler->notificationProviders();
    EXPECT_TRUE(std::any_of(providers.begin(), providers.end(),
                            [](const Ref<Object>& p) { return dynamic_cast<StageEventLocalNotificationProvider*>(p.get()) != nullptr; }))
        << "the reminders join the scheduler";

    ASSERT_TRUE(DialogManagerBase::instance().handleAction("activateStageEvent"));
    ASSERT_TRUE(events->getUserStageEventActivated());
    EXPECT_EQ(events->currentStageEventQuestId(), 9801);
    // As the quest manager reports the finished quest of the first act.
    ASSERT_TRUE(performSelector(service.get(), "completeChallenge").boolValue());
    ASSERT_TRUE(events->skipChallengeWithFavor());
    ASSERT_TRUE(events->currentChallengeIsLockedByTime()) << "the second chapter opens at the next midnight";
    ASSERT_TRUE(events->unlockCurrentDay());
    EXPECT_EQ(events->currentStageEventQuestId(), 9803);
    EXPECT_EQ(GameContextBase::instance().userInfo()->favorAmount(), 33) << "2 gems for the skip, 5 for the chapter";

    const std::vector<std::pair<std::string, std::string>> expected = {
        {",sea,", ",sea,501,51"},
        {",secc,", ",secc,501,0,0,11,101,51"},
        {",sescwf,", ",sescwf,501,0,1,11,102,51,2"},
        {",seud,", ",seud,501,51,1,5"}};
    ASSERT_TRUE(runUntil([&] { return !received(",seud,").empty(); }, 20));
    runUntil([&] { return queued().empty() && pending().empty(); }, 5);
    for (const auto& [kind, fields] : expected) {
        const std::vector<std::string> records = received(kind);
        ASSERT_EQ(records.size(), 1u) << kind;
        EXPECT_NE(records[0].find(fields), std::string::npos) << records[0];
    }
}

}  // namespace
