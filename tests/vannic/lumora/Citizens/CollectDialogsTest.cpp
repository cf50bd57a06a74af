// The hatch and evolve dialog and the collected-item dialog over the game's object graph:
// which panel and buttons show, what the pictures and lines say, what each button does on
// the live board, the tutorial's locks and the rays' timer.

#include <string>
#include <vector>

#include "base/PAL/StringFormats.h"
#include "tests/vannic/lumora/Citizens/CreatureSelectFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CollectDialogs.h"
#include "tests/test_support/GameScreenFields.h"

// The game screen as the dialogs reach it by name, each call as a line.
class CollectGameScreen : public Object {
    DECLARE_MODEL(CollectGameScreen, Object, GAME_SCREEN_FIELDS)
public:
    static std::string idOf(const Ref<Object>& cell) {
        auto* c = dynamic_cast<CellBase*>(cell.get());
        return c ? std::to_string(c->itemId()) : "none";
    }
    void enterPlaceCitizenMode(const Value& mode, const Value& citizenId, const Value& itemId, const Ref<Object>& from, const Ref<Object>& target) {
        calls.push_back("place " + std::to_string(mode.intValue()) + " " + std::to_string(citizenId.intValue()) + " " +
                        std::to_string(itemId.intValue()) + " from " + idOf(from) + " into " + idOf(target));
    }
    void market(const Value& category, const Value& subcategory) {
        calls.push_back("market " + std::to_string(category.intValue()) + "," + std::to_string(subcategory.intValue()));
    }
    void speedUp(const Ref<Object>& cell) { calls.push_back("speed up " + idOf(cell)); }
    void noRoost() { calls.push_back("no roost"); }
    void fromStorage(const Value& yes) { calls.push_back(std::string("from storage ") + (yes.boolValue() ? "yes" : "no")); }
    void fromCraft(const Value& yes) { calls.push_back(std::string("from craft ") + (yes.boolValue() ? "yes" : "no")); }
    void currentItem(const Value& id) { calls.push_back("current " + std::to_string(id.intValue())); }
    void placeInWorld(const Value& mode, const Value& info) { calls.push_back("mode " + std::to_string(mode.intValue()) + " " + info.stringValue().str()); }
    // What the context menu asks of the screen: no mode of its own.
    bool no() const { return false; }
    std::vector<std::string> calls;
};

BEGIN_METHODS(CollectGameScreen)
METHOD("enterPlaceCitizenMode:citizenId:citizenItemId:fromCell:targetCell:", &CollectGameScreen::enterPlaceCitizenMode)
METHOD("goToMarketWithCategory:subcategory:", &CollectGameScreen::market)
METHOD("selectAndSpeedUpBuilding:", &CollectGameScreen::speedUp)
METHOD("showNoRoostDialog", &CollectGameScreen::noRoost)
METHOD("setPlacingItemFromStorage:", &CollectGameScreen::fromStorage)
METHOD("setPlacingItemFromCraft:", &CollectGameScreen::fromCraft)
METHOD("setCurrentItemId:", &CollectGameScreen::currentItem)
METHOD("placeItemInWorldWithGameMode:info:", &CollectGameScreen::placeInWorld)
METHOD("placingCitizen", &CollectGameScreen::no)
METHOD("selectExpansionMode", &CollectGameScreen::no)
METHOD("inMovingEditingMode", &CollectGameScreen::no)
METHOD("canCollectCatalogue", &CollectGameScreen::no)
END_METHODS

