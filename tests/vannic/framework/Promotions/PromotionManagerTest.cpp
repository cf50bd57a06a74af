// The promotion manager's queue: one ad or survey at a time, ads in order of readiness,
// survey ids used up, the last list of ads kept; and the cross-promotion choice.

#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "tests/test_support/SharedGameController.h"
#include "tests/vannic/framework/Promotions/PromotionsFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

// Stands in for the ad and survey dialogs: keeps what it was given, shows nothing.
class PromotionQueueProbeDialog : public XibDialogView {
    DECLARE_CLASS(PromotionQueueProbeDialog, XibDialogView)
public:
    PromotionQueueProbeDialog() = default;
    static inline std::vector<std::string> log;
    Ref<Object> initWithAdModel(const Ref<PromotionAdDialog>& ad) {
        text_ = ad->text().str();
        return Ref<Object>(this);
    }
    void setTrackingType(int type) { log.push_back("ad:" + text_ + ":" + std::to_string(type)); }
    void setup(const Value& surveyId) { log.push_back("survey:" + std::to_string(surveyId.intValue())); }
    void displayWithUnderView(UIView*) override { log.push_back("shown"); }

private:
    std::string text_;
};

BEGIN_METHODS(PromotionQueueProbeDialog)
METHOD("initWithAdModel:", &PromotionQueueProbeDialog::initWithAdModel)
METHOD("setTrackingType:", &PromotionQueueProbeDialog::setTrackingType)
METHOD("setup:", &PromotionQueueProbeDialog::setup)
END_METHODS

namespace {

class PromotionManagerTest : public PromotionsTest {
protected:
    void SetUp() override {
        PromotionsTest::SetUp();
        registerClass<PromotionQueueProbeDialog>();
        PromotionQueueProbeDialog::log.clear();
        ConfigManager::instance().setC_SURVEY_DIALOG_VIEW("PromotionQueueProbeDialog");
        PromotionManager::adDialogViewClass = "PromotionQueueProbeDialog";
    }
    void TearDown() override {
        PromotionManager::adDialogViewClass = PromotionManager::kAdDialogViewClass;
        PromotionsTest::TearDown();
    }
    PromotionManager& manager() { return PromotionManager::instance(); }

    // A dialog ad named by its text; ready when its picture is empty.
    static Value ad(const char* text, const char* picture = "") {
        Ref<PromotionAdDialog> ad = make<PromotionAdDialog>();
        ad->setText(text);
        ad->setBackgroundImageUrl(picture);
        return Value(ad);
    }
    void setDialogAds(std::initializer_list<Value> ads) {
        Ref<Array> list = Array::mutableArray();
        for (const Value& a : ads) list->addObject(a);
        context().setAds(Dictionary::mutableWith({{"dialog", Value(Dictionary::mutableWith({{"ads", Value(list)}}))}}));
    }
    void setSurveys(std::initializer_list<int> ids) {
        Ref<Array> list = Array::mutableArray();
        for (int id : ids) list->addObject(Value(id));
        context().setSurveyIds(Mutable<Array>(list));
    }
    void closeCurrent() { manager().dialogDidClose(manager().currentlyShowingDialog()); }
};

TEST_F(PromotionManagerTest, ANotReadyAdWaitsAndTheReadyOneAfterItShows) {
    setDialogAds({ad("first", "https://cdn.invalid/missing.png"), ad("second"), ad("third")});
    EXPECT_TRUE(manager().showAdDialogs());
    EXPECT_EQ(PromotionQueueProbeDialog::log, (std::vector<std::string>{"ad:second:3", "shown"}));
    EXPECT_EQ(manager().adDialogs()->count(), 2u);

    EXPECT_FALSE(manager().showAdDialogs()) << "one at a time";
    EXPECT_FALSE(manager().showAdDialog(ad("other").as<PromotionAdDialog>().get()));
    setSurveys({9});
    EXPECT_FALSE(manager().showSurveyDialog(Value(9)));
    EXPECT_EQ(context().surveyIds()->count(), 1u) << "nothing changes while a dialog shows";

    closeCurrent();
    EXPECT_TRUE(manager().showAdDialogs());
    EXPECT_EQ(PromotionQueueProbeDialog::log.back(), "shown");
    EXPECT_EQ(PromotionQueueProbeDialog::log[2], "ad:third:3");
}

TEST_F(PromotionManagerTest, ASurveyWithoutASessionTokenIsDroppedYetCounts) {
    setSurveys({41, 42});
    EXPECT_TRUE(manager().showAdDialogs());
    EXPECT_EQ(context().surveyIds()->count(), 1u);
    EXPECT_TRUE(PromotionQueueProbeDialog::log.empty());
    EXPECT_FALSE(manager().currentlyShowingDialog());

    context().setSession(Dictionary::mutableWith({{"token", Value("a+b")}}));
    EXPECT_TRUE(manager().showAdDialogs());
    EXPECT_EQ(PromotionQueueProbeDialog::log, (std::vector<std::string>{"survey:42", "shown"}));
    EXPECT_TRUE(context().surveyIds()->isEmpty());
    closeCurrent();
    EXPECT_FALSE(manager().showAdDialogs()) << "nothing left";
}

TEST_F(PromotionManagerTest, TheLastListOfAdsOutlivesDataThatDropIt) {
    setDialogAds({ad("kept")});
    ASSERT_EQ(manager().adDialogs()->count(), 1u);
    context().setAds(Dictionary::mutableDictionary());
    EXPECT_TRUE(manager().hasAdDialogs());
    EXPECT_TRUE(manager().showAdDialogs());
    EXPECT_EQ(PromotionQueueProbeDialog::log[0], "ad:kept:3");
}

TEST_F(PromotionManagerTest, OnlyTheManagersOwnDialogClosingFreesTheQueue) {
    setDialogAds({ad("one"), ad("two")});
    ASSERT_TRUE(manager().showAdDialogs());
    Ref<PromotionQueueProbeDialog> stranger = make<PromotionQueueProbeDialog>();
    manager().dialogDidClose(stranger.get());
    EXPECT_FALSE(manager().showAdDialogs());
}

TEST_F(PromotionManagerTest, TheFirstItemNeitherInstalledNorExpiredIsOffered) {
    const int32_t now = context().now();
    auto item = [&](int appId, int32_t expires) {
        Ref<CrossPromotionItem> item = make<CrossPromotionItem>();
        item->setAppId(appId);
        item->setExpirationTime(expires);
        return Value(item);
    };
    Ref<Array> list = Array::mutableArray();
    for (const Value& v : {item(1, now), item(2, now + 60), item(3, now + 60), item(4, now + 60)}) list->addObject(v);
    context().setAds(Dictionary::mutableWith({{"crossPromotions", Value(list)}}));
    context().setInstalledBinaryList(Dictionary::mutableWith({{"ids", Value(Array::mutableWith({Value(2)}))}}));
    Ref<CrossPromotionItem> chosen = manager().nextAvailableCrossPromotionItem();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->appId(), 3);
}

