// The creature details page over the game's object graph: the camera over the habitat,
// which buttons it offers, the feeding bar and the food count after a feeding, the food
// prompts, renaming, and a creature that leaves the board.

#include <string>
#include <vector>

#include "base/PAL/StringFormats.h"
#include "tests/vannic/lumora/Citizens/CreatureSelectFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/Citizens/ChangeCitizenNameDialogView.h"
#include "vannic/lumora/Citizens/CitizenDetailsViewController.h"
#include "tests/test_support/GameScreenFields.h"

namespace {

// The pages switched to, in order; the page named becomes the current one.
class DetailsTestRoot : public MasterViewControllerBase {
public:
    std::vector<std::string> jumps;
    using MasterViewControllerBase::jumpToPageNamed;
    void jumpToPageNamed(const String& name, uint32_t animation, const Ref<Dictionary>&) override {
        jumps.push_back(name.str() + " " + std::to_string(animation));
        Ref<ViewControllerBase> page = cast<ViewControllerBase>(CallCenter::currentInstanceOfViewController(name));
        setCurrentViewController(page.get());
        if (page) page->refresh();
    }
};

class DetailsTutorial : public TutorialHelper {
public:
    bool isUserInTutorial() override { return true; }
};

// The game screen as the page reaches it by name.
class DetailsGameScreen : public Object {
    DECLARE_MODEL(DetailsGameScreen, Object, GAME_SCREEN_FIELDS)
public:
    void rememberPoint(const Ref<VertexObj>& point) {
        calls.push_back("point " + std::to_string(point ? point->vertex().x : -1) + "," + std::to_string(point ? point->vertex().z : -1));
    }
    void remember(const Value& value) { calls.push_back("item " + std::to_string(value.intValue())); }
    void forget() { calls.push_back("forget"); }
    Ref<CellBase> noFarm() const { return {}; }
    bool no() const { return false; }
    std::vector<std::string> calls;
};

}  // namespace

BEGIN_METHODS(DetailsGameScreen)
METHOD("setSelectedCellPointInDetailsView:", &DetailsGameScreen::rememberPoint)
METHOD("setSelectedItemIdInDetailsView:", &DetailsGameScreen::remember)
METHOD("resetSelectedInDetailView", &DetailsGameScreen::forget)
METHOD("firstAvailableFarm", &DetailsGameScreen::noFarm)
METHOD("placingCitizen", &DetailsGameScreen::no)
METHOD("selectExpansionMode", &DetailsGameScreen::no)
METHOD("inMovingEditingMode", &DetailsGameScreen::no)
METHOD("canCollectCatalogue", &DetailsGameScreen::no)
END_METHODS

namespace {

// Four feedings a level, 100 food a level (25 a feeding); level 2 waits for a metamorphosis,
// 5 is the top. A 3 x 3 habitat (4001) at (1200, 1200), a trading post (5002) in some cases.
// Creatures: 3 Cinder (level 2, one feeding from its metamorphosis), 5 Elder (top level),
// 6 the special creature, 7 Ash (its record names no experience). The game's creatures never
// tire.
class CitizenDetailsScreenTest : public CreatureSelectFixture {
protected:
    void SetUp() override {
        CreatureSelectFixture::SetUp();
        MasterViewControllerBase::adopt(root_.get());
        CallCenter::registerViewController(screen_, "GameViewController");
    }
    void TearDown() override {
        ClassFactory::instance().setObject(make<TutorialHelper>(), "TutorialHelper");
        MasterViewControllerBase::forgetInstance();
        CreatureSelectFixture::TearDown();
    }
    static constexpr const char* kWithPost = "1#1200,1200,4001,1,0;2#0,0,5002,1,0";
    static constexpr const char* kWithoutPost = "1#1200,1200,4001,1,0";