namespace {

class GuidingTutorial : public TutorialHelper {
public:
    using TutorialHelper::flashArrow;
    bool isUserInTutorial() override { return true; }
    void flashArrow(const Ref<Object>&, float repeatCount, bool) override { flashes.push_back(repeatCount); }
    void tappedOnPlaceCitizen() override { ++placeTaps; }
    std::vector<float> flashes;
    int placeTaps = 0;
};

// Kinds: 2001 fire, 2002 water (no habitat), 2003 earth (its habitat being built), 2004 ice
// (its habitat full). Buildings: 4001 fire habitat for 8 at (0, 0) holding creature 3
// (level 4), 4003 earth habitat being built, 4004 ice habitat for 1 holding creature 6;
// nests (3006) with eggs of 2001, 2002, 2003 and 2004 and one empty nest; a metamorphosis
// cave (5001) holding creature 7; a workshop (3001) whose product is a lantern (6001).
// One fire egg is in storage.
class CollectDialogsTest : public CreatureSelectFixture {
protected:
    static constexpr const char* kItems =
        R"("2001": {"type": "Item", "id": 2001, "name": "Fire Whelp", "namePlural": "Fire Whelps", "category": 1, "subcategory": 3,
                    "types": ["fire"], "imagePath": "whelp.png", "sellingPrice": 40, "creature": {"breedingRarity": "common"}},
           "2002": {"type": "Item", "id": 2002, "name": "Water Whelp", "category": 1, "types": ["water"]},
           "2003": {"type": "Item", "id": 2003, "name": "Stone Whelp", "category": 1, "types": ["earth"]},
           "2004": {"type": "Item", "id": 2004, "name": "Ice Whelp", "category": 1, "types": ["ice"]},
           "4001": {"type": "Item", "id": 4001, "category": 4, "population": 8, "types": ["fire"]},
           "4003": {"type": "Item", "id": 4003, "category": 4, "population": 8, "types": ["earth"]},
           "4004": {"type": "Item", "id": 4004, "category": 4, "population": 1, "types": ["ice"]},
           "3006": {"type": "Item", "id": 3006, "name": "Nest", "category": 3, "subcategory": 6},
           "5001": {"type": "Item", "id": 5001, "category": 3, "subcategory": 7},
           "3001": {"type": "Item", "id": 3001, "category": 3, "info": {"craft": [1]}},
           "6001": {"type": "Item", "id": 6001, "name": "Lantern", "category": 5},
           "1201": {"type": "Item", "id": 1201, "name": "Rope", "namePlural": "Ropes", "category": 22, "imagePath": "rope.png"},
           "1202": {"type": "Item", "id": 1202, "name": "Moss", "namePlural": "Moss", "category": 22, "imagePath": "moss.png"},
           "9016": {"type": "Item", "id": 9016, "name": "Coins", "category": 22, "rewardType": 16},
           "9019": {"type": "Item", "id": 9019, "name": "Food", "category": 22, "rewardType": 19},
           "9020": {"type": "Item", "id": 9020, "name": "Gems", "category": 22, "rewardType": 20})";

    void SetUp() override {
        CreatureSelectFixture::SetUp();
        loadWith("2#240,0,3006,1,0,2001,0;3#240,240,3006,1,0,2002,0;4#240,480,3006,1,0,2003,0;5#240,720,3006,1,0,2004,0;");
        CallCenter::registerViewController(screen_, "GameViewController");
        ClassFactory::instance().setObject(make<TutorialHelper>(), "TutorialHelper");
    }
    void loadWith(const std::string& nests) {
        load(R"("maxCitizenLevel": 10, "morphingLevels": [4], "userCitizenEnabled": true)", kItems,
             "1#0,0,4001,1,0;" + nests + "6#960,0,4003,2000000000,0;7#960,480,4004,1,0;8#480,960,5001,1,0,2001,0;9#960,960,3001,1,0,6001,0",
             "[{'id':3,'itemId':2001,'name':'Cinder','experience':20,'homeCellId':1,'currentCellId':1},"
             "{'id':6,'itemId':2004,'name':'Frost','experience':4,'homeCellId':7,'currentCellId':7},"
             "{'id':7,'itemId':2001,'name':'Blaze','experience':20,'homeCellId':1,'currentCellId':8}]");
        GameContext::instance().update(
            JsonParser::parseWithString(R"({"storedItems": {"2001": {"type": "UserItem", "itemId": 2001, "count": 1}}})").as<Dictionary>());
        if (Ref<CreatureCell> cave = cast<CreatureCell>(cellOf(5001)); cave && !cave->hasCitizen(7)) cave->addCitizen(7);
    }
    Ref<CellBase> cellOf(int32_t itemId, int32_t secondary = -1) const {
        for (const Ref<CellBase>& cell : board_->cells())
            if (cell->itemId() == itemId && (secondary < 0 || cell->secondaryItemId() == secondary)) return cell;
        return {};
    }
    Ref<CollectDialogView> hatch(int32_t egg) { return CollectDialogView::dialogWithCell(cellOf(3006, egg)); }
    static std::string fileOf(Q7ImageView* view) {
        const std::string url = view->holder()->fullURL().str();
        return url.substr(url.rfind('/') + 1);
    }
    static std::string localized(const char* key) { return StringFormats::localizedString(key).str(); }
    Ref<GuidingTutorial> guide() {
        Ref<GuidingTutorial> tutorial = make<GuidingTutorial>();
        ClassFactory::instance().setObject(tutorial, "TutorialHelper");
        return tutorial;
    }

    Ref<CollectGameScreen> screen_ = make<CollectGameScreen>();
};

