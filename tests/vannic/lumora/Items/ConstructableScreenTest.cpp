// The construction screen against the game's own board manager: its slot layout, what a
// short premium balance records for buying every missing part, and the build.

#include <gtest/gtest.h>

#include "tests/vannic/lumora/Board/CreatureActionsFixture.h"
#include "vannic/framework/ItemScreens/ConstructableViewController.h"
#include "vannic/framework/Items/UserItem.h"
#include "base/platform/foundation/Bundle.h"

TEST(ConstructableSlots, PartsSitInRowsAndColumnsOfTheFirstFourSlots) {
    struct Case {
        size_t parts;
        std::vector<Point> expected;
    };
    // Slots 1 to 3 at x 10, 110 and 210; slot 1 at y 20, slot 4 at y 120.
    const Case cases[] = {
        {1, {{60, 70}}},
        {2, {{60, 70}, {160, 70}}},
        {4, {{60, 20}, {160, 20}, {60, 120}, {160, 120}}},
        {5, {{10, 20}, {110, 20}, {210, 20}, {10, 120}, {110, 120}}},
        {6, {{10, 20}, {110, 20}, {210, 20}, {10, 120}, {110, 120}, {210, 120}}},
    };
    for (const Case& c : cases) {
        const std::vector<Point> slots = ConstructableViewController::slotPositions(c.parts, 10, 110, 210, 20, 120);
        ASSERT_EQ(slots.size(), c.expected.size()) << c.parts;
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i].x, c.expected[i].x) << c.parts << " parts, slot " << i;
            EXPECT_EQ(slots[i].y, c.expected[i].y) << c.parts << " parts, slot " << i;
        }
    }
    // Halves of whole numbers, truncated.
    EXPECT_EQ(ConstructableViewController::slotPositions(2, 10.7, 111, 210, 20, 125).front().x, 60);
    EXPECT_EQ(ConstructableViewController::slotPositions(2, 10.7, 111, 210, 20, 125).front().y, 72);
}

class ConstructableScreenTest : public CreatureActionsTest {
protected:
    // Two buildings under construction: 3100 needs parts 101 (one) and 102 (three), 3101
    // needs 500 coins (part 150); part 102 is stored once.
    Ref<Board> loadConstruction(int64_t favor) {
        Ref<Board> board = load(R"("cash": 300, "favorAmount": )" + std::to_string(favor), "",
                                R"("3100": {"type": "Item", "id": 3100, "category": 3, "buildMaturity": 600,
                                            "parts": {"101": {"quantity": 1}, "102": {"quantity": 3}}},
                                   "3101": {"type": "Item", "id": 3101, "category": 3, "buildMaturity": 600,
                                            "parts": {"150": {"quantity": 500}}},
                                   "101": {"type": "Item", "id": 101, "category": 9, "favorCost": 5, "flags": 8},
                                   "102": {"type": "Item", "id": 102, "category": 9, "favorCost": 4, "flags": 8},
                                   "150": {"type": "Item", "id": 150, "category": 9, "rewardType": 16})",
                                R"("serializedCells": "0,0,3100,0,256;240,0,3101,0,256")");
        Ref<UserItem> stored = make<UserItem>();
        stored->setItemId(102);
        stored->setCount(1);
        context().storedItems()->setObject(Value(stored), Value("102"));
        return board;
    }
    Ref<ConstructableViewController> screenFor(const Ref<CellBase>& cell) {
        Ref<ConstructableViewController> screen = make<ConstructableViewController>();
        screen->setupWithCell(cell.get(), String("GameViewController"), 10);
        return screen;
    }
};

TEST_F(ConstructableScreenTest, BuyingAllWithAShortBalancePairsEachCostWithItsPart) {
    Ref<Board> board = loadConstruction(2);
    ASSERT_TRUE(board);
    Ref<ConstructableViewController> screen = screenFor(board->cells().at(0));
    ASSERT_EQ(screen->constructingItem()->id(), 3100);

    Ref<Array> costs = Array::mutableArray(), quantities = Array::mutableArray(), ids = Array::mutableArray();
    ConstructableViewController::missingPartInformation(manager().missingPartsForItemId(3100).get(), *costs, *quantities, *ids);
    EXPECT_EQ(ids->count(), costs->count()) << "one id per cost: no leading constructing item";

    screen->confirmBuyAllParts(nullptr);
    ASSERT_FALSE(records().empty());
    const std::string record = records().back();
    EXPECT_NE(record.find(",camo,28,fp,5#1#101,8#2#102"), std::string::npos) << record;
    EXPECT_EQ(manager().numberOfItemsInStorage(101), 0) << "nothing bought";
}