    void open(int32_t citizenId, const std::string& cells = kWithPost, int32_t boardVersion = 1) {
        load(R"("morphingLevels": [2], "maxCitizenLevel": 5, "minLevelToTrade": 1, "userCitizenEnabled": true)",
             R"("2001": {"type": "Item", "id": 2001, "name": "Fire Whelp", "category": 1, "types": ["fire"],
                         "creature": {"isParent": 1, "info": {"stage1": {"info": "%@ warms the habitat."}}}},
                "2090": {"type": "Item", "id": 2090, "name": "Guardian", "category": 1, "types": ["fire"]},
                "4001": {"type": "Item", "id": 4001, "category": 4, "population": 8, "width": 360, "height": 360, "types": ["fire"]},
                "5002": {"type": "Item", "id": 5002, "category": 3, "info": {"isTradeShop": 1}})",
             cells,
             "[{'id':3,'itemId':2001,'name':'Cinder','experience':11,'homeCellId':1,'currentCellId':1,'tradeId':1},"
             "{'id':5,'itemId':2001,'name':'Elder','experience':20,'homeCellId':1,'currentCellId':1},"
             "{'id':6,'itemId':2090,'name':'Guard','experience':11,'homeCellId':1,'currentCellId':1},"
             "{'id':7,'itemId':2001,'name':'Ash','homeCellId':1,'currentCellId':1}]");
        board_->setBoardVersion(boardVersion);
        GameContext::instance().update(JsonParser::parseWithString(R"({"schedules": {"foodSchedule": {"1": 100, "2": 100, "3": 100}}})").as<Dictionary>());
        GameContext::instance().userInfo()->setFood(100);
        page_ = make<CitizenDetailsViewController>();
        CallCenter::registerViewController(page_, CitizenDetailsViewController::kPageName);
        page_->setCitizenId(citizenId);
        page_->view();
        page_->viewWillAppear(false);
        root_->jumpToPageNamed(CitizenDetailsViewController::kPageName, 12);
        page_->enter();
    }
    static size_t feedings() { return recorded<FeedCitizenChangeEvent>(); }
    void step(double seconds) {
        auto clock = cast<ManualClock>(Clock::current());
        clock->set(clock->now() + seconds);
        RunLoop::main().runOnce();
    }

    Ref<DetailsTestRoot> root_ = make<DetailsTestRoot>();
    Ref<DetailsGameScreen> screen_ = make<DetailsGameScreen>();
    Ref<CitizenDetailsViewController> page_;
};

}  // namespace

// By hand: (360 + 360) x 300 / 820 = 263.41; x 10 + 3 x 5 x 0.125 = 11.875, z 10 - 3 x 0.125 = 9.625.
TEST_F(CitizenDetailsScreenTest, TheCameraZoomsOnTheHabitatAndTheGameScreenRemembersIt) {
    EXPECT_NEAR(CitizenDetailsViewController::zoomForHabitat(360, 360), 263.41f, 0.01f);
    const Vertex target = CitizenDetailsViewController::targetForHabitat(Vertex{10, 0, 10}, 360, 360);
    EXPECT_FLOAT_EQ(target.x, 11.875f);
    EXPECT_FLOAT_EQ(target.y, 0);
    EXPECT_FLOAT_EQ(target.z, 9.625f);

    open(3);
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"point 10.000000,10.000000", "item 4001"}));
    page_->dismissed();
    EXPECT_EQ(root_->jumps.back(), "GameViewController 13");
    EXPECT_EQ(screen_->calls.back(), "forget") << "the habitat selected again";
}