TEST_F(CollectDialogsTest, TheHatchDialogOffersTheHabitatOrWhatStandsInItsWay) {
    struct Case {
        int32_t egg;
        const char* panel;
        int32_t habitat;
        const char* text;
    } cases[] = {
        {2001, "place", 4001, nullptr},
        {2003, "building", 4003, nullptr},
        {2002, "none", 0, "S_NO_HABITAT"},
        {2004, "none", 0, "S_NO_AVAILABLE_HABITAT"},
    };
    for (const Case& c : cases) {
        Ref<CollectDialogView> dialog = hatch(c.egg);
        const std::string panel = !dialog->placeDragonView()->isHidden()         ? "place"
                                  : !dialog->habitatBeingBuiltView()->isHidden() ? "building"
                                  : !dialog->noHabitatView()->isHidden()         ? "none"
                                                                                 : "?";
        EXPECT_EQ(panel, c.panel) << c.egg;
        EXPECT_EQ(int(!dialog->placeDragonView()->isHidden()) + int(!dialog->habitatBeingBuiltView()->isHidden()) +
                      int(!dialog->noHabitatView()->isHidden()),
                  1)
            << c.egg;
        EXPECT_EQ(dialog->habitatCell() ? dialog->habitatCell()->itemId() : 0, c.habitat) << c.egg;
        EXPECT_EQ(dialog->textLabel()->isHidden(), c.text == nullptr) << c.egg;
        if (c.text) EXPECT_EQ(dialog->textLabel()->text().str(), localized(c.text)) << c.egg;
    }
    Ref<CollectDialogView> fire = hatch(2001);
    EXPECT_EQ(fire->nameLabel()->text(), "Fire Whelp");
    EXPECT_EQ(fileOf(fire->itemImageView().get()), "whelp.png");
    EXPECT_FALSE(fire->sellButton()->isHidden());
}

TEST_F(CollectDialogsTest, AnEvolvedCreatureGoesHomeWithItsNextStageAndNextLevel) {
    // Even with no room anywhere: no other fire habitat has room once the only one is full.
    cellOf(4001)->item()->setPopulation(1);
    int blockRuns = 0;
    Ref<CollectDialogView> dialog = CollectDialogView::dialogWithCell(cellOf(5001), [&blockRuns] { ++blockRuns; });
    EXPECT_FALSE(dialog->placeDragonView()->isHidden());
    EXPECT_TRUE(dialog->sellButton()->isHidden());
    Ref<CreatureCitizen> blaze = cast<CreatureCitizen>(board_->findCitizen(7));
    EXPECT_EQ(dialog->questionLabel()->text(), format(localized("S_COLLECT_DIALOG_EVOLVED").c_str(), "Blaze", blaze->level() + 1));
    EXPECT_NE(dialog->questionLabel()->text().str().find("Blaze"), std::string::npos);
    auto* button = dialog->actionButtons()->objectAtIndex(0).ptr<UIButton>();
    EXPECT_EQ(button->titleForState(UIControl::StateNormal).str(), localized("S_XIB_CITIZEN_RETURN_TO_HABITAT"));
    EXPECT_DOUBLE_EQ(button->frame().origin.x, (button->superview()->frame().size.width - button->frame().size.width) / 2);
    const std::string next = blaze->getThumbNailImagePathForNextStage().str();
    EXPECT_EQ(fileOf(dialog->itemImageView().get()), next.substr(next.rfind('/') + 1));
    EXPECT_NE(next, blaze->getThumbNailImagePath().str());

    dialog->show();
    dialog->place(nullptr);
    EXPECT_EQ(blockRuns, 1);
    EXPECT_TRUE(screen_->calls.empty()) << "a cave is not a nest";
    EXPECT_TRUE(dialog->alreadyDismissed());
}

