#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/Board/WallFeatureManager.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"

namespace {

constexpr int32_t kTileOffset = 1000;
constexpr int32_t kDecorationOffset = 2000;

// A wall item of the kinds a test chooses.
class WallItem : public ItemBase {
    DECLARE_CLASS(WallItem, ItemBase)
public:
    enum Kind : unsigned { Tile = 1, Decoration = 2, DoorKind = 4 };
    unsigned kinds = 0;
    bool isWallTile() const override { return kinds & Tile; }
    bool isWallDecoration() const override { return kinds & Decoration; }
    bool isDoor() const override { return kinds & DoorKind; }
};

class WallTest : public BoardTest {
protected:
    static constexpr int32_t kClock = 1400000000;

    void SetUp() override {
        BoardTest::SetUp();
        SingletonSlot<InteractiveReward>::reset();
        SingletonSlot<WallFeatureManager>::reset();
        setNow(kClock);
        player_->setChangeEventVersion(56);
        constants_->setWallItemIdOffset(kTileOffset);
        constants_->setWallDecorationItemIdOffset(kDecorationOffset);
        addItem(2);  // the ground
        addItem(9);
    }

    void TearDown() override {
        SingletonSlot<WallFeatureManager>::reset();
        SingletonSlot<InteractiveReward>::reset();
        BoardTest::TearDown();
    }

    WallFeatureManager& walls() { return WallFeatureManager::instance(); }

    // A storable wall item in the game data; width and height in server units.
    Ref<WallItem> addWallItem(int32_t id, unsigned kinds, int32_t width = 120, int32_t height = 120) {
        Ref<WallItem> item = make<WallItem>();
        item->setId(id);
        item->setWidth(width);
        item->setHeight(height);
        item->setFlags(0x8);
        item->kinds = kinds;
        context().items()->setObject(Value(item), Value(std::to_string(id)));
        return item;
    }

    Ref<LegacyWallFeature> addFeature(const char* wallx, const char* wallz) {
        Ref<LegacyWallFeature> feature = make<LegacyWallFeature>();
        feature->setSerializedWallx(wallx);
        feature->setSerializedWallz(wallz);
        board_->addBoardFeature(feature, static_cast<int32_t>(BoardFeatureType::Wall));
        return feature;
    }

    // What was granted, as "type:value", in order.
    std::vector<std::string> grants() const {
        std::vector<std::string> out;
        for (const Value& element : *InteractiveReward::instance().pendingRewards()) {
            auto* entry = element.ptr<Dictionary>();
            out.push_back(std::to_string(entry->intForKey("type")) + ":" + std::to_string(entry->longLongForKey("value")));
        }
        return out;
    }

    // "item/decoration" per tile.
    static std::vector<std::string> tiles(const LegacyWall& wall) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < wall.width(); ++i)
            out.push_back(std::to_string(wall.itemIdAtX(i)) + "/" + std::to_string(wall.decorationItemIdAtX(i)));
        return out;
    }

    int64_t stored(int32_t itemId) { return manager().numberOfItemsInStorage(itemId); }
};

using Strings = std::vector<std::string>;