TEST_F(CitizenDetailsScreenTest, TheButtonsFollowTheCreatureTheWorldAndTheTutorial) {
    struct Case {
        const char* why;
        int32_t citizen;
        std::string cells;
        int32_t world;
        bool tutorial;
        double tradeAlpha;
        bool tradeEnabled, healEnabled, sellEnabled, backEnabled, healHidden;
    } cases[] = {
        {"a plain creature", 3, kWithPost, 1, false, 1.0, true, false, true, true, false},
        {"no trading post", 3, kWithoutPost, 1, false, 0.0, true, false, true, true, false},
        {"the special creature", 6, kWithPost, 1, false, 0.7, false, false, false, true, false},
        {"in the tutorial", 3, kWithPost, 1, true, 1.0, false, false, false, false, false},
        {"the second world", 3, kWithPost, 2, false, 1.0, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        ClassFactory::instance().setObject(c.tutorial ? Ref<TutorialHelper>(make<DetailsTutorial>()) : make<TutorialHelper>(), "TutorialHelper");
        open(c.citizen, c.cells, c.world);
        EXPECT_DOUBLE_EQ(page_->tradeCitizenButton()->alpha(), c.tradeAlpha) << c.why;
        EXPECT_EQ(page_->tradeCitizenButton()->isEnabled(), c.tradeEnabled) << c.why;
        EXPECT_EQ(page_->healButton()->isEnabled(), c.healEnabled) << c.why;
        EXPECT_EQ(page_->sellCitizenButton()->isEnabled(), c.sellEnabled) << c.why;
        EXPECT_EQ(page_->backButton()->isEnabled(), c.backEnabled) << c.why;
        EXPECT_EQ(page_->healButton()->isHidden(), c.healHidden) << c.why;
        EXPECT_EQ(page_->tradeCitizenButton()->isHidden(), c.healHidden) << c.why;
    }
}

TEST_F(CitizenDetailsScreenTest, AFeedingCountsTheFoodDownInStepsThenShowsTheRealAmount) {
    open(3);
    EXPECT_EQ(page_->foodButton()->titleForState(UIControl::StateNormal), "100");
    EXPECT_EQ(page_->foodNeededLabel()->text(), "25");
    page_->feedCitizen();
    EXPECT_EQ(feedings(), 1u) << "one record for the server";
    EXPECT_EQ(GameContext::instance().userInfo()->food(), 75);
    std::vector<std::string> shown{page_->foodButton()->titleForState(UIControl::StateNormal).str()};
    for (int i = 0; i < 20 && shown.back() != "75"; ++i) {
        step(CitizenDetailsViewController::kFoodCountStepSeconds);
        shown.push_back(page_->foodButton()->titleForState(UIControl::StateNormal).str());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"97", "94", "91", "88", "85", "82", "79", "76", "73", "75"}));

    // A feeding that costs nothing still reaches the real amount, a unit a step.
    for (const auto& [displayed, food] : std::vector<std::pair<int64_t, int64_t>>{{5, 3}, {4, 3}})
        EXPECT_EQ(CitizenDetailsViewController::nextDisplayedFood(displayed, food, 0), displayed - 1);
    EXPECT_EQ(CitizenDetailsViewController::nextDisplayedFood(3, 3, 0), 3);
    EXPECT_EQ(CitizenDetailsViewController::nextDisplayedFood(0, 3, 25), 3) << "nothing shown yet";
}

TEST_F(CitizenDetailsScreenTest, TheLastFeedingOfALevelFillsTheBarAndFadesTheEvolveButtonIn) {
    open(3);
    UIView* bar = page_->progressBarView().get();
    const double full = bar->superview()->bounds().size.width;
    EXPECT_DOUBLE_EQ(bar->frame().size.width, full * 0.75);
    page_->feedCitizen();
    EXPECT_EQ(citizen(3)->experience(), 12);
    EXPECT_EQ(citizen(3)->level(), 2) << "held for its metamorphosis";
    EXPECT_FALSE(page_->morphButton()->isHidden());
    EXPECT_FALSE(page_->morphButton()->isEnabled());
    EXPECT_TRUE(page_->feedButton()->isHidden());
    step(0.6);
    EXPECT_DOUBLE_EQ(bar->frame().size.width, full) << "full after the level's last feeding";
    step(0.9);
    EXPECT_TRUE(page_->morphButton()->isEnabled()) << "after 1.5 seconds";
    EXPECT_DOUBLE_EQ(page_->morphButton()->alpha(), 1.0);

    // A creature at the top shows the mark and a full bar instead of the feed controls.
    open(5);
    EXPECT_FALSE(page_->maxLevelLabel()->isHidden());
    EXPECT_TRUE(page_->feedButton()->isHidden());
    EXPECT_DOUBLE_EQ(page_->progressBarView()->frame().size.width, page_->progressBarView()->superview()->bounds().size.width);

    // One whose record names no experience was never fed: level 0 with the feed controls,
    // neither at the top nor waiting for a metamorphosis.
    open(7);
    EXPECT_EQ(page_->levelLabel()->text(), "0");
    EXPECT_TRUE(page_->maxLevelLabel()->isHidden());
    EXPECT_TRUE(page_->morphButton()->isHidden());
    EXPECT_FALSE(page_->feedButton()->isHidden());
}