TEST_F(CollectDialogsTest, EachHatchButtonActsOnTheLiveNest) {
    Ref<CollectDialogView> dialog = hatch(2001);
    dialog->show();
    dialog->place(nullptr);
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"place 2 0 2001 from 3006 into 4001"}));
    EXPECT_TRUE(dialog->alreadyDismissed());

    screen_->calls.clear();
    Ref<CollectDialogView> water = hatch(2002);
    water->show();
    water->buyHabitat(nullptr);
    Ref<CollectDialogView> stone = hatch(2003);
    stone->show();
    stone->speedUpHabitat(nullptr);
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"market 4," + std::to_string(cast<CreatureItem>(ItemBase::loadById(2002))->getPrimaryType()),
                                                        "speed up 4003"}));

    // Selling asks first; the answer sells the egg out of the nest.
    Ref<CollectDialogView> sold = hatch(2001);
    sold->show();
    sold->sell(nullptr);
    EXPECT_TRUE(sold->alreadyDismissed());
    auto* confirm = find<CreatureConfirmDialogView>(window_.get());
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->itemNameLabel()->text(), "Fire Whelp");
    EXPECT_EQ(confirm->amountLabel()->text(), StringFormats::stringWithAmount(40));
    confirm->confirmed(nullptr);
    EXPECT_EQ(recorded<TradeCitizenEggChangeEvent>(), 1u);
    EXPECT_EQ(cellOf(3006, 2001), nullptr) << "the fire egg is gone";

    // The nest gone meanwhile: placing only closes.
    screen_->calls.clear();
    Ref<CollectDialogView> stale = hatch(2004);
    board_->removeCell(cellOf(3006, 2004).get());
    stale->show();
    stale->place(nullptr);
    EXPECT_TRUE(screen_->calls.empty());
    EXPECT_TRUE(stale->alreadyDismissed());
}

TEST_F(CollectDialogsTest, InTheTutorialCloseAndSellDoNothingAndTheArrowFlashes) {
    Ref<CollectDialogView> plain = hatch(2001);
    RunLoop::main().runOnce();
    EXPECT_TRUE(plain->tutorialArrow()->isHidden());

    Ref<GuidingTutorial> tutorial = guide();
    Ref<CollectDialogView> dialog = hatch(2001);
    dialog->show();
    RunLoop::main().runOnce();
    EXPECT_FALSE(dialog->tutorialArrow()->isHidden());
    EXPECT_EQ(tutorial->flashes, (std::vector<float>{100}));
    dialog->closeButton(nullptr);
    dialog->sell(nullptr);
    EXPECT_FALSE(dialog->alreadyDismissed());
    EXPECT_FALSE(find<CreatureConfirmDialogView>(window_.get()));
    dialog->place(nullptr);
    EXPECT_EQ(tutorial->placeTaps, 1);
    EXPECT_TRUE(dialog->alreadyDismissed());
}

TEST_F(CollectDialogsTest, TheRaysTurnWhileTheDialogShowsAndStopWithIt) {
    Ref<CollectDialogView> dialog = hatch(2001);
    Ref<Timer> timer = dialog->starburstAnimationTimer();
    ASSERT_TRUE(timer && timer->isValid());
    EXPECT_FLOAT_EQ(static_cast<float>(timer->timeInterval()), 1.0f / 60.0f);
    dialog->sunburstRotationAnimation();
    dialog->sunburstRotationAnimation();
    EXPECT_FLOAT_EQ(dialog->starburst1Rotation(), 10);
    const AffineTransform turned = dialog->backgroundStarburst()->transform();
    const AffineTransform expected = AffineTransform::makeRotation(10 / 565.2);
    EXPECT_NEAR(turned.b, expected.b, 1e-6);
    dialog->show();
    dialog->closeButton(nullptr);
    EXPECT_FALSE(timer->isValid()) << "dismissed: the rays stop";

    // A dialog let go without closing stops its timer too.
    Ref<Timer> orphan = hatch(2001)->starburstAnimationTimer();
    RunLoop::main().runOnce();
    EXPECT_FALSE(orphan->isValid());
}