TEST_F(WallTest, SerializedWallsAddTheServersOffsets) {
    const struct {
        const char* serialized;
        Strings tiles;
    } cases[] = {
        {"", {"1000/0"}},
        {"3;7,2", {"1003/0", "1007/2002"}},
        {"5,0", {"1005/2000"}},
        {"x;,4,9;12abc", {"1000/0", "1000/2004", "1012/0"}},
        {"-3", {"997/0"}},
        {";", {"1000/0", "1000/0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serialized);
        Ref<LegacyWall> wall = LegacyWall::deserializeWall(c.serialized, 2);
        EXPECT_EQ(wall->wallType(), 2);
        EXPECT_EQ(tiles(*wall), c.tiles);
    }
}

TEST_F(WallTest, IndicesOffTheWallReadZeroAndChangeNothing) {
    Ref<LegacyWall> wall = LegacyWall::deserializeWall("3,4;5", 1);
    for (int32_t index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(wall->itemIdAtX(index), 0);
        EXPECT_EQ(wall->decorationItemIdAtX(index), 0);
        EXPECT_FALSE(wall->hasItemAtX(index));
        wall->setItemId(77, 88, index);
    }
    EXPECT_EQ(tiles(*wall), (Strings{"1003/2004", "1005/0"}));

    wall->addExpandedWallsWithWidth(1);
    EXPECT_EQ(wall->width(), 2) << "a narrower width changes nothing";
    wall->addExpandedWallsWithWidth(4);
    EXPECT_EQ(tiles(*wall), (Strings{"1003/2004", "1005/0", "0/0", "0/0"}));

    LegacyWallTile* tile = wall->tileAtX(3);
    tile->setOpenDoor(false);
    EXPECT_FALSE(wall->doorsToggled()) << "the same value toggles nothing";
    tile->setOpenDoor(true);
    wall->tileAtX(0)->setOpenDoor(true);
    EXPECT_TRUE(wall->doorsToggled());
    EXPECT_FALSE(tile->doorToggled()) << "every mark is cleared";
    EXPECT_FALSE(wall->doorsToggled());
}

TEST_F(WallTest, FeatureBuildsItsWallsOnFirstUseAndAgainAfterANewText) {
    Ref<LegacyWallFeature> feature = addFeature("1;2", "3");
    EXPECT_FALSE(feature->isReady());
    EXPECT_EQ(tiles(*feature->wallx()), (Strings{"1001/0", "1002/0"}));
    EXPECT_TRUE(feature->isReady());
    feature->setSerializedWallz("4;5;6");
    EXPECT_FALSE(feature->isReady());
    EXPECT_EQ(tiles(*feature->wallz()), (Strings{"1004/0", "1005/0", "1006/0"}));
    EXPECT_EQ(feature->wallz()->wallType(), 2);
}

TEST_F(WallTest, DoorsAreBlockedByAnyCellButTheGround) {
    addWallItem(kDecorationOffset + 5, WallItem::Decoration | WallItem::DoorKind);
    addWallItem(kDecorationOffset + 6, WallItem::Decoration);
    // x wall: a door at 0, a plain decoration at 2; z wall: doors at 1 and 2.
    Ref<LegacyWallFeature> feature = addFeature("1,5;1;1,6", "1;1,5;1,5");
    place(0, 0, 2);     // the ground on the x wall's door
    place(0, 120, 9);   // a building on the z wall's first door
    feature->refreshDoorsInfo();
    std::vector<std::string> doors;
    for (const Ref<Door>& door : feature->doors()) {
        const Vertex at = LegacyWallFeature::locationForDoor(*door);
        doors.push_back(std::to_string(door->wallType()) + "@" + std::to_string(door->indexOnWall()) + (door->isBlocked() ? " blocked" : "") +
                        " (" + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.z)) + ")");
    }
    EXPECT_EQ(doors, (Strings{"1@0 (0,0)", "2@1 blocked (0,1)", "2@2 (0,2)"}));
    EXPECT_EQ(feature->doorCount(), 3);
    EXPECT_EQ(feature->findFirstUsableDoor()->indexOnWall(), 0);

    // The random door comes from the board's seedable source: the same seed, the same door,
    // and over many draws both usable doors but never the blocked one.
    std::set<std::string> drawn;
    for (uint32_t seed = 0; seed < 64; ++seed) {
        board_detail::seedRandom(seed);
        Ref<Door> first = feature->findARandomUsableDoor();
        board_detail::seedRandom(seed);
        EXPECT_EQ(feature->findARandomUsableDoor(), first);
        drawn.insert(std::to_string(first->wallType()) + "@" + std::to_string(first->indexOnWall()));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"1@0", "2@2"}));

    place(0, 0, 9);     // the first cell at the point counts: the ground comes first
    place(0, 240, 9);
    feature->refreshDoorsInfo();
    EXPECT_TRUE(feature->findFirstUsableDoor());
    board_->removeCell(board_->cells()[0].get());
    feature->refreshDoorsInfo();
    EXPECT_FALSE(feature->findFirstUsableDoor());
    EXPECT_FALSE(feature->findARandomUsableDoor());
}