TEST_F(CitizenDetailsScreenTest, WithoutFoodTheDialogOffersTheFoodStoreInCapitals) {
    open(3);
    GameContext::instance().userInfo()->setFood(10);
    page_->feedCitizen();
    EXPECT_EQ(feedings(), 0u);
    auto* dialog = find<MessageAlertDialogView>(window_.get());
    ASSERT_TRUE(dialog);
    const String button = dialog->mainButton()->titleForState(UIControl::StateNormal);
    EXPECT_EQ(button, StringFormats::localizedString("S_BUY_FOOD").uppercaseString());
    EXPECT_EQ(dialog->selector(), "foodButtonTapped");
    EXPECT_EQ(root_->jumps.size(), 1u) << "the page stays";
}

TEST_F(CitizenDetailsScreenTest, TheRenameDialogOpensAndItsCloseRefreshesTheName) {
    open(3);
    EXPECT_EQ(page_->nameLabel()->text(), "Cinder");
    EXPECT_EQ(page_->infoTextView()->text(), "Cinder warms the habitat.");
    page_->changeNameTapped();
    auto* dialog = find<ChangeCitizenNameDialogView>(window_.get());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->citizenId(), 3);
    citizen(3)->setName("Ember");
    page_->dialogDidClose(Ref<Object>(dialog));
    EXPECT_EQ(page_->nameLabel()->text(), "Ember");
}

TEST_F(CitizenDetailsScreenTest, ACreatureGoneFromTheBoardClosesThePage) {
    open(3);
    page_->setCitizenId(99);
    page_->refresh();
    EXPECT_EQ(root_->jumps.back(), "GameViewController 13");
}

// Without the building an action needs, a dialog names the creature, offers the market or
// explains, and the page goes back to the board.
TEST_F(CitizenDetailsScreenTest, ActionsWithoutTheirBuildingExplainWhy) {
    struct Case {
        const char* why;
        int32_t citizen;
        const char* cells;
        void (CitizenDetailsViewController::*action)();
        const char* text;
        const char* button;
    } cases[] = {
        {"no trading post", 3, kWithoutPost, &CitizenDetailsViewController::tradeCitizenButtonTapped, "Build a trading post to trade Cinder.",
         "S_GO_TO_MARKET"},
        {"a creature without a trade", 5, kWithPost, &CitizenDetailsViewController::tradeCitizenButtonTapped,
         "Only hybrid creatures can be traded, and Elder is not one.", "S_XIB_BUTTON_CONTINUE"},
        {"no evolution cave", 3, kWithPost, &CitizenDetailsViewController::startMetamorphosis, "Cinder needs an evolution cave to evolve.",
         "S_GO_TO_MARKET"},
    };
    for (const Case& c : cases) {
        open(c.citizen, c.cells);
        (page_.get()->*c.action)();
        auto* dialog = find<MessageFailureDialogView>(window_.get());
        ASSERT_TRUE(dialog) << c.why;
        const String text = dialog->messageItemView() && !dialog->messageItemView()->isHidden() ? dialog->itemDescriptionLabel()->text()
                                                                                               : dialog->descriptionLabel()->text();
        EXPECT_EQ(text, c.text) << c.why;
        EXPECT_EQ(dialog->mainButton()->titleForState(UIControl::StateNormal), StringFormats::localizedString(c.button)) << c.why;
        EXPECT_EQ(root_->jumps.back(), "GameViewController 13") << c.why;
        ViewUtilOverlays::dismissAllNonSliderDialogs();
    }
}