TEST_F(CollectDialogsTest, TheCollectedItemShowsWhatWasCollected) {
    struct Case {
        int32_t item;
        int64_t quantity;
        const char* picture;
        const char* description;  // nil: the layout's own
        std::string name;
    } cases[] = {
        {9019, 5, "thumb21072.png", "S_XIB_YOU_HAVE_COLLECTED", localized("S_FOOD")},
        {9016, 5, "thumb21070.png", "S_XIB_YOU_HAVE_COLLECTED", localized("S_CASH")},
        {9020, 5, "thumb21071.png", nullptr, localized("S_FAVOR_POINTS")},
        {1201, 3, "rope.png", "S_XIB_YOU_HAVE_COLLECTED", "Ropes"},
        {1201, 1, "rope.png", "S_XIB_YOU_HAVE_COLLECTED_A", "Rope"},
        {1202, 1, "moss.png", "S_XIB_YOU_HAVE_COLLECTED", "Moss"},
    };
    for (const Case& c : cases) {
        Ref<CollectDragonDialogView> dialog = CollectDragonDialogView::dialogWithItemAndCellWithQuantity(ItemBase::loadById(c.item), {}, c.quantity);
        EXPECT_EQ(fileOf(dialog->itemImageView().get()), c.picture) << c.item;
        EXPECT_EQ(dialog->descriptionLabel()->text().str(), c.description ? localized(c.description) : "Collected") << c.item;
        EXPECT_EQ(dialog->nameLabel()->text().str(), c.name) << c.item;
        EXPECT_FALSE(dialog->lootQuantityLabel()->isHidden()) << c.item;
        EXPECT_EQ(dialog->lootQuantityLabel()->text().str(), "x" + std::to_string(c.quantity)) << c.item;
    }
    EXPECT_TRUE(CollectDragonDialogView::dialogWithItem(ItemBase::loadById(2001))->lootQuantityLabel()->isHidden()) << "type icons instead";
}

TEST_F(CollectDialogsTest, TheCollectedItemsButtonsFollowWhatItIsAndWhereItCameFrom) {
    struct Case {
        int32_t item;
        bool fromWorkshop;
        const char* shown;
        bool store, view;
    } cases[] = {
        {2001, true, "placeOnly", false, false},
        {6001, true, "placeAndOptions", true, false},
        {2001, false, "placeAndOptions", false, true},
        {1201, true, "storageOnly", false, false},
        {1201, false, "storageOnly", false, false},
    };
    for (const Case& c : cases) {
        Ref<CollectDragonDialogView> dialog = CollectDragonDialogView::dialogWithItemAndCell(ItemBase::loadById(c.item), c.fromWorkshop ? cellOf(3001) : Ref<CellBase>());
        std::string shown;
        if (!dialog->placeOnlyButtonView()->isHidden()) shown += "placeOnly";
        if (!dialog->placeAndOptionsButtonView()->isHidden()) shown += "placeAndOptions";
        if (!dialog->storageOnlyButtonView()->isHidden()) shown += "storageOnly";
        EXPECT_EQ(shown, c.shown) << c.item << " " << c.fromWorkshop;
        if (shown != "placeAndOptions") continue;
        EXPECT_EQ(!dialog->placeInStorageButton()->isHidden(), c.store) << c.item;
        EXPECT_EQ(!dialog->viewInStorageButton()->isHidden(), c.view) << c.item;
    }
}

