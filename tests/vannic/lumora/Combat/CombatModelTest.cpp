// The fight over the game's real object graph on a manual clock: attacks resolved by the
// board manager and the fight script, the step lists played turn by turn on run-loop
// delays, the end of the fight, and the fighters' moves, fades and shakes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/PAL/MathUtil.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/vannic/lumora/Shell/GameGraphFixture.h"
#include "vannic/framework/Scene/AnimationPrimitive.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/Cell.h"
#include "vannic/lumora/Board/RandomDraws.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Combat/CreatureBackgroundModel.h"
#include "vannic/lumora/Combat/CreatureCombatDriveStar.h"
#include "vannic/lumora/Combat/CreatureCombatModel.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

constexpr double kFightStart = 1400000000;

// What the combat page was told, with the clock's time.
class RecordingScreen : public CombatScreen {
public:
    std::vector<std::pair<std::string, double>> calls;
    void updateEnemyHealthBarWithAnimationEnabled(bool) override { note("enemyBar"); }
    void updatePlayerHealthBarWithAnimationEnabled(bool) override { note("playerBar"); }
    void showWinCombatView() override { note("win"); }
    void showLoseCombatView() override { note("lose"); }
    void animateShowPlayerControls() override { note("controls"); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& call : calls) out.push_back(call.first);
        return out;
    }
    double at(const std::string& name) const {
        for (const auto& call : calls)
            if (call.first == name) return call.second - kFightStart;
        return -1;
    }

private:
    void note(const char* name) { calls.emplace_back(name, Clock::current()->now()); }
};

class CombatModelTest : public GameGraphTest {
protected:
    void SetUp() override {
        GameGraphTest::SetUp();
        Clock::setCurrent(clock_);
        RandomDraws::seed(11);
    }
    void TearDown() override {
        if (model_) model_->fightWillEnd();
        model_ = nullptr;
        GameGraphTest::TearDown();
    }

    // The player's creature (fire) against an enemy of the given hit points (water, or no
    // element for item 2003) at a tournament arena; the script answers the damages.
    Ref<CombatModel> fight(int damage, int enemyDamage, int enemyHitPoints, int enemyItem = 2002) {
        const std::string text = R"({"userInfo": {"type": "UserInfo", "id": 12345, "cash": 1000},
            "appConstants": {"type": "AppConstants", "numberOfFeedingPerLevel": 4, "fightPercentageMultiplicand": 100,
                "fightCalculatorScript": "function attackWithCitizen(i) { return JSON.stringify({damage: )" +
                                 std::to_string(damage) + ", enemyDamage: " + std::to_string(enemyDamage) + R"(}); }",
                "typeToSubcategoryMap": {"fire": 1, "water": 2}, "subcategoryToTypeMap": {"1": "fire", "2": "water"},
                "ultimateAttackCosts": {"tutorial": {"cash": 5000}},
                "combatPlayerOffset": {"x": -2, "y": 0, "z": 2}, "combatEnemyOffset": {"x": 2, "y": 0, "z": -2}},
            "fightAnimationData": {"default": [{"action": "move", "offsetX": 2, "delay": 0.1},
                                               {"action": "showAnimation", "fileName": "_hit", "numPlays": 5, "delay": 0.1},
                                               {"action": "shake", "target": "enemy", "magnitude": 0.5, "time": 0.05, "delay": 0.1}]},
            "items": {"2001": {"type": "Item", "id": 2001, "category": 1, "types": ["fire"], "creature": {"breedingRarity": "common"}},
                      "2002": {"type": "Item", "id": 2002, "category": 1, "types": ["water"], "creature": {"breedingRarity": "rare"}},
                      "2003": {"type": "Item", "id": 2003, "category": 1, "types": [], "creature": {"breedingRarity": "rare"}},
                      "5001": {"type": "Item", "id": 5001, "category": 3, "info": {"isTournamentArena": 1}}},
            "board": {"type": "Board", "boardVersion": 1, "width": 2400, "height": 2400, "serializedCells": "1#240,360,5001,0",
                      "serializedCitizens": "[{'id':3,'itemId':2001,'experience':8}]",
                      "serializedEnemyCitizens": "[{'id':12,'itemId':)" + std::to_string(enemyItem) + R"(,'experience':8}]"}})";
        Ref<Dictionary> data = JsonParser::parseWithString(text).as<Dictionary>();
        EXPECT_TRUE(data);
        GameContext::instance().update(data);
        Ref<Board> board = cast<Board>(BoardBase::ownBoard());
        Ref<Citizen> enemy = board->enemyCitizens()->objectAtIndex(0).as<Citizen>();
        enemy->setHitPoints(enemyHitPoints);
        Ref<Citizen> citizen = cast<Citizen>(board->findCitizen(3));
        citizen->setHitPoints(100);
        model_ = make<CombatModel>();
        model_->initWithCitizen(citizen.get(), enemy.get(), cast<CreatureCell>(board->cells().at(0)).get());
        model_->setScreen(&screen_);
        return model_;
    }
    void runFor(double seconds) { RunLoop::main().runUntilDate(clock_->now() + seconds); }

    Ref<ManualClock> clock_ = make<ManualClock>(kFightStart);
    RecordingScreen screen_;
    Ref<CombatModel> model_;
};