TEST_F(WallTest, TheLastDoorCannotBeStoredButCanBeSold) {
    Ref<WallItem> door = addWallItem(kDecorationOffset + 5, WallItem::Decoration | WallItem::DoorKind);
    door->setSellingPrice(40);
    Ref<LegacyWallFeature> feature = addFeature("1;1,5", "1");
    feature->refreshDoorsInfo();

    EXPECT_FALSE(walls().storeWallDecorationAtX(1, 1));
    ASSERT_EQ(services_->overlays.size(), 1u);
    const Ref<Dictionary>& overlay = services_->overlays[0];
    EXPECT_EQ(overlay->stringForKey("headerImage"), "header_failure.png");
    EXPECT_EQ(overlay->stringForKey("title"), StringFormats::localizedString("S_HEADER_FAILURE"));
    EXPECT_EQ(overlay->stringForKey("description"), StringFormats::localizedString("S_ERROR_LAST_DOOR_CANNOT_BE_SOLD"));
    EXPECT_EQ(feature->wallx()->decorationItemIdAtX(1), door->id());
    EXPECT_TRUE(changeEventRecords().empty());
    EXPECT_EQ(stored(door->id()), 0);

    EXPECT_TRUE(walls().sellWallDecorationAtX(1, 1));
    EXPECT_EQ(changeEventRecords(), (Strings{"57,1400000000,swd,1,1"}));
    EXPECT_EQ(grants(), (Strings{"1:40"}));
    EXPECT_EQ(feature->wallx()->decorationItemIdAtX(1), 0);
    EXPECT_TRUE(feature->doors().empty());
    EXPECT_TRUE(services_->labels.empty());
}

TEST_F(WallTest, StoringADoorWhileAnotherRemainsRecordsAndShowsIt) {
    Ref<WallItem> door = addWallItem(kDecorationOffset + 5, WallItem::Decoration | WallItem::DoorKind);
    Ref<LegacyWallFeature> feature = addFeature("1,5", "1;1;1,5");
    feature->refreshDoorsInfo();
    EXPECT_TRUE(walls().storeWallDecorationAtX(2, 2));
    EXPECT_EQ(changeEventRecords(), (Strings{"57,1400000000,stw,2,2"}));
    EXPECT_EQ(stored(door->id()), 1);
    EXPECT_EQ(tiles(*feature->wallz()), (Strings{"1001/0", "1001/0", "1001/0"}));
    ASSERT_EQ(feature->doors().size(), 1u);
    EXPECT_EQ(feature->doors()[0]->wallType(), 1);
    ASSERT_EQ(services_->labels.size(), 1u);
    EXPECT_EQ(services_->labels[0].values->intAtIndex(0), 1);
    EXPECT_EQ(services_->labels[0].values->stringAtIndex(1), "storage_small.png");
    EXPECT_EQ(services_->labels[0].point.z, 2);

    // Empty tiles and tiles whose decoration names no item answer YES and change nothing.
    EXPECT_TRUE(walls().storeWallDecorationAtX(0, 2));
    EXPECT_TRUE(walls().sellWallDecorationAtX(7, 1));
    EXPECT_EQ(changeEventRecords().size(), 1u);
}

TEST_F(WallTest, ReplacingATileWithItsOwnItemRecordsNothing) {
    Ref<WallItem> tile = addWallItem(kTileOffset + 3, WallItem::Tile);
    tile->setCost(50);
    player_->setCash(1000, true);
    Ref<LegacyWallFeature> feature = addFeature("3;3", "1");
    EXPECT_TRUE(walls().replaceWallWithItemIdAtX(tile->id(), 1));
    EXPECT_TRUE(changeEventRecords().empty());
    EXPECT_EQ(player_->cash(), 1000);
}

