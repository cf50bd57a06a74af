#include <gtest/gtest.h>

#include <cmath>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/ShellScreens/LevelUpView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

namespace {

#define LEVEL_UP_TEST_CONSTANTS_FIELDS(F)                      \
    F(bool, isFacebookEnabled, setIsFacebookEnabled)           \
    F(bool, facebookFeedEnabled, setFacebookFeedEnabled)       \
    F(int32_t, fbLevelMinLevel, setFbLevelMinLevel)            \
    F(String, fbLevelAttachment, setFbLevelAttachment)
class LevelUpTestConstants : public ModelObject {
    DECLARE_MODEL(LevelUpTestConstants, ModelObject, LEVEL_UP_TEST_CONSTANTS_FIELDS)
};
DEFINE_CLASS(LevelUpTestConstants)

// The market shows every item; the game screen and the tutorial note what they are asked.
class LevelUpTestMarket : public ViewControllerBase {
    DECLARE_CLASS(LevelUpTestMarket, ViewControllerBase)
public:
    bool isItemVisible(Object*) { return true; }
};
class LevelUpTestGame : public ViewControllerBase {
    DECLARE_CLASS(LevelUpTestGame, ViewControllerBase)
public:
    std::vector<std::string> calls;
    void gotoMyFarm() { calls.push_back("home"); }
    void goToMarket(int32_t category, int32_t subcategory) {
        calls.push_back("market " + std::to_string(category) + "/" + std::to_string(subcategory));
    }
};
class LevelUpTestTutorial : public Object {
    DECLARE_CLASS(LevelUpTestTutorial, Object)
public:
    bool inTutorial = false;
    int viewed = 0;
    bool isUserInTutorial() { return inTutorial; }
    void leveledUpViewed() { ++viewed; }
};
}  // namespace

BEGIN_METHODS(LevelUpTestMarket)
METHOD("isItemVisible:", &LevelUpTestMarket::isItemVisible)
END_METHODS
BEGIN_METHODS(LevelUpTestGame)
METHOD("gotoMyFarm", &LevelUpTestGame::gotoMyFarm)
METHOD("goToMarketWithCategory:subcategory:", &LevelUpTestGame::goToMarket)
END_METHODS
BEGIN_METHODS(LevelUpTestTutorial)
METHOD("isUserInTutorial", &LevelUpTestTutorial::isUserInTutorial)
METHOD("leveledUpViewed", &LevelUpTestTutorial::leveledUpViewed)
END_METHODS

namespace {

class LevelUpDialogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        player_ = givePlayer();
        Mutable<Array> schedule = Array::mutableArray();
        for (int i = 1; i <= 20; ++i) schedule->addObject(Value(10 * i));
        context().setLevelSchedule(schedule);
        reachLevel(7);
        player_->setName("Ona");
        context().setAppConstants(constants_);
        context().setItems(Dictionary::mutableDictionary());
        CallCenter::registerViewController(make<LevelUpTestMarket>(), "MarketViewController");
        CallCenter::registerViewController(game_, "GameViewController");
        ClassFactory::instance().setObject(tutorial_, "TutorialHelper");
    }

    // Level L holds the experience from 10 (L - 1) up to 10 L.
    void reachLevel(int level) { player_->setExperience(10 * (level - 1) + 5); }

    void addItems(int level, int count) {
        for (int i = 0; i < count; ++i) {
            Ref<ItemBase> item = make<ItemBase>();
            item->setId(level * 100 + i);
            item->setMinLevel(level);
            item->setName(format("item %d", level * 100 + i));
            item->setCategory(level);
            item->setSubcategory(i);
            context().items()->setObject(Value(item), Value(item->id()));
        }
    }

    // A dialog with every outlet the fill touches.
    Ref<LevelUpView> dialog() {
        Ref<LevelUpView> view = make<LevelUpView>();
        for (const char* name : {"levelLabel", "simpleLevelLabel", "unlockedLabel"}) setValueForKey(*view, Value(make<UILabel>()), name);
        for (const char* name : {"unlockedLevelLabel"}) setValueForKey(*view, Value(make<UILabel>()), name);
        for (const char* name : {"simpleLevelUpView", "advancedLevelUpView", "fbView", "fbViewSimple"})
            setValueForKey(*view, Value(make<UIView>()), name);
        for (const char* name : {"okay", "okaySimple", "buyButton", "close1"}) setValueForKey(*view, Value(make<UIButton>()), name);
        for (int n = 1; n <= 4; ++n) setValueForKey(*view, Value(make<UIImageView>()), format("backgroundStarburst%d", n).view());
        for (int n = 1; n <= 3; ++n) {
            setValueForKey(*view, Value(make<UIView>()), format("unlockedItem%dView", n).view());
            setValueForKey(*view, Value(make<Q7ImageView>()), format("unlockedItem%dImageView", n).view());
            setValueForKey(*view, Value(make<UIButton>()), format("unlockedItem%dButton", n).view());
            setValueForKey(*view, Value(make<UIImageView>()), format("unlockedItem%dCapImageView", n).view());
            setValueForKey(*view, Value(make<UILabel>()), format("unlockedItem%dLabel", n).view());
            setValueForKey(*view, Value(make<UIView>()), format("unlockedNextItem%dView", n).view());
            setValueForKey(*view, Value(make<Q7ImageView>()), format("unlockedNextItem%dImageView", n).view());
        }
        view->fill();
        return view;
    }

    UIView* part(LevelUpView& view, const std::string& name) { return valueForKey(view, name).ptr<UIView>(); }

    std::vector<std::string> counters() {
        std::vector<std::string> payloads;
        if (!context().changeEvents()) return payloads;
        for (const Value& entry : *context().changeEvents())
            if (auto* event = entry.ptr<CounterChangeEvent>()) payloads.push_back(event->payload.str());
        return payloads;
    }

    Ref<UserInfoBase> player_;
    Ref<LevelUpTestConstants> constants_ = make<LevelUpTestConstants>();
    Ref<LevelUpTestGame> game_ = make<LevelUpTestGame>();
    Ref<LevelUpTestTutorial> tutorial_ = make<LevelUpTestTutorial>();
};