TEST_F(CombatModelTest, AnExchangePlaysTheStepsOfBothTurnsHalfASecondApart) {
    Ref<CombatModel> model = fight(30, 12, 100);
    const Vertex player = model->playerDragon()->currentPosition();
    const Vertex enemy = model->enemyDragon()->currentPosition();
    Ref<Dictionary> answer = model->performAttack(1);
    EXPECT_TRUE(answer->boolForKey("success"));
    EXPECT_EQ(model->enemyCitizen()->hitPoints(), 70);
    EXPECT_EQ(model->selectedCitizen()->hitPoints(), 88);
    EXPECT_EQ(model->attackColor().str(), "fire");
    // "move" (2, 0, 0) in the player's turn: +x for the attacker.
    EXPECT_FLOAT_EQ(model->playerDragon()->destination().x, player.x + 2);
    EXPECT_FLOAT_EQ(model->playerDragon()->destination().z, player.z);

    runFor(0.1);
    EXPECT_EQ(model->playerDragon()->motionBillboard()->numberOfPlays(), 1) << "5 plays once";
    runFor(0.1);
    EXPECT_TRUE(model->enemyDragon()->isShaking()) << "\"enemy\" in the player's turn: the enemy";

    // Three steps of 0.1 s, then 0.5 s to the enemy's turn.
    runFor(0.65);
    EXPECT_FALSE(model->isPlayerTurn());
    EXPECT_FLOAT_EQ(model->enemyDragon()->destination().z, enemy.z + 2) << "+z in the enemy's turn";
    runFor(0.2);
    EXPECT_TRUE(model->playerDragon()->isShaking()) << "\"enemy\" in the enemy's turn: the player";
    runFor(1.0);
    EXPECT_TRUE(model->isPlayerTurn());
    EXPECT_EQ(screen_.names(), (std::vector<std::string>{"enemyBar", "playerBar", "controls"}));
    EXPECT_NEAR(screen_.at("enemyBar"), 0.8, 1e-6);
    EXPECT_NEAR(screen_.at("playerBar"), 1.6, 1e-6);
    EXPECT_TRUE(model->attackColor().isEmpty());
}

TEST_F(CombatModelTest, AKillingFirstAttackGetsNoAnswerAndTheWinViewASecondAfterTheFade) {
    Ref<CombatModel> model = fight(30, 12, 20);
    ASSERT_TRUE(model->performAttack(1)->boolForKey("success"));
    EXPECT_TRUE(model->didWin());
    EXPECT_EQ(model->selectedCitizen()->hitPoints(), 100) << "no answer";
    runFor(0.85);
    EXPECT_FALSE(model->isPlayerTurn());
    EXPECT_TRUE(model->enemyDragon()->isFading());
    EXPECT_TRUE(model->attackColor().isEmpty()) << "no enemy step list started";
    runFor(2.0);
    EXPECT_EQ(screen_.names(), (std::vector<std::string>{"enemyBar", "win"}));
    EXPECT_NEAR(screen_.at("win") - screen_.at("enemyBar"), 1.0, 1e-6);
}

TEST_F(CombatModelTest, ARefusedUltimateAttackChangesNothing) {
    Ref<CombatModel> model = fight(30, 12, 100);
    Ref<Dictionary> answer = model->performAttack(CreatureCombatModel::kUltimateAttack);
    EXPECT_FALSE(answer->boolForKey("success"));
    EXPECT_TRUE(answer->boolForKey("insufficientAmount"));
    EXPECT_EQ(model->enemyCitizen()->hitPoints(), 100);
    EXPECT_TRUE(model->isPlayerTurn());
    runFor(2.0);
    EXPECT_TRUE(screen_.names().empty());
}