TEST_F(WallTest, ANewWallTileIsTakenFromStorageAndTheOldOneStored) {
    Ref<WallItem> old = addWallItem(kTileOffset + 1, WallItem::Tile);
    Ref<WallItem> tile = addWallItem(kTileOffset + 4, WallItem::Tile);
    tile->setCost(50);
    tile->setExperience(9);
    player_->setCash(1000, true);
    store(tile->id(), 1);
    Ref<LegacyWallFeature> feature = addFeature("1", "1;1,7;1");
    EXPECT_TRUE(walls().replaceWallWithItemIdAtZ(tile->id(), 1));
    EXPECT_EQ(changeEventRecords(), (Strings{"57,1400000000,rw,z,1," + std::to_string(tile->id())}));
    auto* event = GameContextBase::instance().changeEvents()->objectAtIndex(0).ptr<ReplaceWallzChangeEvent>();
    ASSERT_TRUE(event);
    EXPECT_FALSE(event->charged);
    EXPECT_EQ(tiles(*feature->wallz()), (Strings{"1001/0", "1004/2007", "1001/0"})) << "the decoration stays";
    EXPECT_EQ(stored(tile->id()), 0);
    EXPECT_TRUE(UserItem::loadById(tile->id())) << "the entry stays at 0";
    EXPECT_EQ(stored(old->id()), 1);
    EXPECT_EQ(player_->cash(), 1000);
    EXPECT_TRUE(grants().empty());
    // Once for the old tile put in storage, once for the wall.
    EXPECT_EQ(services_->reports, (Strings{"itemCountAchievement", "itemCountAchievement"}));
}

