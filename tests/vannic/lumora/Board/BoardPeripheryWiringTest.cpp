// Walls, doors and micro-tappables in the game's own object graph: the classes the game
// registers, its items as doors, and micro-tappables spawned at the game controller's
// points, collected into the player record and recorded for the server.

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support/SharedGameController.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "tests/vannic/lumora/Shell/GameGraphFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/Board/WallFeatureManager.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/lumora/Board/MicroTappable.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Board/LumoraBoardServices.h"

namespace {

class BoardPeripheryWiringTest : public GameGraphTest {
protected:
    void SetUp() override {
        GameGraphTest::SetUp();
        resetPeriphery();
        Ref<Dictionary> data = JsonParser::parseWithString(R"({
            "userInfo": {"type": "UserInfo", "id": 12345, "cash": 100, "experience": 3},
            "appConstants": {"type": "AppConstants", "microtappableInterval": 30, "maxNumberMicroTappable": 2,
                             "microtappableBorderBuffer": 1, "wallDecorationItemIdOffset": 500},
            "microTappableRewardInfo": [{"id": 41, "cash": 25, "experience": 4}],
            "items": {
                "503": {"type": "Item", "id": 503, "category": 3, "subcategory": 3, "flags": 8},
                "504": {"type": "Item", "id": 504, "category": 3, "subcategory": 1, "flags": 8}},
            "board": {"type": "Board", "width": 1200, "height": 1200}})")
                                       .as<Dictionary>();
        ASSERT_TRUE(data);
        GameContext::instance().update(data);
        ASSERT_TRUE(BoardBase::ownBoard());
    }

    void TearDown() override {
        resetPeriphery();
        GameGraphTest::TearDown();
    }

    static void resetPeriphery() {
        SingletonSlot<MicroTappableManagerBase>::reset();
        SingletonSlot<WallFeatureManager>::reset();
        SingletonSlot<BoardServices>::reset();
        retireSharedGameController();
    }
};

TEST_F(BoardPeripheryWiringTest, TheGameRegistersTheBoardsPeriphery) {
    for (const char* name : {"LegacyWallTile", "LegacyWall", "LegacyWallFeature", "Door", "WallFeatureManager",
                             "MicroTappableBase", "MicroTappableManagerBase", "MicroTappable", "MicroTappableManager"}) {
        SCOPED_TRACE(name);
        const ClassInfo* info = ClassRegistry::classNamed(name);
        ASSERT_TRUE(info);
        Ref<Object> made = info->createInstance();
        ASSERT_TRUE(made);
        EXPECT_STREQ(made->className(), name);
    }
    EXPECT_STREQ(MicroTappableManagerBase::instance().className(), "MicroTappableManager");
    EXPECT_EQ(&MicroTappableManager::instance(), &MicroTappableManagerBase::instance());
    EXPECT_STREQ(BoardServices::instance().className(), "LumoraBoardServices");
}

TEST_F(BoardPeripheryWiringTest, MicroTappablesSpawnAtTheControllersPointsAndPayOut) {
    MicroTappableManagerBase& tappables = MicroTappableManager::instance();
    tappables.update();
    ASSERT_EQ(tappables.microTappables().size(), 1u);
    Ref<MicroTappableBase> tappable = tappables.microTappables()[0];
    EXPECT_STREQ(tappable->className(), "MicroTappable");
    EXPECT_GE(tappable->x(), 1);
    EXPECT_LE(tappable->x(), 9);
    EXPECT_GE(tappable->z(), 1);
    EXPECT_LE(tappable->z(), 9);
    tappables.update();
    EXPECT_EQ(tappables.microTappables().size(), 1u) << "the interval has not passed";

    tappables.collect(tappable);
    Ref<UserInfoBase> player = GameContext::instance().userInfo();
    EXPECT_EQ(player->cash(), 125);
    EXPECT_EQ(player->experience(), 7);
    EXPECT_TRUE(tappables.microTappables().empty());
    Ref<Array> events = GameContext::instance().changeEvents();
    ASSERT_TRUE(events);
    ASSERT_EQ(events->count(), 1u);
    const std::string record = events->objectAtIndex(0).ptr<ChangeEvent>()->csv().str();
    EXPECT_NE(record.find(",mtce,41"), std::string::npos) << record;
}

TEST_F(BoardPeripheryWiringTest, TheGamesBuildingsOfSubcategoryThreeAreDoors) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    Ref<LegacyWallFeature> feature = make<LegacyWallFeature>();
    feature->setSerializedWallx("1,3;1,4");
    feature->setSerializedWallz("1");
    board->addBoardFeature(feature, static_cast<int32_t>(BoardFeatureType::Wall));
    feature->refreshDoorsInfo();
    ASSERT_EQ(feature->doors().size(), 1u);
    EXPECT_EQ(feature->doors()[0]->itemId(), 503);
    EXPECT_EQ(feature->doorCount(), 1);

    WallFeatureManager& walls = WallFeatureManager::instance();
    EXPECT_FALSE(walls.storeWallDecorationAtX(0, 1)) << "the last door stays";
    EXPECT_TRUE(walls.storeWallDecorationAtX(1, 1)) << "a decoration that is no door is stored";
    EXPECT_EQ(feature->wallx()->decorationItemIdAtX(1), 0);
    // The game's items are neither wall tiles nor wall decorations: nothing is placed.
    EXPECT_FALSE(walls.canPlaceOnWallAtPoint(Vertex{1, 0, 0}, 504, 1));
    EXPECT_FALSE(walls.replaceWallWithItemIdAtX(504, 1));
    EXPECT_EQ(feature->wallx()->decorationItemIdAtX(1), 0);
}

}  // namespace