TEST_F(CombatModelTest, EndingTheFightWithdrawsPendingStepsAndTurns) {
    Ref<CombatModel> model = fight(30, 12, 100);
    ASSERT_TRUE(model->performAttack(1)->boolForKey("success"));
    model->fightWillEnd();
    EXPECT_FALSE(model->playerDragon());
    runFor(5.0);
    EXPECT_TRUE(screen_.names().empty());
}

TEST_F(CombatModelTest, TheEnemysAnswerTakesOneOfItsElementsAndNoneWithoutAny) {
    EXPECT_EQ(fight(1, 1, 100)->getEnemyAttackType(), 2) << "water";
    model_->fightWillEnd();
    EXPECT_EQ(fight(1, 1, 100, 2003)->getEnemyAttackType(), 0) << "an empty element list";
    EXPECT_EQ(model_->getAttackNameFromAttackType(1000).str(), "attackUltimate");
    EXPECT_EQ(model_->getAttackNameFromAttackType(2).str(), "default");
}

TEST_F(CombatModelTest, ASecondCameraShakeRestartsTheMagnitudeWithoutASecondCallback) {
    Ref<CombatModel> model = fight(1, 1, 100);
    model->startShaking();
    const RenderLoopSelector* first = model->renderLoopSelector();
    model->updateShaking();
    EXPECT_LT(model->shakingMagnitude(), 1.5f);
    model->startShaking();
    EXPECT_FLOAT_EQ(model->shakingMagnitude(), 1.5f);
    EXPECT_EQ(model->renderLoopSelector(), first);
    // A second later the magnitude is spent and the callback dropped.
    clock_->advance(1.5);
    model->updateShaking();
    EXPECT_FALSE(model->renderLoopSelector());
}

TEST_F(CombatModelTest, FightersMoveFadeAndShakeByTheirRefreshes) {
    Ref<CombatModel> model = fight(1, 1, 100);
    CreatureCombatDriveStar& star = *model->enemyDragon();
    star.selfRefresh();  // the first refresh jumps to the destination
    const Vertex home = star.currentPosition();

    star.move(Vertex{home.x + 1, home.y, home.z});
    clock_->advance(1.0);
    star.selfRefresh();
    EXPECT_FLOAT_EQ(star.currentPosition().x, home.x + 1) << "the step is capped at 0.1 s, times 10";
    star.move(Vertex{home.x + 2, home.y, home.z});
    clock_->advance(0.05);
    star.selfRefresh();
    EXPECT_FLOAT_EQ(star.currentPosition().x, home.x + 1.5f);
    star.move(Vertex{home.x + 1.505f, home.y, home.z});
    clock_->advance(0.01);
    star.selfRefresh();
    EXPECT_FLOAT_EQ(star.currentPosition().x, home.x + 1.505f) << "snaps within 0.01";
    EXPECT_TRUE(star.moving());
    star.selfRefresh();
    EXPECT_FALSE(star.moving());

    star.setAlphaOverTime(0.5, false);
    clock_->advance(0.25);
    star.selfRefresh();
    EXPECT_NEAR(star.alphaMultiplier(), 0.5f, 1e-4);
    clock_->advance(0.3);
    star.selfRefresh();
    EXPECT_EQ(star.alphaMultiplier(), 0.0f);
    star.setAlphaOverTime(0.5, false);
    EXPECT_FALSE(star.isFading()) << "already at 0";
    star.setAlphaOverTime(0.2, true);
    clock_->advance(0.3);
    star.selfRefresh();
    EXPECT_EQ(star.alphaMultiplier(), 1.0f);

    const Vertex rest = star.currentPosition();
    star.startShakingMagnitude(2.0, 0.1);
    for (int i = 0; i < 4; ++i) {
        clock_->advance(0.04);
        star.selfRefresh();
    }
    EXPECT_FALSE(star.isShaking());
    EXPECT_EQ(star.currentPosition().x, rest.x);
    EXPECT_EQ(star.currentPosition().z, rest.z);
}