TEST_F(CollectDialogsTest, ACollectedCreatureTakesTheOnlyFreeNestOrLetsThePlayerChoose) {
    // The only free nest takes the stored egg at once.
    loadWith("2#240,0,3006,1,0,0,0;");
    Ref<CollectDragonDialogView> one = CollectDragonDialogView::dialogWithItem(ItemBase::loadById(2001));
    one->show();
    one->place(nullptr);
    EXPECT_TRUE(one->alreadyDismissed());
    EXPECT_EQ(recorded<UnstoreSecondaryItemChangeEvent>(), 1u);
    EXPECT_EQ(cellOf(3006)->secondaryItemId(), 2001);
    EXPECT_TRUE(screen_->calls.empty());

    // Two free nests: the player picks.
    loadWith("2#240,0,3006,1,0,0,0;3#240,240,3006,1,0,0,0;");
    Ref<CollectDragonDialogView> two = CollectDragonDialogView::dialogWithItem(ItemBase::loadById(2001));
    two->show();
    two->place(nullptr);
    EXPECT_EQ(recorded<UnstoreSecondaryItemChangeEvent>(), 1u) << "none more";
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"from storage yes", "place 1 0 2001 from none into 3006"}));

    // No free nest: the game screen says so.
    screen_->calls.clear();
    loadWith("");
    Ref<CollectDragonDialogView> none = CollectDragonDialogView::dialogWithItem(ItemBase::loadById(2001));
    none->show();
    none->place(nullptr);
    EXPECT_TRUE(none->alreadyDismissed());
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"no roost"}));
}

TEST_F(CollectDialogsTest, ACraftedBuildingIsPlacedFromTheLiveWorkshopOnly) {
    Ref<CellBase> workshop = cellOf(3001);
    Ref<CollectDragonDialogView> dialog = CollectDragonDialogView::dialogWithItemAndCell(ItemBase::loadById(6001), workshop);
    dialog->show();
    dialog->place(nullptr);
    EXPECT_EQ(screen_->calls, (std::vector<std::string>{"current 6001", "mode 7 craft;960;960;3001"}));
    EXPECT_TRUE(dialog->alreadyDismissed());

    // The workshop gone, or the player in the tutorial: the dialog stays open.
    screen_->calls.clear();
    Ref<GuidingTutorial> tutorial = guide();
    Ref<CollectDragonDialogView> guided = CollectDragonDialogView::dialogWithItemAndCell(ItemBase::loadById(6001), workshop);
    guided->show();
    guided->place(nullptr);
    ClassFactory::instance().setObject(make<TutorialHelper>(), "TutorialHelper");
    Ref<CollectDragonDialogView> stale = CollectDragonDialogView::dialogWithItemAndCell(ItemBase::loadById(6001), workshop);
    board_->removeCell(workshop.get());
    stale->show();
    stale->place(nullptr);
    EXPECT_TRUE(screen_->calls.empty());
    EXPECT_FALSE(guided->alreadyDismissed());
    EXPECT_FALSE(stale->alreadyDismissed());
}

}  // namespace

namespace {

// A tutorial that counts the hatch dialog's closes without a choice.
class HatchClosingTutorial : public TutorialHelper {
public:
    bool inTutorial = false;
    int closes = 0;
    bool isUserInTutorial() override { return inTutorial; }
    void hatchClosedNoSelection() override { ++closes; }
};

}  // namespace

// The hatch dialog closed without placing its creature tells the tutorial so, which a
// suspended step waiting for that close counts; the running tutorial keeps the dialog open.
TEST_F(CollectDialogsTest, ClosingTheHatchDialogWithoutPlacingTellsTheTutorial) {
    struct Case {
        bool inTutorial;
        bool closed;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.inTutorial);
        Ref<HatchClosingTutorial> tutorial = make<HatchClosingTutorial>();
        tutorial->inTutorial = c.inTutorial;
        ClassFactory::instance().setObject(tutorial, "TutorialHelper");
        Ref<CollectDialogView> dialog = hatch(2001);
        dialog->show();
        dialog->closeButton(nullptr);
        EXPECT_EQ(dialog->alreadyDismissed(), c.closed);
        EXPECT_EQ(tutorial->closes, c.closed ? 1 : 0);
        if (!c.closed) dialog->place(nullptr);
        EXPECT_EQ(tutorial->closes, c.closed ? 1 : 0) << "placing is a choice";
    }
}