TEST_F(PromotionManagerTest, TheInstallAddressIsOpenedOnlyWhenItIsAWebPage) {
    manager().goToAppleAppId(0, "https://store.invalid/app", "");
    manager().goToAppleAppId(12, "file:///etc/passwd", "");
    manager().goToAppleAppId(12, String(), "");
    EXPECT_EQ(opened(), std::vector<std::string>{"https://store.invalid/app"});
}

TEST_F(PromotionManagerTest, CrossPromotionFlowsNeedAQuestForTheAppAndPayNothingWithThisGamesRecord) {
    Ref<QuestBase> quest = make<QuestBase>();
    quest->setQuestId(9401);
    quest->setRewardStars(3), quest->setRewardEnergy(5);
    Ref<QuestTaskBase> task = make<QuestTaskBase>();
    task->setTaskType(150);
    task->setValue(4242);
    quest->setTasks(Dictionary::mutableWith({{"0", Value(task)}}));
    Ref<CrossPromotionItem> item = make<CrossPromotionItem>();
    item->setAppId(4242);
    Ref<UserInfoBase> player = make<UserInfoBase>();
    player->setLevel(6);
    context().setUserInfo(player);
    constants_->setXpromoStarEnabled(true), constants_->setXpromoStarGateMinLevel(5);

    for (int flow : {1, 2, 3}) EXPECT_FALSE(manager().isValidCrossPromotionItem(item.get(), flow)) << "no quest asks for the app";
    EXPECT_FALSE(manager().isValidCrossPromotionItem(nullptr, 3));
    EXPECT_TRUE(PromotionManager::isSpecialRewardCrossPromotionQuest(*quest));
    EXPECT_FALSE(PromotionManager::isSpecialRewardCrossPromotionQuest(*make<QuestBase>()));

    // This game's player record keeps no flow state: nothing pays.
    manager().updateCurrentPromotionState(2, *item);
    for (int state : {0, 1, 2}) EXPECT_EQ(PromotionManager::rewardForQuest(*quest, state), 0) << state;
    retireSharedGameController();
}

TEST_F(PromotionManagerTest, AQuestOnScreenReportsEachInstallAppTask) {
    Ref<QuestBase> quest = make<QuestBase>();
    Ref<Dictionary> tasks = Dictionary::mutableDictionary();
    const std::pair<int, int> kinds[] = {{150, 77}, {3, 5}, {150, 88}};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        Ref<QuestTaskBase> task = make<QuestTaskBase>();
        task->setTaskType(kinds[i].first);
        task->setValue(kinds[i].second);
        tasks->setObject(Value(task), std::to_string(i));
    }
    quest->setTasks(tasks);
    manager().trackXpromoInstallQuestImpression(*quest);
    std::vector<std::string> reports;
    if (Ref<Array> events = context().changeEvents())
        for (const Value& e : *events)
            if (auto* t = e.ptr<TrackerChangeEvent>()) reports.push_back(t->key.str() + "=" + t->value.str());
    retireSharedGameController();
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<std::string>{"xi=1|77", "xi=1|88"}));
}

}  // namespace