TEST_F(ConstructableScreenTest, BuyingAllThenBuildingRecordsTheBuild) {
    Ref<Board> board = loadConstruction(100);
    ASSERT_TRUE(board);
    Ref<CellBase> workshop = board->cells().at(0);
    Ref<ConstructableViewController> screen = screenFor(workshop);
    screen->confirmBuyAllParts(nullptr);
    EXPECT_EQ(manager().numberOfItemsInStorage(101), 1);
    EXPECT_EQ(manager().numberOfItemsInStorage(102), 3);
    EXPECT_EQ(player().favorAmount(), 100 - 13);

    screen->build(nullptr);
    ASSERT_FALSE(records().empty());
    const std::string record = records().back();
    EXPECT_NE(record.find(",bc,"), std::string::npos) << record;
    EXPECT_EQ(manager().numberOfItemsInStorage(102), 0) << "the parts went into the building";
}

TEST_F(ConstructableScreenTest, ACoinPartCountsThePlayersCoinsAndIsNeverBoughtAsAPart) {
    Ref<Board> board = loadConstruction(100);
    ASSERT_TRUE(board);
    Ref<ConstructableViewController> screen = screenFor(board->cells().at(1));
    EXPECT_EQ(ConstructableViewController::partsHad(*ItemBase::loadById(150)), 300);
    EXPECT_EQ(screen->partIdForButtonTag(0), 150);
    EXPECT_EQ(screen->partIdForButtonTag(1), 0) << "a tag beyond the parts";
    Ref<UIButton> buyOne = make<UIButton>();
    buyOne->setTag(0);
    const size_t before = records().size();
    screen->buyParts(buyOne.get());
    EXPECT_EQ(records().size(), before) << "the coin shortage goes to the coin offer, no purchase";
    EXPECT_EQ(player().cash(), 300);
}

TEST_F(ConstructableScreenTest, FiveSlotsOfTheInterfaceFileFillThreeByTwoAndTheSixthIsHidden) {
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/framework/ItemScreens/resources");
    Ref<Board> board = load(R"("cash": 300, "favorAmount": 0)", "",
                            R"("3200": {"type": "Item", "id": 3200, "category": 3,
                                        "parts": {"101": {"quantity": 1}, "102": {"quantity": 1}, "103": {"quantity": 1},
                                                  "104": {"quantity": 1}, "150": {"quantity": 500}}},
                               "101": {"type": "Item", "id": 101, "category": 22, "favorCost": 5},
                               "102": {"type": "Item", "id": 102, "category": 22, "favorCost": 4},
                               "103": {"type": "Item", "id": 103, "category": 22, "favorCost": 1},
                               "104": {"type": "Item", "id": 104, "category": 22, "favorCost": 1},
                               "150": {"type": "Item", "id": 150, "category": 9, "rewardType": 16})",
                            R"("serializedCells": "0,0,3200,0,256")",
                            R"("appResources": {"dialogInsufficientCash": {"dialogMessageDictionary":
                                   {"cashPerFavorsBundle": 100, "favorsPerBundle": 1}}})");
    ASSERT_TRUE(board);
    Ref<ConstructableViewController> screen = screenFor(board->cells().at(0));
    screen->refresh();
    // The interface file's first slots sit at x 10, 160 and 310, y 50 and 170.
    const std::vector<Point> expected = {{10, 50}, {160, 50}, {310, 50}, {10, 170}, {160, 170}};
    for (int slot = 0; slot < 5; ++slot) {
        UIView* view = screen->slot(slot).partView;
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->isHidden()) << slot;
        EXPECT_EQ(view->frame().origin.x, expected[static_cast<size_t>(slot)].x) << slot;
        EXPECT_EQ(view->frame().origin.y, expected[static_cast<size_t>(slot)].y) << slot;
    }
    EXPECT_TRUE(screen->slot(5).partView->isHidden()) << "no sixth part";
    // The coin part misses 200 coins: two bundles of the redeem offer.
    EXPECT_EQ(screen->slot(4).buyOneButton->titleForState(UIControl::StateNormal).str(), "2");
    EXPECT_EQ(screen->buyAllButton()->titleForState(UIControl::StateNormal).str(), "13");
    EXPECT_FALSE(screen->buildButton()->isEnabled()) << "parts are missing";
    EXPECT_EQ(screen->buildButton()->alpha(), 0.5);
    Bundle::setMainBundlePath("");
}