TEST_F(LevelUpDialogTest, ShowsThreeOfFiveItemsAndTwoPreviews) {
    addItems(7, 5);
    addItems(8, 2);
    Ref<LevelUpView> view = dialog();
    EXPECT_EQ(view->levelLabel()->text(), "7");
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(part(*view, format("unlockedItem%dView", n).str())->isHidden()) << n;
        EXPECT_EQ(part(*view, format("unlockedNextItem%dView", n).str())->isHidden(), n == 3) << n;
    }
    EXPECT_EQ(view->unlockedItem3Button()->tag(), 2);
    EXPECT_FALSE(view->advancedLevelUpView()->isHidden());
    EXPECT_TRUE(view->simpleLevelUpView()->isHidden());
    EXPECT_EQ(view->currentSB1(), view->backgroundStarburst1().get());
    EXPECT_TRUE(view->buyButton()->isHidden());
    view->stopStarburstAnimation();
}

TEST_F(LevelUpDialogTest, NoItemsNextGivesTheSimpleLayoutAndNoItemsNowTheNoUnlockHeadline) {
    Ref<LevelUpView> view = dialog();
    EXPECT_TRUE(view->advancedLevelUpView()->isHidden());
    EXPECT_EQ(view->currentSB1(), view->backgroundStarburst3().get());
    EXPECT_TRUE(view->unlockedItem1View()->isHidden());
    EXPECT_EQ(view->unlockedLabel()->text(), DialogSupport::localizedText("S_BASE_LEVEL_UP_NO_UNLOCK"));
    view->stopStarburstAnimation();
}

TEST_F(LevelUpDialogTest, StarburstsTurnEveryThirtiethOfASecond) {
    Ref<LevelUpView> view = dialog();
    RunLoop::main().runUntilDate(clock_->now() + 30 * LevelUpView::kStarburstInterval + 0.001);
    const AffineTransform turn = view->currentSB1()->transform();
    EXPECT_NEAR(std::atan2(turn.b, turn.a), 0.265393, 1e-5);
    const AffineTransform back = view->currentSB2()->transform();
    EXPECT_NEAR(std::atan2(back.b, back.a), -0.106157, 1e-5);
    view->dismissed(nullptr);
    EXPECT_FALSE(view->starburstAnimationTimer());
    EXPECT_EQ(tutorial_->viewed, 1);
}

TEST_F(LevelUpDialogTest, TheTimerDoesNotKeepADroppedDialogAlive) {
    WeakRef<LevelUpView> weak;
    Ref<Timer> timer;
    {
        Ref<LevelUpView> view = dialog();
        weak = WeakRef<LevelUpView>(view);
        timer = view->starburstAnimationTimer();
    }
    EXPECT_FALSE(weak.lock());
    EXPECT_FALSE(timer->isValid());
}

TEST_F(LevelUpDialogTest, SharingFromTheMinimumLevelCountsOneImpression) {
    constants_->setIsFacebookEnabled(true);
    constants_->setFacebookFeedEnabled(true);
    constants_->setFbLevelMinLevel(8);
    Ref<LevelUpView> below = dialog();
    EXPECT_FALSE(below->okay()->isHidden());
    EXPECT_TRUE(below->fbView()->isHidden());
    EXPECT_TRUE(counters().empty());
    below->stopStarburstAnimation();

    reachLevel(8);
    Ref<LevelUpView> at = dialog();
    EXPECT_TRUE(at->okaySimple()->isHidden());
    EXPECT_FALSE(at->fbViewSimple()->isHidden());
    EXPECT_EQ(counters(), std::vector<std::string>{"levelUp::8:dialogSame:impression"});
    at->close1Pressed();
    EXPECT_EQ(counters().back(), "levelUp::8:dialogSame:close");
}

TEST_F(LevelUpDialogTest, ServerShareTextIsFilledSafely) {
    Ref<LevelUpView> view = dialog();
    constants_->setFbLevelAttachment("%@ reached level %ld");
    EXPECT_EQ(view->shareText(), "7 reached level 0");
    // A text where a number is due, and more specifiers than arguments, read nothing wild.
    constants_->setFbLevelAttachment("%s hit %d! %s %s %s");
    EXPECT_NE(view->shareText().str().find("hit 0! Ona Ona Ona"), std::string::npos);
    constants_->setFbLevelAttachment("L%ld %@ %@ %@ %@ %s %@ %n");
    EXPECT_EQ(view->shareText().str().rfind("L7 Ona Ona Ona Ona ", 0), 0u);
    view->stopStarburstAnimation();
}

TEST_F(LevelUpDialogTest, ItemButtonsOpenTheMarketOnlyForShownItemsOutsideTheTutorial) {
    addItems(7, 2);
    Ref<LevelUpView> view = dialog();
    Ref<UIButton> beyond = make<UIButton>();
    beyond->setTag(2);
    view->itemButtonTapped(beyond.get());
    tutorial_->inTutorial = true;
    view->itemButtonTapped(view->unlockedItem1Button().get());
    EXPECT_TRUE(game_->calls.empty());

    tutorial_->inTutorial = false;
    context().setBoardType(1);
    view->itemButtonTapped(view->unlockedItem2Button().get());
    EXPECT_EQ(game_->calls, (std::vector<std::string>{"home", "market 7/1"}));
}

}  // namespace
