// The game screen's camera moves asked by other screens, placing an egg into a roost the
// player picks, the dialog for a missing roost, and the quest dialogs it queues.

#include <gtest/gtest.h>

#include "base/PAL/Vertex.h"
#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Quests/QuestNotices.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"
#include "vannic/lumora/GameController/ContextMenu.h"
#include "vannic/lumora/GameController/GameController.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

namespace gamescreen_test {

class GameScreenCamera : public GameControllerServices {
public:
    Vertex target{};
    std::vector<Vertex> focused;
    Vertex cameraTarget() const override { return target; }
    void focusCameraOnPoint(const Vertex& point, float) override { focused.push_back(point); }
};

// Every item is on sale.
class GameScreenMarket : public Object {
    DECLARE_CLASS(GameScreenMarket, Object)
public:
    bool isItemVisible(const Ref<Object>&) { return true; }
};
BEGIN_METHODS(GameScreenMarket)
METHOD("isItemVisible:", &GameScreenMarket::isItemVisible)
END_METHODS

class GameViewControllerTest : public QuestScreensTest {
protected:
    void SetUp() override {
        QuestScreensTest::SetUp();
        SingletonSlot<GameControllerServices>::install(camera_);
        SingletonSlot<BoardManagerBase>::useClass<BoardManager>();
        SingletonSlot<ContextMenu>::reset();
        SingletonSlot<ViewUtilOverlays>::reset();
        GameControllerBase::useClass<GameController>();
        CallCenter::registerViewControllerClass(GameViewController::staticClassInfo());
    }
    void TearDown() override {
        SingletonSlot<ViewUtilOverlays>::reset();
        SingletonSlot<ContextMenu>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        QuestScreensTest::TearDown();
    }
    // The player's board with the cells given ("x,z,itemId,startTime,state,secondaryItemId"):
    // 9100 is a roost, 9201 a turned copy of 9200, 9300 a creature whose egg hatches in 600 s
    // (or at once when sped up).
    void loadBoard(const std::string& cells) {
        load("", "", "",
             R"("9100": {"type": "Item", "id": 9100, "name": "Nest", "category": 3, "subcategory": 6},
                "9200": {"type": "Item", "id": 9200, "name": "Tower", "category": 3},
                "9201": {"type": "Item", "id": 9201, "name": "Tower", "category": 3, "group": 9200},
                "9300": {"type": "Item", "id": 9300, "name": "Fox", "category": 1, "flags": 8, "buildMaturity": 600, "creature": {}})",
             R"("board": {"type": "Board", "width": 2400, "height": 2400, "serializedCells": ")" + cells + "\"}");
        controller();
    }
    static CreatureGameController& controller() { return dynamic_cast<CreatureGameController&>(GameControllerBase::instance()); }
    Ref<GameViewController> screen() { return cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController")); }
    static Ref<CreatureCell> cellAt(size_t index) { return cast<CreatureCell>(BoardBase::ownBoard()->cells().at(index)); }

    Ref<GameScreenCamera> camera_ = make<GameScreenCamera>();
};

TEST_F(GameViewControllerTest, OtherScreensMoveTheCameraByName) {
    loadBoard("0,0,9100,0;480,240,9201,0");
    Ref<Object> byName = CallCenter::getInstanceOfViewController("GameViewController");
    camera_->target = Vertex{1, 2, 3};
    bool accepted = false;
    const Vertex target = FieldTraits<Vertex>::fromValue(performSelector(byName.get(), "getCameraTarget"), accepted);
    EXPECT_EQ(target.z, 3.0f);

    performSelector(byName.get(), "moveCameraToItem:", {Value(9200)});
    performSelector(byName.get(), "moveCameraToItem:", {Value(4444)});
    Ref<Expansion> expansion = make<Expansion>();
    expansion->setId(5);
    expansion->setX(240);
    expansion->setZ(480);
    expansion->setWidth(240);
    expansion->setHeight(240);
    Ref<Dictionary> expansions = Dictionary::mutableDictionary();
    expansions->setObject(Value(expansion), Value(String("5")));
    context().setExpansions(expansions);
    performSelector(byName.get(), "moveCameraToExpansion:", {Value(5)});
    performSelector(byName.get(), "moveCameraToExpansion:", {Value(6)});
    performSelector(byName.get(), "moveCameraToPosition:", {FieldTraits<Vertex>::toValue(Vertex{7, 0, 8})});
    ASSERT_EQ(camera_->focused.size(), 3u) << "no cell of item 4444, no expansion 6";
    EXPECT_EQ(camera_->focused[0].x, cellAt(1)->point().x) << "the turned tower";
    EXPECT_EQ(camera_->focused[0].z, cellAt(1)->point().z);
    EXPECT_EQ(camera_->focused[1].x, expansion->centerPoint().x);
    EXPECT_EQ(camera_->focused[1].z, expansion->centerPoint().z);
    EXPECT_EQ(camera_->focused[2].z, 8.0f);
}