TEST_F(WallTest, ABoughtDecorationChargesAndStoresWhatItOverlaps) {
    // Tile 3's new decoration spans two tiles: [360, 600) along the x wall and [120, 360)
    // along the z wall, where decorations reach back from their tile.
    const struct {
        int32_t wallType;
        Strings after;
        int64_t storedNeighbours;
    } cases[] = {
        {1, {"1001/0", "1001/2006", "1001/2006", "1001/2007", "1001/0", "1001/2006"}, 1},
        {2, {"1001/0", "1001/2006", "1001/0", "1001/2007", "1001/2006", "1001/2006"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wallType);
        TearDown();
        SetUp();
        services_->reports.clear();
        Ref<WallItem> small = addWallItem(kDecorationOffset + 6, WallItem::Decoration);
        Ref<WallItem> wide = addWallItem(kDecorationOffset + 7, WallItem::Decoration, 240, 120);
        wide->setCost(100);
        wide->setFavorCost(2);
        wide->setExperience(9);
        player_->setCash(1000, true);
        player_->setFavorAmount(5, true);
        const char* serialized = "1;1,6;1,6;1;1,6;1,6";
        Ref<LegacyWallFeature> feature = addFeature(serialized, serialized);
        const bool placed = c.wallType == 1 ? walls().replaceWallWithItemIdAtX(wide->id(), 3) : walls().replaceWallWithItemIdAtZ(wide->id(), 3);
        ASSERT_TRUE(placed);
        const char axis = c.wallType == 1 ? 'x' : 'z';
        EXPECT_EQ(changeEventRecords(), (Strings{std::string("57,1400000000,rw,") + axis + ",3,2007"}));
        auto* event = GameContextBase::instance().changeEvents()->objectAtIndex(0).ptr<ChangeEvent>();
        ASSERT_TRUE(event);
        const bool charged = c.wallType == 1 ? dynamic_cast<ReplaceWallxChangeEvent*>(event)->charged
                                             : dynamic_cast<ReplaceWallzChangeEvent*>(event)->charged;
        EXPECT_TRUE(charged);
        EXPECT_EQ(tiles(*feature->wallForType(c.wallType)), c.after);
        EXPECT_EQ(stored(small->id()), c.storedNeighbours);
        EXPECT_EQ(player_->cash(), 900);
        EXPECT_EQ(player_->favorAmount(), 3);
        EXPECT_EQ(grants(), (Strings{"1:-100", "64:-2", "2:9"}));
        // Storing the overlapped decoration re-counts items too.
        EXPECT_EQ(services_->reports, (Strings{"achievement 70", "achievement 60", "itemCountAchievement", "gainItem 1 2007",
                                               "spendCash 100 2007", "placeItem 2007", "itemCountAchievement"}));
    }
}

TEST_F(WallTest, PlacementNeedsAFreeValidWallPointAndThePrice) {
    Ref<WallItem> decoration = addWallItem(kDecorationOffset + 6, WallItem::Decoration);
    decoration->setCost(100);
    addWallItem(kDecorationOffset + 8, 0);  // neither tile nor decoration
    player_->setCash(100, true);
    addFeature("1;1,6;1", "1;1");
    const struct {
        Vertex point;
        int32_t itemId, wallType;
        bool can;
    } cases[] = {
        {{0, 0, 0}, 2006, 1, true},
        {{2, 0, 0}, 2006, 1, true},
        {{1, 0, 0}, 2006, 1, false},   // a decoration is there
        {{0, 0, 1}, 2006, 2, true},
        {{1, 0, 1}, 2006, 1, false},   // on no wall
        {{10, 0, 0}, 2006, 1, false},  // beyond the board
        {{-1, 0, 0}, 2006, 1, false},
        {{2, 0, 0}, 2008, 1, false},   // not a wall item
        {{2, 0, 0}, 2999, 1, false},   // no such item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.z << " item " << c.itemId);
        EXPECT_EQ(walls().canPlaceOnWallAtPoint(c.point, c.itemId, c.wallType), c.can);
    }
    player_->setCash(99, true);
    EXPECT_FALSE(walls().canPlaceOnWallAtPoint(Vertex{2, 0, 0}, 2006, 1)) << "one coin short";
    EXPECT_FALSE(walls().replaceWallWithItemIdAtX(2006, 2));
    EXPECT_TRUE(changeEventRecords().empty());
}

TEST_F(WallTest, ATileOffTheWallIsNeverCharged) {
    Ref<WallItem> tile = addWallItem(kTileOffset + 4, WallItem::Tile);
    tile->setCost(50);
    player_->setCash(1000, true);
    Ref<LegacyWallFeature> feature = addFeature("1;1", "1");
    EXPECT_FALSE(walls().replaceWallWithItemIdAtX(tile->id(), 5));
    EXPECT_TRUE(changeEventRecords().empty());
    EXPECT_EQ(player_->cash(), 1000);
    EXPECT_EQ(feature->wallx()->width(), 2);
}

TEST_F(WallTest, WithoutAWallFeatureThereAreNoWalls) {
    Ref<WallItem> tile = addWallItem(kTileOffset + 4, WallItem::Tile);
    Ref<WallItem> decoration = addWallItem(kDecorationOffset + 6, WallItem::Decoration);
    player_->setCash(1000, true);
    const Point point{123, 45};
    services_->stampedWall = Vertex{0, 0, 1};
    EXPECT_EQ(walls().wallTypeForWallIntersectionAt(point), 1);
    EXPECT_EQ(walls().pointForGroundNextToWallAt(point), point);
    EXPECT_FALSE(walls().canPlaceOnWallAtPoint(Vertex{0, 0, 0}, decoration->id(), 1));
    EXPECT_FALSE(walls().replaceWallWithItemIdAtX(tile->id(), 0));
    EXPECT_TRUE(walls().sellWallDecorationAtX(0, 1));
    EXPECT_TRUE(walls().storeWallDecorationAtX(0, 2));
    EXPECT_TRUE(changeEventRecords().empty());
    EXPECT_EQ(player_->cash(), 1000);
}

TEST_F(WallTest, ScreenPointsFindTheWallUnderThem) {
    Ref<LegacyWallFeature> feature = addFeature("1;1;1;1", "1;1;1");
    const DriveModel* x = feature->wallx().get();
    const DriveModel* z = feature->wallz().get();
    const struct {
        int32_t xHit, zHit;
        Vertex stamped;
        int32_t wallType;
        Point ground;
    } cases[] = {
        {3, -1, {}, 1, {350, 50}},
        {-1, 2, {}, 2, {50, 250}},
        {1, 2, {}, 1, {150, 50}},
        {-1, -1, {0, 0, 1}, 2, {7, 8}},
        {-1, -1, {1, 0, 1}, 1, {7, 8}},
        {-1, -1, {0, 1, 1}, 1, {7, 8}},
        {-1, -1, {}, 1, {7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xHit << " " << c.zHit);
        services_->wallHits = {{x, c.xHit}, {z, c.zHit}};
        services_->stampedWall = c.stamped;
        EXPECT_EQ(walls().wallTypeForWallIntersectionAt(Point{7, 8}), c.wallType);
        EXPECT_EQ(walls().pointForGroundNextToWallAt(Point{7, 8}), c.ground);
    }
}

}  // namespace

DEFINE_CLASS(WallItem)