TEST_F(CombatModelTest, TheShadowStandsBehindTheCreatureAtItsStagesOffset) {
    Ref<CombatModel> model = fight(1, 1, 100);
    Ref<Dictionary> entry = Dictionary::with({{"texture", "shadow.q7i"}, {"width", 0.8}, {"height", 0.4},
                                              {"offsetX", 0.45}, {"offsetY", 0.5}, {"offsetZ", 0.25}});
    Ref<Dictionary> stages = Dictionary::mutableDictionary();
    for (int stage = 1; stage <= 5; ++stage) stages->setObject(Value(entry), Value(format("%d", stage)));
    GameContextBase::instance().setDriveStarData(Dictionary::mutableWith({{"shadowTextures", Value(stages)}}));
    model->enemyCitizen()->setScale(2.0f);
    Ref<CreatureCombatDriveStar> star = make<CreatureCombatDriveStar>();
    star->initWithModel(model->enemyCitizen(), Vertex{}, false);
    auto* shadow = dynamic_cast<FarmBillboardPrimitive*>(star->shadowBillboard());
    ASSERT_TRUE(shadow);
    // Given as (x - 0.65, y * scale / 5 - 0.5, z - 0.65) from the board's offset base.
    EXPECT_NEAR(shadow->originalOffset().x, 0.45 - 0.65, 1e-6);
    EXPECT_NEAR(shadow->originalOffset().y, 0.5 * 2.0 / 5 - 0.5, 1e-6);
    EXPECT_NEAR(shadow->originalOffset().z, 0.25 - 0.65, 1e-6);
    EXPECT_EQ(shadow->layer(), 100);
    EXPECT_EQ(shadow->sceneLayerName().str(), "battleLayer");
    star->clear();
}

TEST_F(CombatModelTest, OnATabletTheBackgroundIsNineByNineAndTheCameraZoomsToScale) {
    const Size size = CreatureBackgroundDriveStar::screenSize(1024, 768, true, false);
    EXPECT_EQ(size.width, 9);
    EXPECT_EQ(size.height, 9);
    ScreenProfile tablet;
    ASSERT_TRUE(ScreenProfile::parse("1024x768:tablet", tablet));
    ScreenProfile::setCurrent(tablet);
    ScreenMetrics::resetCachedValues();
    Ref<CombatModel> model = fight(1, 1, 100);
    VannicCameraBase* camera = DriveScene::instance().layerFromName("battleLayer")->camera();
    ASSERT_TRUE(camera);
    EXPECT_NEAR(camera->zoom(), 382.72, 1e-3);
    ScreenProfile::resetCurrent();
    ScreenMetrics::resetCachedValues();
}

// Without a size in the drive-star data the arena picture covers the whole window as the
// battle camera shows it, on phones of each shape and size and on the tablet.
TEST_F(CombatModelTest, TheArenaPictureCoversTheWindowOnEveryScreen) {
    for (const char* screen : {"568x320@2", "480x320@2", "667x375@2", "1024x768", "1024x768@2:tablet"}) {
        SCOPED_TRACE(screen);
        ScreenProfile profile;
        ASSERT_TRUE(ScreenProfile::parse(screen, profile));
        ScreenProfile::setCurrent(profile);
        ScreenMetrics::resetCachedValues();
        Ref<CombatModel> model = fight(1, 1, 100);
        VannicCameraBase* camera = DriveScene::instance().layerFromName("battleLayer")->camera();
        ASSERT_TRUE(camera);
        // The camera's eased moves settled, as in the frames of a fight.
        for (double t = 0; t <= 5; t += 0.5) camera->setupNextFrame(kFightStart + t);
        Ref<CreatureBackgroundDriveStar> star = make<CreatureBackgroundDriveStar>();
        star->initWithModel(model->background());
        BillboardPrimitive* picture = star->backgroundBillboard();
        ASSERT_TRUE(picture);
        const Quad quad = picture->billboardQuad(picture->billBoardCenter());
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const Vertex& corner : quad.vertex) {
            const Point p = camera->preciseScreenCoordinateForVertex(corner);
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        EXPECT_LE(left, 0);
        EXPECT_GE(right, ScreenMetrics::width());
        EXPECT_LE(top, 0);
        EXPECT_GE(bottom, ScreenMetrics::height());
        star->clear();
        model->fightWillEnd();
    }
    ScreenProfile::resetCurrent();
    ScreenMetrics::resetCachedValues();
}

TEST(CombatRollTest, TheRollTextIsHashedAsTheServerDoes) {
    // HMAC-SHA256 of the text keyed "12345" (openssl), folded to 31 bits.
    EXPECT_EQ(MathUtil::computeHash("5170000000024036010017788", 12345), 265621310);
}

}  // namespace