TEST_F(GameViewControllerTest, AnEggFromStorageGoesIntoTheRoostThePlayerTaps) {
    loadBoard("0,0,9100,0,0,9300,0;240,0,9200,0;480,0,9100,0");
    ASSERT_TRUE(BoardManagerBase::instance().storeItem(9300, 1));
    SingletonSlot<GameScreenServices>::install(make<LumoraGameScreenServices>());
    GameScreenServices& services = GameScreenServices::instance();
    services.setPlacingItemFromStorage(true);
    services.enterPlaceCitizenMode(1, 0, 9300, Ref<Object>(), cellAt(2));
    Ref<GameViewController> game = screen();
    EXPECT_TRUE(services.placingCitizen());
    EXPECT_EQ(services.placeCitizenMode(), 1);
    EXPECT_EQ(controller().selectedCitizenItemId(), 9300);
    EXPECT_EQ(ContextMenu::instance().currentMenuName(), "cancel-menu");
    EXPECT_EQ(ContextMenu::instance().currentTarget(), game);
    ASSERT_EQ(camera_->focused.size(), 1u);
    EXPECT_EQ(camera_->focused[0].x, cellAt(2)->point().x) << "the camera on the offered roost";

    game->placeCitizenToCell(cellAt(1));
    game->placeCitizenToCell(cellAt(0));
    game->placeCitizenToCell({});
    EXPECT_TRUE(game->placingCitizen()) << "a tower, a full roost and the ground keep the placement on";
    ASSERT_TRUE(ViewUtilOverlays::overlayOfClass("MessageFailureDialogView")) << "the full roost says so";

    game->placeCitizenToCell(cellAt(2));
    EXPECT_EQ(cellAt(2)->secondaryItemId(), 9300);
    EXPECT_FALSE(BoardManagerBase::instance().hasStoredItemId(9300)) << "taken from storage, not bought";
    EXPECT_FALSE(game->placingCitizen());
    EXPECT_EQ(game->placeCitizenMode(), 0);
    EXPECT_FALSE(game->placingItemFromStorage());
    EXPECT_EQ(controller().selectedCitizenItemId(), 0);
}

TEST_F(GameViewControllerTest, InTheTutorialPlacingShowsNoCancelMenu) {
    loadBoard("0,0,9100,0");
    tutorial_->inTutorial = true;
    screen()->enterPlaceCitizenMode(1, 0, 9300, {}, {});
    EXPECT_TRUE(ContextMenu::instance().currentMenuName().isEmpty());
    ASSERT_EQ(camera_->focused.size(), 1u);
    EXPECT_EQ(camera_->focused[0].x, 0.0f) << "no target: the zero point";
}

// Which roost the missing-roost dialog points at, or the nest to buy.
TEST_F(GameViewControllerTest, TheNoRoostDialogPointsAtTheEggOrOffersANest) {
    CallCenter::registerViewController(make<GameScreenMarket>(), "MarketViewController");
    struct Case {
        const char* cells;
        bool hatched;
        const char* selector;
        const char* action;
    } cases[] = {{"0,0,9100,1000,0,9300,0", false, "selectAndSpeedUpEgg:", ""},
                 {"0,0,9100,1000,0,9300,0", true, "selectAndViewEgg:", ""},
                 {"", false, "", "showMarket:3,6,i,9100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        loadBoard(c.cells);
        if (c.hatched) cellAt(0)->setFlags(CellBase::kFertilized);
        screen()->showNoRoostDialog();
        Ref<MessageFailureDialogView> dialog = cast<MessageFailureDialogView>(Ref<UIView>(ViewUtilOverlays::overlayOfClass("MessageFailureDialogView")));
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->selector().str(), c.selector);
        EXPECT_EQ(dialog->action().str(), c.action);
        if (*c.selector) EXPECT_EQ(dialog->object(), Ref<Object>(cellAt(0)));
        ViewUtilOverlays::removeOverlay(dialog.get());
    }
}

// The queue as "completion 1, intro 2".
std::string describeNotices() {
    std::string out;
    if (Ref<Array> queue = GameContextBase::instance().mandatoryNotices())
        for (const Value& entry : *queue) {
            const QuestNotice* notice = entry.ptr<QuestNotice>();
            if (!out.empty()) out += ", ";
            out += std::string(entry.ptr<QuestCompletionNotice>() ? "completion " : "intro ") + std::to_string(notice->quest()->questId());
        }
    return out;
}

TEST_F(GameViewControllerTest, CompletedQuestsQueueAheadOfIntroductionsAndOnlyMandatoryNewQuestsAreIntroduced) {
    load(questJson(11, R"("introView": {"mandatory": true})", taskJson(11, 1, 5, 1)) + "," +
             questJson(12, R"("introView": {"text": "hi"})", taskJson(12, 1, 5, 1)) + "," +
             questJson(13, R"("introView": {"mandatory": true})", taskJson(13, 1, 5, 1)) + "," +
             questJson(14, R"("customType": 6, "introView": {"mandatory": true})", taskJson(14, 1, 5, 1)) + "," +
             questJson(15, R"("illustrationViews": [{"text": "x", "mandatory": true}])", taskJson(15, 1, 5, 1)),
         "", R"("hiddenQuestIds": [13])");
    startGame();
    screen()->view();
    context().mandatoryNotices()->removeAllObjects();
    manager().postNotificationWithUnstartedQuests(Array::with({Value(quest(11)), Value(quest(12)), Value(quest(13)), Value(quest(14)), Value(quest(15))}).get());
    EXPECT_EQ(describeNotices(), "intro 11, intro 15") << "not without a mandatory introduction, hidden, or outside the menu";
    manager().postNotificationWithCompletedQuests(Array::with({Value(quest(12)), Value(quest(14))}).get());
    manager().postNotificationWithCompletedQuests(Array::with({Value(quest(11))}).get());
    EXPECT_EQ(describeNotices(), "completion 12, completion 11, intro 11, intro 15");
    context().mandatoryNotices()->removeAllObjects();
    manager().postNotificationWithCompletedQuests(Array::with({Value(quest(12))}).get());
    EXPECT_EQ(describeNotices(), "completion 12") << "last in a list without introductions";
}

}  // namespace gamescreen_test
