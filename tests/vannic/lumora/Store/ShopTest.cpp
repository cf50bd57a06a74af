// The shop against the game's own board manager: the grid's geometry, the category column,
// which items a category lists and in which order (a strict weak order, unlike the rules read
// pair by pair), the banner, the buy check, the cards and their creature purchases.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/UIToolkit/PageOnScreen.h"
#include "tests/vannic/lumora/Items/StorageScreensFixture.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Market/CategorySlot.h"
#include "vannic/framework/Market/ShopGrid.h"
#include "vannic/framework/Notices/NoticeServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/CAEmitterLayerHelper.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "vannic/lumora/GameScreen/CreatureTimerView.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Store/ShopCards.h"
#include "vannic/lumora/Store/ShopListing.h"
#include "vannic/lumora/Store/ShopViewController.h"

namespace {

// The pages the shop jumps to, in order.
class ShopTestRoot : public MasterViewControllerBase {
public:
    std::vector<std::string> jumps;
    using MasterViewControllerBase::jumpToPageNamed;
    void jumpToPageNamed(const String& name, uint32_t animation, const Ref<Dictionary>&) override {
        jumps.push_back(name.str() + " " + std::to_string(animation));
    }
};

class ShopTutorial : public TutorialHelper {
public:
    int flashes = 0;
    using TutorialHelper::flashArrow;
    bool isUserInTutorial() override { return true; }
    void flashArrow(const Ref<Object>&, float, bool) override { ++flashes; }
};

// The game screen's row of type icons, recorded: how many icons, which pictures.
class ShopTraitRow : public NoticeServices {
public:
    size_t views = 0;
    Ref<Array> images;
    void populateTraitViewSequence(const Ref<Array>& traitViews, const Ref<Array>& traitImages) override {
        views = traitViews ? traitViews->count() : 0;
        images = traitImages;
    }
};

// The price group's subviews lie as far from its left edge as from its right.
void expectCentredRow(const UIView& group, const char* why) {
    double left = 1e9, right = -1e9;
    for (const Ref<UIView>& view : group.subviews()) {
        if (view->isHidden()) continue;
        left = std::min(left, static_cast<double>(view->frame().origin.x));
        right = std::max(right, static_cast<double>(view->frame().origin.x + view->frame().size.width));
    }
    EXPECT_NEAR(left, group.frame().size.width - right, 1.0) << why;
}

// The shop's interface files with the toolkit's countdown and the application's texts.
class ShopBundle {
public:
    ShopBundle() {
        namespace fs = std::filesystem;
        const fs::path bundle(folder_.path());
        for (const fs::directory_entry& file : fs::directory_iterator(LUMORA_SOURCE_DIR "/vannic/lumora/Store/resources"))
            fs::copy_file(file.path(), bundle / file.path().filename());
        fs::copy_file(fs::path(UI_TOOLKIT_RESOURCES) / "TimerView.nib", bundle / "TimerView.nib");
        fs::copy(fs::path(APP_STRINGS_FILE).parent_path(), bundle / "en.lproj");
        Bundle::setMainBundlePath(bundle.string());
    }

private:
    TempDirectory folder_;
};

class ShopStoreServices : public StoreServices {
public:
    std::vector<std::string> dialogs;
    void showDialogWithResourceKey(const String& key, const Ref<Dictionary>&) override { dialogs.push_back(key.str()); }
};

// A creature (7001, 100 coins), a gem creature (7003), a nest (3006), a decoration (501) and
// a starter pack holding coins and two kinds of items (1904).
const char* const kShopItems = R"(
    "7001": {"type": "Item", "id": 7001, "category": 1, "cost": 100, "name": "Meadow Sprite"},
    "7003": {"type": "Item", "id": 7003, "category": 1, "favorCost": 15, "cost": 2500},
    "3006": {"type": "Item", "id": 3006, "category": 3, "subcategory": 6},
    "501": {"type": "Item", "id": 501, "category": 5, "cost": 40},
    "1904": {"type": "Item", "id": 1904, "category": 9, "favorCost": 5,
             "info": {"product_id": "starter", "pack": {"cash": 100, "itemIds": {"7001": 1, "501": 2}}}})";

class ShopTest : public StorageScreensTest {
protected:
    void SetUp() override {
        StorageScreensTest::SetUp();
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/vannic/lumora/Store/resources");
        SingletonSlot<StoreServices>::install(store_);
        MasterViewControllerBase::adopt(root_.get());
        CallCenter::registerViewController(shop_, "ShopViewController");
    }
    void TearDown() override {
        CallCenter::instance().viewControllers()->removeObjectForKey(Value("ShopViewController"));
        MasterViewControllerBase::forgetInstance();
        SingletonSlot<StoreServices>::reset();
        StorageScreensTest::TearDown();
    }

    Ref<Board> loadShop(const std::string& cells, const std::string& userInfo = R"("cash": 1000, "favorAmount": 20)",
                        const std::string& constants = "") {
        return load(userInfo, constants, kShopItems, cells.empty() ? "" : R"("serializedCells": ")" + cells + "\"");
    }
    static Ref<Item> item(int32_t id) { return Item::loadById(id); }
    static void setInfo(Item& item, const char* key, const Value& value) {
        Ref<Dictionary> info = item.info() ? item.info()->mutableCopy() : Dictionary::mutableDictionary();
        info->setObject(Value(value), key);
        item.setInfo(info);
    }
    // The records made since the count was taken.
    std::vector<std::string> recordsSince(size_t before) const {
        std::vector<std::string> all = records();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(before, all.size())), all.end());
    }

    Ref<ShopTestRoot> root_ = make<ShopTestRoot>();
    Ref<ShopStoreServices> store_ = make<ShopStoreServices>();
    Ref<ShopViewController> shop_ = make<ShopViewController>();
};

}  // namespace

// ---------------------------------------------------------------- grid and columns

TEST(ShopGridTest, CardsShareTheMarginAndWholePointsDecideTheRows) {
    const ShopItemGrid grid = ShopItemGrid::forTable(700, 160, 200);
    EXPECT_DOUBLE_EQ(grid.margin, 12);
    EXPECT_EQ(grid.itemWidth, 172);
    EXPECT_EQ(grid.itemHeight, 212);
    EXPECT_EQ(grid.itemsPerRow, 4);
    EXPECT_EQ(grid.rowsFor(9), 3);
    EXPECT_DOUBLE_EQ(grid.xForColumn(1), 12 * 2 + 160);
    // Index 5: row 1 of the grid, in section 0, or in section 1 behind a banner (index 4 there).
    EXPECT_EQ(grid.placeOfIndex(5, false).section, 0);
    EXPECT_EQ(grid.placeOfIndex(5, false).row, 1);
    EXPECT_EQ(grid.placeOfIndex(5, true).section, 1);
    EXPECT_EQ(grid.placeOfIndex(5, true).row, 1);
    // No card fits, or a card of no width: no places, no rows, row 0 to scroll to; no division.
    for (const ShopItemGrid& empty : {ShopItemGrid::forTable(100, 160, 200), ShopItemGrid::forTable(700, 0, 200),
                                      ShopItemGrid::forTable(std::numeric_limits<double>::infinity(), 160, 200)}) {
        EXPECT_EQ(empty.itemsPerRow, 0);
        EXPECT_EQ(empty.rowsFor(9), 0);
        EXPECT_EQ(empty.placeOfIndex(5, false).row, 0);
    }
}

TEST_F(ShopTest, TheCategoryColumnFollowsTheSlotKeysAsNumbersAndSkipsDamagedSlots) {
    ASSERT_TRUE(loadShop(""));
    Ref<Dictionary> slots = Dictionary::mutableDictionary();
    for (const auto& [key, id] : std::vector<std::pair<const char*, int>>{{"10", 10}, {"2", 2}, {"1", 1}, {"x", 7}}) {
        Ref<CategorySlot> slot = make<CategorySlot>();
        slot->setId(id);
        slot->setIconImagePath(String("category_a.png"));
        slots->setObject(Value(slot), Value(key));
    }
    slots->setObject(Value("not a slot"), Value("3"));
    GameContextBase::instance().setCategorySlots(slots);
    shop_->setSampleCategoryButton(make<UIButton>(Rect{0, 0, 90, 60}));
    shop_->setCategoryScrollView(make<UIScrollView>(Rect{0, 0, 90, 400}));
    shop_->reloadCategories();
    std::vector<long> tags;
    for (const Ref<UIButton>& button : shop_->categoryButtons()) tags.push_back(button->tag());
    EXPECT_EQ(tags, (std::vector<long>{1, 2, 10}));
    EXPECT_EQ(shop_->currentCategory(), 1) << "no category chosen yet: the first slot";
    EXPECT_DOUBLE_EQ(shop_->categoryScrollView()->contentSize().height, 180);
}

// ---------------------------------------------------------------- listing

TEST_F(ShopTest, VisibilityKeepsLootOutAndShowsLargerBoardsGroupHeadsAndReachedLevels) {
    ASSERT_TRUE(loadShop(""));
    shop_listing::View view;
    view.boardWidth = 8;
    view.boardHeight = 8;
    view.playerLevel = 10;
    struct Case {
        const char* what;
        std::function<void(Item&)> set;
        bool visible;
    } cases[] = {
        {"plain", [](Item&) {}, true},
        {"loot", [](Item& i) { i.setFlags(0x4); }, false},
        {"board 8 x 9", [](Item& i) { i.setRewardType(1), i.setRewardValue(8), i.setRewardValue2(9); }, true},
        {"board 8 x 8", [](Item& i) { i.setRewardType(1), i.setRewardValue(8), i.setRewardValue2(8); }, false},
        {"board 7 x 12", [](Item& i) { i.setRewardType(1), i.setRewardValue(7), i.setRewardValue2(12); }, false},
        {"reward type 2 at level 10", [](Item& i) { i.setRewardType(2), i.setMinLevel(10); }, true},
        {"reward type 2 at level 11", [](Item& i) { i.setRewardType(2), i.setMinLevel(11); }, false},
        {"another board", [](Item& i) { i.setBoardVersion(2); }, false},
    };
    for (const Case& c : cases) {
        Ref<Item> probe = make<Item>();
        probe->setId(600);
        c.set(*probe);
        EXPECT_EQ(shop_listing::isItemVisible(*probe, view), c.visible) << c.what;
    }
    std::vector<int> listed;
    for (int id : {40, 41, 42}) {
        Ref<Item> member = make<Item>();
        member->setId(id);
        member->setGroup(40);
        if (shop_listing::isItemVisible(*member, view)) listed.push_back(id);
    }
    EXPECT_EQ(listed, std::vector<int>{40}) << "a group shows once";
}

TEST_F(ShopTest, TheFeaturedCategoryListsFeaturedItemsOfEveryCategoryAndTheStarterPack) {
    ASSERT_TRUE(loadShop(""));
    shop_listing::View view;
    view.starterPackId = 1904;
    Ref<Item> featured = make<Item>();
    featured->setCategory(5);
    featured->setFeatured(true);
    Ref<Item> plain = make<Item>();
    plain->setCategory(5);
    Ref<Item> pack = item(1904);
    pack->setFlags(0x4);  // not visible by itself
    EXPECT_TRUE(shop_listing::isListed(*featured, shop_listing::kFeatured, 0, String(), view));
    EXPECT_FALSE(shop_listing::isListed(*plain, shop_listing::kFeatured, 0, String(), view));
    EXPECT_TRUE(shop_listing::isListed(*pack, shop_listing::kFeatured, 0, String(), view));
    EXPECT_FALSE(shop_listing::isListed(*pack, 9, 3, String(), view)) << "elsewhere the pack must be visible";
}

// ---------------------------------------------------------------- display order

namespace {
struct Probe {
    const char* name;
    bool creature;
    shop_listing::OrderFacts facts;
};

// The order's rules read pair by pair, as they were first written: the kept rule holds only
// between two creatures, and the prices decide any other pair.
int rulesPairByPair(const Probe& a, const Probe& b) {
    if (a.creature && b.creature && a.facts.keptCreature != b.facts.keptCreature) return a.facts.keptCreature ? 1 : -1;
    if (a.facts.coinCost != b.facts.coinCost) return a.facts.coinCost < b.facts.coinCost ? -1 : 1;
    return 0;
}

Probe creature(const char* name, bool kept, int64_t cost) {
    Probe p{name, true, {}};
    p.facts.keptCreature = kept;
    p.facts.coinCost = cost;
    return p;
}
}  // namespace

TEST(ShopOrderTest, TheRulesReadPairByPairGoRoundInACircleWhereTheOrderDoesNot) {
    const Probe notKept = creature("creature not kept, 500", false, 500);
    const Probe kept = creature("creature kept, 100", true, 100);
    Probe other{"non-creature, 300", false, {}};
    other.facts.coinCost = 300;
    // Pair by pair: not kept < kept < other < not kept: no sort can follow that.
    EXPECT_LT(rulesPairByPair(notKept, kept), 0);
    EXPECT_LT(rulesPairByPair(kept, other), 0);
    EXPECT_LT(rulesPairByPair(other, notKept), 0);
    // The order: every pair agrees with one line, whichever way round it is asked.
    const shop_listing::OrderRules rules;
    std::vector<Probe> probes{notKept, kept, other};
    std::sort(probes.begin(), probes.end(), [&](const Probe& a, const Probe& b) { return shop_listing::compare(a.facts, b.facts, rules) < 0; });
    for (size_t i = 0; i < probes.size(); ++i)
        for (size_t j = 0; j < probes.size(); ++j) {
            const int sign = shop_listing::compare(probes[i].facts, probes[j].facts, rules);
            EXPECT_EQ(sign < 0, i < j) << probes[i].name << " / " << probes[j].name;
            EXPECT_EQ(sign, -shop_listing::compare(probes[j].facts, probes[i].facts, rules));
        }
    EXPECT_STREQ(probes.front().name, "non-creature, 300");
    EXPECT_STREQ(probes.back().name, "creature kept, 100") << "not kept before kept";
}

TEST(ShopOrderTest, EachRuleDecidesBeforeTheNext) {
    using shop_listing::OrderFacts;
    const auto with = [](auto set) {
        OrderFacts f;
        f.coinCost = 100;
        set(f);
        return f;
    };
    struct Case {
        const char* why;
        OrderFacts first, second;
    } cases[] = {
        {"available first", with([](OrderFacts& f) { f.coinCost = 900; }), with([](OrderFacts& f) { f.available = false; })},
        {"featured first", with([](OrderFacts& f) { f.featured = true, f.coinCost = 900; }), with([](OrderFacts&) {})},
        {"a creature on sale first", with([](OrderFacts& f) { f.creatureOnSale = true; }), with([](OrderFacts& f) { f.coinCost = 1; })},
        {"of two on sale the dearer in gems", with([](OrderFacts& f) { f.creatureOnSale = true, f.favorCost = 9; }),
         with([](OrderFacts& f) { f.creatureOnSale = true, f.favorCost = 3; })},
        {"of two featured the newer", with([](OrderFacts& f) { f.featured = true, f.releaseDate = 20; }),
         with([](OrderFacts& f) { f.featured = true, f.releaseDate = 10; })},
        {"level 9 before 12, though dearer", with([](OrderFacts& f) { f.available = false, f.availableLevel = 9, f.coinCost = 900; }),
         with([](OrderFacts& f) { f.available = false, f.availableLevel = 12; })},
        {"not kept before kept, though dearer", with([](OrderFacts& f) { f.coinCost = 900; }), with([](OrderFacts& f) { f.keptCreature = true; })},
        {"a pack first", with([](OrderFacts& f) { f.pack = true, f.coinCost = 900; }), with([](OrderFacts&) {})},
        {"500 before 0", with([](OrderFacts& f) { f.coinCost = 500; }), with([](OrderFacts& f) { f.coinCost = 0; })},
        {"300 before 500 whatever the gems", with([](OrderFacts& f) { f.coinCost = 300, f.gemCost = 50; }),
         with([](OrderFacts& f) { f.coinCost = 500, f.gemCost = 1; })},
        {"equal coins: fewer gems", with([](OrderFacts& f) { f.gemCost = 2; }), with([](OrderFacts& f) { f.gemCost = 7; })},
        {"equal prices: the lower level", with([](OrderFacts& f) { f.minLevel = 1; }), with([](OrderFacts& f) { f.minLevel = 3; })},
        {"then the lower id", with([](OrderFacts& f) { f.id = 5; }), with([](OrderFacts& f) { f.id = 6; })},
    };
    const shop_listing::OrderRules rules;
    for (const Case& c : cases) {
        EXPECT_LT(shop_listing::compare(c.first, c.second, rules), 0) << c.why;
        EXPECT_GT(shop_listing::compare(c.second, c.first, rules), 0) << c.why;
    }
    OrderFacts a = with([](OrderFacts& f) { f.moveToFront = true, f.coinCost = 900; });
    OrderFacts b = with([](OrderFacts&) {});
    EXPECT_GT(shop_listing::compare(a, b, rules), 0) << "moving to the front is off";
    EXPECT_LT(shop_listing::compare(a, b, shop_listing::OrderRules{1, true}), 0) << "and on";
    EXPECT_EQ(shop_listing::compare(b, b, rules), 0);
}

TEST_F(ShopTest, TheListingKeepsCreaturesThePlayerHasNotGotFirstAndBringsTheStarterPackUpAsABanner) {
    ASSERT_TRUE(loadShop("", R"("cash": 1000)", R"("currentStarterPackItemId": 1904)"));
    Ref<Dictionary> kept = Dictionary::mutableWith({{"7001", 1}});
    std::vector<Ref<ItemBase>> items{item(7001), item(7003)};
    shop_listing::sortForDisplay(items, kept.get());
    EXPECT_EQ(items[0]->id(), 7003) << "not kept first, whatever the prices";
    std::vector<Ref<ItemBase>> featured{item(501), item(1904)};
    EXPECT_EQ(shop_listing::bannerIndex(featured, shop_listing::kFeatured, 0, 1904), 1);
    EXPECT_EQ(shop_listing::bannerIndex(featured, 5, 0, 1904), -1) << "no banner in other categories";
    EXPECT_EQ(shop_listing::bannerIndex(featured, shop_listing::kCreatures, 2, 1904), -1) << "nor in a subcategory";
    EXPECT_EQ(shop_listing::packContentCount(*item(1904)), 3);
    EXPECT_EQ(shop_listing::bannerClassForItem(*item(1904)), "ThreeItemShopBannerView");
    EXPECT_EQ(shop_listing::bannerClassForItem(*item(501)), "ShopBannerView");
}

TEST_F(ShopTest, WithABannerTheTableLeadsWithItsRowAndTheGridStartsAtTheSecondItem) {
    ASSERT_TRUE(loadShop("", R"("cash": 1000)", R"("currentStarterPackItemId": 1904)"));
    for (int id : {501, 7001, 1904}) item(id)->setFeatured(true);
    Ref<UITableView> table = make<UITableView>(Rect{0, 0, 700, 600}, UITableView::StylePlain);
    shop_->setItemTableView(table);
    table->setDataSource(shop_.get());
    table->setDelegate(shop_.get());
    shop_->setCurrentCategory(shop_listing::kFeatured);
    shop_->reloadItemViewsForCategory();
    ASSERT_TRUE(shop_->bannerViewIsPresent());
    ASSERT_EQ(shop_->currentItems().size(), 3u);
    EXPECT_EQ(shop_->currentItems()[0].as<ItemBase>()->id(), 1904);
    EXPECT_EQ(shop_->numberOfSectionsInTableView(*table), 2);
    EXPECT_EQ(shop_->tableViewNumberOfRowsInSection(*table, 0), 1);
    Ref<UITableViewCell> banner = shop_->tableViewCellForRowAtIndexPath(*table, IndexPath{0, 0});
    ASSERT_EQ(banner->contentView()->subviews().size(), 1u);
    auto* bannerView = dynamic_cast<ThreeItemShopBannerView*>(banner->contentView()->subviews()[0].get());
    ASSERT_TRUE(bannerView);
    EXPECT_DOUBLE_EQ(bannerView->frame().size.width, 700 - 2 * 12.0 - 0) << "the table's width less the margins";
    Ref<UITableViewCell> row = shop_->tableViewCellForRowAtIndexPath(*table, IndexPath{1, 0});
    ASSERT_EQ(row->contentView()->subviews().size(), 2u);
    auto* first = dynamic_cast<ShopItemView*>(row->contentView()->subviews()[0].get());
    ASSERT_TRUE(first && first->item());
    EXPECT_EQ(first->item()->id(), shop_->currentItems()[1].as<ItemBase>()->id());
    EXPECT_DOUBLE_EQ(first->frame().origin.x, 12);
    EXPECT_EQ(first->row(), 0);
    table->setDataSource(nullptr);
}

// The shop takes the file laid out for the screen it is made on: sized to the screen, every
// control lies whole where a tap reaches it and the card table runs from the columns to the
// screen's right edge.
TEST_F(ShopTest, TheShopTakesTheFileOfItsScreenWithItsTableToTheScreensEdge) {
    ASSERT_TRUE(loadShop(""));
    // In landscape, as the client turns to.
    const int64_t orientation = RawInputHandler::instance().orientation();
    RawInputHandler::instance().setOrientation(ScreenMetrics::kOrientationLandscapeRight);
    struct Case {
        const char* screen;
        const char* file;
        double tableX;  // right of the category column, the subcategories left out
    };
    for (const Case& c : {Case{"1024x768@2:tablet", "ShopViewController", 100}, Case{"568x320@2", "ShopViewController-568h", 72},
                          Case{"480x320@2", "ShopViewController~iphone", 72}}) {
        ASSERT_TRUE(useScreen(c.screen)) << c.screen;
        const Rect screen = ScreenMetrics::orientedRect();
        Ref<ShopViewController> shop = make<ShopViewController>();
        EXPECT_EQ(shop->nibName().str(), c.file) << c.screen;
        ASSERT_TRUE(shop->view()) << c.screen;
        EXPECT_EQ(unreachableControlsFillingTheScreen(*shop->view()), std::vector<std::string>{}) << c.screen;
        const Rect table = shop->itemTableView()->frame();
        EXPECT_DOUBLE_EQ(table.origin.x, c.tableX) << c.screen;
        EXPECT_DOUBLE_EQ(table.origin.x + table.size.width, screen.size.width) << c.screen;
        shop->itemTableView()->setDataSource(nullptr);
    }
    RawInputHandler::instance().setOrientation(orientation);
    ScreenProfile::resetCurrent();
    ScreenMetrics::resetCachedValues();
    XibView::resetNibNameCaches();
}

// The banners take the file of the screen too: on a 568x320 phone, in the table beside the
// creatures' subcategories (357 wide) or the wider one of the featured items, and on a 480x320
// one in its narrower tables (328 and 349), every control of the banner row lies whole where
// a tap at its centre reaches it; on the tablet the plain file.
TEST_F(ShopTest, TheBannersTakeTheFileOfTheScreenWithTheirControlsWholeInTheRow) {
    ASSERT_TRUE(loadShop("", R"("cash": 1000)", R"("currentStarterPackItemId": 1904)"));
    const int64_t orientation = RawInputHandler::instance().orientation();
    RawInputHandler::instance().setOrientation(ScreenMetrics::kOrientationLandscapeRight);
    // The banner alone in each list, so no row of cards runs past the table's bottom edge.
    item(7003)->setCategory(5);
    const Ref<Dictionary> twoThings = Dictionary::with({{"cash", 100}, {"itemIds", Dictionary::with({{"7001", 1}})}});
    const Ref<Dictionary> threeThings = item(1904)->info()->objectForKey("pack").as<Dictionary>();
    struct Case {
        const char* screen;
        int32_t category;
        Ref<Dictionary> pack;  // of the starter pack, shown in the featured items
        const char* file;
        double width;
    };
    const Case cases[] = {
        {"568x320@2", shop_listing::kCreatures, threeThings, "ShopBannerView-568h", 432 - 2 * (432 - 320) / 3.0},
        {"568x320@2", shop_listing::kFeatured, twoThings, "TwoItemShopBannerView-568h", 496 - 2 * 4.0},
        {"568x320@2", shop_listing::kFeatured, threeThings, "ThreeItemShopBannerView-568h", 496 - 2 * 4.0},
        {"480x320@2", shop_listing::kCreatures, threeThings, "ShopBannerView~iphone", 344 - 2 * (344 - 320) / 3.0},
        {"480x320@2", shop_listing::kFeatured, twoThings, "TwoItemShopBannerView~iphone", 408 - 2 * (408 - 320) / 3.0},
        {"480x320@2", shop_listing::kFeatured, threeThings, "ThreeItemShopBannerView~iphone", 408 - 2 * (408 - 320) / 3.0},
        {"1024x768@2:tablet", shop_listing::kCreatures, threeThings, "ShopBannerView", 834 - 2 * (834 - 800) / 6.0},
        {"1024x768@2:tablet", shop_listing::kFeatured, threeThings, "ThreeItemShopBannerView", 924 - 2 * (924 - 800) / 6.0},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.screen) + " " + c.file;
        ASSERT_TRUE(useScreen(c.screen)) << what;
        // The featured creature leads the creatures; the starter pack the featured items.
        item(7001)->setFeatured(c.category == shop_listing::kCreatures);
        setInfo(*item(1904), "pack", Value(c.pack));
        Ref<ShopViewController> shop = make<ShopViewController>();
        ASSERT_TRUE(shop->view()) << what;
        shop->setCurrentCategory(c.category);
        shop->reloadSubcategories();
        ASSERT_TRUE(shop->bannerViewIsPresent()) << what;
        EXPECT_EQ(unreachableControlsFillingTheScreen(*shop->view()), std::vector<std::string>{}) << what;
        ShopBannerView* banner = nullptr;
        for (const Ref<UITableViewCell>& cell : shop->itemTableView()->visibleCells())
            for (const Ref<UIView>& view : cell->contentView()->subviews())
                if (auto* found = dynamic_cast<ShopBannerView*>(view.get())) banner = found;
        ASSERT_TRUE(banner) << what;
        EXPECT_EQ(banner->nibNameForInterfaceOrientation(ScreenMetrics::currentOrientation()).str(), c.file) << what;
        EXPECT_NEAR(banner->frame().size.width, c.width, 1e-9) << what;
        ASSERT_TRUE(banner->miniBuyButton()) << what;
        EXPECT_GE(banner->miniBuyButton()->frame().size.height, 44) << what;
        shop->itemTableView()->setDataSource(nullptr);
    }
    RawInputHandler::instance().setOrientation(orientation);
    ScreenProfile::resetCurrent();
    ScreenMetrics::resetCachedValues();
    XibView::resetNibNameCaches();
}

// ---------------------------------------------------------------- buying

TEST_F(ShopTest, TheBuyCheckAsksForThePriceTimesTheCountOrStopsForWantOfNeighbours) {
    ASSERT_TRUE(loadShop("", R"("cash": 0, "favorAmount": 0, "groupSize": 1)"));
    size_t before = records().size();
    EXPECT_FALSE(shop_->checkIfUserCanBuyItem(item(7001), 3, true));
    std::vector<std::string> made = recordsSince(before);
    ASSERT_EQ(made.size(), 1u) << "the coins fail first, the gems are not asked";
    // Game action 16, coins, 300 for quantity 3 of item 7001.
    EXPECT_NE(made[0].find(",cao,16,ca,300,3,7001"), std::string::npos) << made[0];
    // A price times count that does not fit 64 bits is never affordable.
    player().setCash(std::numeric_limits<int64_t>::max() - 1, false);
    EXPECT_TRUE(shop_->checkIfUserCanBuyItem(item(7001), 2, true));
    item(7001)->setCost(std::numeric_limits<int64_t>::max() / 2);
    EXPECT_FALSE(shop_->checkIfUserCanBuyItem(item(7001), 3, true));
    item(7001)->setCost(100);
    // Too few neighbours: the dialog, no spending check.
    item(7001)->setMinGroupSize(5);
    before = records().size();
    EXPECT_FALSE(shop_->checkIfUserCanBuyItem(item(7001), 1, true));
    EXPECT_FALSE(shop_->checkIfUserCanBuyItem(item(7001), 1, false));
    EXPECT_EQ(store_->dialogs, std::vector<std::string>{"dialogInsufficientNeighbors"});
    EXPECT_EQ(records().size(), before);
}

TEST_F(ShopTest, ACardCanAffordItsItemOnlyWithBothCurrenciesAndStopsAtTheFirstShortage) {
    ASSERT_TRUE(loadShop("", R"("cash": 0, "favorAmount": 0)"));
    Ref<ShopItemView> card = cast<ShopItemView>(shop_->itemViewForClassName(String("CitizenShopItemView")));
    ASSERT_TRUE(card);
    card->setupWithItem(item(7003));
    const size_t before = records().size();
    EXPECT_FALSE(card->canAffordItem());
    std::vector<std::string> made = recordsSince(before);
    ASSERT_EQ(made.size(), 1u) << "one shortage, one dialog";
    EXPECT_NE(made[0].find(",cao,13,fp,15,"), std::string::npos) << made[0];
}

// ---------------------------------------------------------------- cards

TEST(ShopCardText, AmountsAreWrittenShort) {
    EXPECT_EQ(ShopItemView::friendlyStringForCash(1500), "1.5 K");
    EXPECT_EQ(ShopItemView::friendlyStringForCash(2000000), "2.0 M");
    EXPECT_EQ(ShopItemView::friendlyStringForCash(3000000000LL), "3.0 B");
}

TEST_F(ShopTest, ACardShowsTheGemPriceOverTheCoinsAndAReusedCardLosesTheSale) {
    ASSERT_TRUE(loadShop(""));
    Ref<ShopItemView> card = cast<ShopItemView>(shop_->itemViewForClassName(String("ShopItemView")));
    ASSERT_TRUE(card && card->costLabel() && card->saleTagView() && card->limitedTimeView() && card->newTagView());
    const Ref<UIColor> plain = card->costLabel()->textColor();
    card->setupWithItem(item(7003));
    EXPECT_EQ(card->costLabel()->text().str(), "15") << "gems over the 2500 coins";
    card->setupWithItem(item(501));
    EXPECT_EQ(card->costLabel()->text().str(), "40");
    // A featured sale with an end time: the sale card, the limited and sale tags, the sale colour.
    Ref<Item> sale = item(7001);
    sale->setFeatured(true);
    sale->setExpiryTime(5000);
    setInfo(*sale, "preSaleCost", Value(300));
    card->setupWithItem(sale);
    EXPECT_EQ(ShopItemView::cardImageForItem(*sale), "shop_sale_card.png");
    EXPECT_FALSE(card->limitedTimeView()->isHidden());
    EXPECT_FALSE(card->saleTagView()->isHidden());
    EXPECT_TRUE(card->newTagView()->isHidden()) << "an end time: no new tag";
    EXPECT_NE(card->costLabel()->textColor()->description(), plain->description());
    // The same card for a plain item.
    card->setupWithItem(item(501));
    EXPECT_TRUE(card->saleTagView()->isHidden());
    EXPECT_TRUE(card->limitedTimeView()->isHidden());
    EXPECT_EQ(card->costLabel()->textColor()->description(), plain->description());
}

TEST(ShopCardText, ALockedCardNamesTheLevelBelowTheQuestLevelAndTheQuestAbove) {
    struct Case {
        int64_t unlock, level;
        bool atMaximum;
        int64_t questLevel;
        bool limitReached;
        std::string text;
    } cases[] = {
        {12, 10, false, 13, false, format(StringFormats::localizedString("S_LEVEL").c_str(), 12).str()},
        {12, 10, false, 12, false, StringFormats::localizedString("S_QUEST").str()},
        {0, 10, false, 13, true, StringFormats::localizedString("S_LIMIT_REACHED").str()},
        {12, 10, true, 13, true, StringFormats::localizedString("S_LIMIT_REACHED").str()},
    };
    for (const Case& c : cases) {
        const ShopLockedItemView::Reason reason = ShopLockedItemView::lockReason(c.unlock, c.level, c.atMaximum, c.questLevel);
        EXPECT_EQ(reason.limitReached, c.limitReached) << c.unlock << " " << c.questLevel;
        EXPECT_EQ(reason.text.str(), c.text);
    }
}

// ---------------------------------------------------------------- creatures

TEST_F(ShopTest, ACreatureGoesIntoTheOnlyFreeNestOrThePlayerPicksOneOrTheShopClosesForWantOfOne) {
    struct Case {
        const char* cells;
        const char* userInfo;
        std::vector<std::string> gameScreen;
        std::vector<std::string> jumps;
        bool bought;
    } cases[] = {
        {"0,0,3006,0", R"("cash": 1000)", {}, {"GameViewController 17"}, true},
        {"0,0,3006,0;240,0,3006,0", R"("cash": 1000)", {"placeCitizen 1 0 7001 at 0"}, {"GameViewController 17"}, false},
        {"", R"("cash": 1000)", {"noRoost"}, {"GameViewController 17"}, false},
        {"0,0,3006,0", R"("cash": 10)", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        ASSERT_TRUE(loadShop(c.cells, c.userInfo));
        gameScreen_->calls.clear();
        creatureServices_->focusedCells.clear();
        root_->jumps.clear();
        root_->setCurrentViewController(shop_.get());
        shop_->setOnClosePageName(String("GameViewController"));
        shop_->setOnCloseAnimation(17);
        const size_t before = records().size();
        Ref<ShopItemView> card = cast<ShopItemView>(shop_->itemViewForClassName(String("CitizenShopItemView")));
        ASSERT_TRUE(card);
        card->setupWithItem(item(7001));
        card->purchaseItem();
        EXPECT_EQ(gameScreen_->calls, c.gameScreen);
        EXPECT_EQ(root_->jumps, c.jumps) << "a shortage keeps the shop open";
        const std::vector<std::string> made = recordsSince(before);
        const auto bought = std::count_if(made.begin(), made.end(), [](const std::string& r) { return r.find(",bctr,") != std::string::npos; });
        EXPECT_EQ(bought, c.bought ? 1 : 0) << ::testing::PrintToString(made);
        EXPECT_EQ(creatureServices_->focusedCells.size(), c.bought ? 1u : 0u);
    }
    // Not the current page: nothing happens.
    ASSERT_TRUE(loadShop("0,0,3006,0"));
    root_->setCurrentViewController(nullptr);
    const size_t before = records().size();
    shop_->purchaseAnimalItem(item(7001));
    EXPECT_EQ(records().size(), before);
}

// ---------------------------------------------------------------- details and banners

TEST_F(ShopTest, TheDetailsCountTheHeldAgainstTheLimitAndAnInfoOnlyDialogHasNoPrice) {
    ASSERT_TRUE(loadShop(""));
    Ref<Item> plain = item(501);
    EXPECT_EQ(ShopItemInfoDialogView::descriptionForItem(*plain, 5, 2).str(),
              StringFormats::localizedString("S_XIB_MARKET_QTY_MAX").str() + " 2 / 5");
    EXPECT_EQ(ShopItemInfoDialogView::descriptionForItem(*plain, 0, 2).str(), "") << "no limit: no quantity line";
    setInfo(*plain, "info", Value("Shines at night."));
    EXPECT_EQ(ShopItemInfoDialogView::descriptionForItem(*plain, 0, 0).str(), "\nShines at night.");
    setInfo(*plain, "info", Value(7));
    EXPECT_EQ(ShopItemInfoDialogView::descriptionForItem(*plain, 0, 0).str(), "") << "an info that is no text is left out";
    Ref<ShopItemInfoDialogView> dialog = make<ShopItemInfoDialogView>();
    dialog->initWithItem(plain);
    ASSERT_TRUE(dialog->buyButton() && dialog->costCenterView() && dialog->closeButton());
    EXPECT_TRUE(dialog->buyButton()->isHidden());
    EXPECT_TRUE(dialog->costCenterView()->isHidden());
    EXPECT_FALSE(dialog->closeButton()->isHidden());
    // In the tutorial the dialog closes only by buying: no close button, the arrow flashing.
    Ref<ShopTutorial> tutorial = make<ShopTutorial>();
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    Ref<ShopItemInfoDialogView> guided = make<ShopItemInfoDialogView>();
    guided->initWithItem(plain);
    ClassFactory::instance().setObject(make<TutorialHelper>(), "TutorialHelper");
    EXPECT_TRUE(guided->closeButton()->isHidden());
    ASSERT_TRUE(guided->tutorialArrow());
    EXPECT_FALSE(guided->tutorialArrow()->isHidden());
    EXPECT_EQ(tutorial->flashes, 1);
}

TEST_F(ShopTest, ABannerFillsItsSlotsCoinsFirstAndStampsLimitedOverSaleOverNew) {
    ASSERT_TRUE(loadShop("", "", R"("valuePackCashItemId": 91)"));
    const std::vector<ShopBannerView::Slot> slots = ShopBannerView::contentSlots(*item(1904), 3);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].label.str(), "x100");
    EXPECT_NE(slots[0].image.view().find("thumb91.png"), std::string_view::npos) << slots[0].image.str();
    EXPECT_EQ(ShopBannerView::contentSlots(*item(1904), 1).size(), 1u);
    EXPECT_EQ(ShopBannerView::contentSlots(*item(501), 1)[0].itemId, 501) << "an item that is no pack shows itself";
    Ref<Item> offer = item(501);
    EXPECT_EQ(ShopBannerView::stampForItem(*offer), ShopBannerView::Stamp::None);
    offer->setFeatured(true);
    EXPECT_EQ(ShopBannerView::stampForItem(*offer), ShopBannerView::Stamp::New);
    setInfo(*offer, "discount", Value(20));
    EXPECT_EQ(ShopBannerView::stampForItem(*offer), ShopBannerView::Stamp::Sale);
    offer->setExpiryTime(9000);
    EXPECT_EQ(ShopBannerView::stampForItem(*offer), ShopBannerView::Stamp::Limited);
    // "endTime" 0: no countdown.
    Ref<ShopBannerView> banner = make<ShopBannerView>();
    banner->init();
    ASSERT_TRUE(banner->timerViewXibContainer());
    banner->setupWithItem(offer);
    EXPECT_TRUE(banner->timerViewXibContainer()->isHidden());
    EXPECT_FALSE(banner->limitedView()->isHidden());
    EXPECT_TRUE(banner->discountView()->isHidden()) << "the stamp hides the discount again";
}

TEST_F(ShopTest, TheDetailsShowTheTypesFramesARepowerPriceWithItsSpanAndScrollTheWholeDescriptionUnderACentredPrice) {
    ShopBundle bundle;
    ASSERT_TRUE(loadShop(""));
    Ref<ShopTraitRow> row = make<ShopTraitRow>();
    SingletonSlot<NoticeServices>::install(row);
    Ref<Item> creature = item(7001);
    creature->setTypes(Array::with({Value("Meadow"), Value("Ember")}));
    Ref<ShopItemInfoDialogView> details = make<ShopItemInfoDialogView>();
    details->initWithItem(creature);
    EXPECT_EQ(row->views, 4u) << "the dialog's four type icons";
    ASSERT_TRUE(row->images);
    EXPECT_EQ(row->images->count(), 2u) << "one picture a type";
    EXPECT_TRUE(details->traitIconsBackground()->isHidden()) << "a creature is no habitat";
    ASSERT_TRUE(details->dialogBackgroundImageView() && details->emitterLayer() && details->seasonalOverlays());
    // The cards show the types too, on their four icons.
    row->views = 0;
    Ref<ShopItemView> card = cast<ShopItemView>(shop_->itemViewForClassName(String("ShopItemView")));
    ASSERT_TRUE(card);
    card->setupWithItem(creature);
    EXPECT_EQ(row->views, 4u);
    expectCentredRow(*card->costCenterView(), "the card's price");
    SingletonSlot<NoticeServices>::reset();

    // The picture's frame: a sale or an end time, else featured, else the file's own.
    struct FrameCase {
        int64_t expiry, preSale;
        bool featured;
        const char* frame;
    } frames[] = {{0, 0, false, ""}, {0, 0, true, "shop_popup_frame_feature.png"}, {5000, 0, true, "shop_popup_frame_new.png"},
                  {0, 300, true, "shop_popup_frame_new.png"}, {0, 300, false, "shop_popup_frame_new.png"}};
    for (const FrameCase& c : frames) {
        Ref<Item> shown = item(501);
        shown->setExpiryTime(c.expiry), shown->setFeatured(c.featured);
        setInfo(*shown, "preSaleCost", Value(c.preSale));
        EXPECT_EQ(ShopItemInfoDialogView::pictureFrameForItem(*shown).str(), c.frame) << c.expiry << " " << c.preSale << " " << c.featured;
    }

    // An item powered again every three days is priced with its span; the group stays centred.
    Ref<Item> shrine = item(501);
    EXPECT_EQ(ShopItemInfoDialogView::priceWithRepowerSpan(*shrine, "40").str(), "40") << "no span: the price alone";
    setInfo(*shrine, "repowerSpan", Value(3 * 86400));
    std::string lines;
    for (int i = 0; i < 20; ++i) lines += "A line of the details that wraps in the width of the scroll view. ";
    setInfo(*shrine, "info", Value(String(lines)));
    Ref<ShopItemInfoDialogView> repower = make<ShopItemInfoDialogView>();
    repower->initWithItemView(card);
    card->setupWithItem(shrine);
    repower->setupWithItem(shrine);
    EXPECT_EQ(repower->costLabel()->text().str(), "40 every 3 days");
    expectCentredRow(*repower->costCenterView(), "the details' price");
    const Rect text = repower->descriptionLabel()->frame();
    EXPECT_GT(text.size.height, repower->detailsScrollView()->frame().size.height) << "the label holds the whole text";
    EXPECT_EQ(text.size.width, 280) << "in the file's width, though the first setup had no text";
    EXPECT_EQ(repower->detailsScrollView()->contentSize().height, std::ceil(text.origin.y + text.size.height));
    EXPECT_EQ(repower->detailsScrollView()->contentSize().width, std::ceil(text.size.width));
    CAEmitterLayerHelper::resetInstance();
}

TEST_F(ShopTest, ABannerWithAnEndTimeCountsDownInItsHolderAndAReusedBannerKeepsOneCountdown) {
    ShopBundle bundle;
    ASSERT_TRUE(loadShop(""));
    Ref<Item> offer = item(501);
    setInfo(*offer, "endTime", Value(2000000000));
    Ref<ShopBannerView> banner = make<ShopBannerView>();
    banner->init();
    ASSERT_TRUE(banner->timerViewXibContainer());
    banner->setupWithItem(offer);
    UIView& holder = *banner->timerViewXibContainer();
    EXPECT_FALSE(holder.isHidden());
    ASSERT_TRUE(banner->timerView());
    EXPECT_EQ(banner->timerView()->endTime(), 2000000000);
    EXPECT_TRUE(banner->timerView()->timer()) << "it ticks";
    ASSERT_TRUE(banner->timerView()->secondsLabel()) << "laid out as the toolkit's countdown";
    EXPECT_FALSE(banner->timerView()->secondsLabel()->text().isEmpty());
    ASSERT_EQ(holder.subviews().size(), 1u);
    EXPECT_EQ(holder.subviews()[0].get(), banner->timerView().get());
    EXPECT_EQ(banner->timerView()->frame().size.width, holder.bounds().size.width);
    EXPECT_EQ(banner->timerView()->frame().size.height, holder.bounds().size.height);
    Ref<CreatureTimerView> first = banner->timerView();
    banner->setupWithItem(offer);
    EXPECT_EQ(holder.subviews().size(), 1u) << "the new countdown replaces the old";
    EXPECT_NE(banner->timerView().get(), first.get());
    EXPECT_FALSE(first->timer()) << "the old one stops ticking";
    setInfo(*offer, "endTime", Value(0));
    banner->setupWithItem(offer);
    EXPECT_TRUE(holder.isHidden());
}

// ---------------------------------------------------------------- subcategory column, tutorial, pools

// The subcategory column slides out by its width and back to where the file put it, each
// over 0.2 s of game time on the ease-in curve; it is hidden only once it is out.
TEST_F(ShopTest, TheSubcategoryColumnSlidesOverAFifthOfASecondOfGameTime) {
    ASSERT_TRUE(loadShop(""));
    Ref<ManualClock> clock = make<ManualClock>(1000);
    Clock::setCurrent(clock);
    ASSERT_TRUE(shop_->view());
    Ref<UIView> column = shop_->subcategoryScrollViewContainer();
    ASSERT_TRUE(column);
    // The page opened on a category without subcategories: the column went out.
    clock->set(clock->now() + 0.2);
    RunLoop::main().runOnce();
    ASSERT_TRUE(column->isHidden());
    const double width = column->frame().size.width;
    const double home = column->frame().origin.x + width;
    ASSERT_GT(width, 0);
    // The left edge the player sees.
    auto seenX = [&] {
        return column->layer()->presentationValueForKeyPath("position.x").doubleValue() - width * column->layer()->anchorPoint().x;
    };
    auto at = [&](double start, double t) {
        clock->set(start + t);
        RunLoop::main().runOnce();
    };
    struct Step {
        int32_t category;
        double from, to;
        bool hiddenAtEnd;
    };
    for (const Step& step : {Step{1, home - width, home, false}, Step{5, home, home - width, true}}) {
        const double start = clock->now();
        shop_->setCurrentCategory(step.category);
        shop_->reloadSubcategories();
        at(start, 0.1);
        const double progress = (seenX() - step.from) / (step.to - step.from);
        EXPECT_GT(progress, 0.0) << step.category;
        EXPECT_LT(progress, 0.5) << "ease-in: less than half the way at half the time; category " << step.category;
        EXPECT_FALSE(column->isHidden()) << "in sight while it slides; category " << step.category;
        at(start, 0.19);
        EXPECT_NE(seenX(), step.to) << step.category;
        at(start, 0.2);
        EXPECT_DOUBLE_EQ(seenX(), step.to) << step.category;
        EXPECT_DOUBLE_EQ(column->frame().origin.x, step.to) << step.category;
        EXPECT_EQ(column->isHidden(), step.hiddenAtEnd) << step.category;
    }
    shop_->itemTableView()->setDataSource(nullptr);
    RunLoop::main().cancelAll();
    Clock::setCurrent(nullptr);
}

// In the tutorial the page is dimmed but for the pointed card, and the arrow beside it turns
// to the side that keeps it on the page.
TEST_F(ShopTest, InTheTutorialASheetDimsThePageButForThePointedCardAndTheArrowStaysOnThePage) {
    ASSERT_TRUE(loadShop(""));
    ASSERT_TRUE(shop_->view());
    Ref<UITableView> table = shop_->itemTableView();
    ASSERT_TRUE(table && shop_->tutorialArrow());
    shop_->setCurrentCategory(1);
    shop_->reloadSubcategories();
    ASSERT_EQ(shop_->currentItems().size(), 2u);
    // Wide enough for four cards, as on a tablet's screen.
    Rect wide = table->frame();
    wide.size.width = 700;
    table->setFrame(wide);
    table->reloadData();
    Ref<ShopTutorial> tutorial = make<ShopTutorial>();
    ClassFactory::instance().setObject(tutorial, "TutorialHelper");
    const ShopItemGrid layout = shop_->itemGrid();
    ASSERT_GE(layout.itemsPerRow, 2);
    UIView* page = shop_->view();
    struct Case {
        int64_t index;
        double tableX;  // the last case puts the second card at the page's right edge
    };
    const double pageWidth = page->bounds().size.width;
    for (const Case& c : {Case{0, wide.origin.x}, Case{1, wide.origin.x}, Case{1, pageWidth - 2.0 * static_cast<double>(layout.itemWidth)}}) {
        const int64_t index = c.index;
        Rect moved = table->frame();
        moved.origin.x = c.tableX;
        table->setFrame(moved);
        shop_->scrollToOffset(index);
        Ref<TutorialOverlayView> sheet = shop_->tutorialOverlay();
        ASSERT_TRUE(sheet) << index;
        EXPECT_EQ(sheet->superview(), page) << index;
        EXPECT_EQ(sheet->frame(), page->frame()) << index;
        const Rect row = table->convertRectToView(table->rectForRowAtIndexPath(IndexPath{0, 0}), table->superview());
        const Rect hole = sheet->innerFrame();
        EXPECT_DOUBLE_EQ(hole.origin.x, row.origin.x + static_cast<double>(index * layout.itemWidth) + layout.margin / 2) << index;
        EXPECT_DOUBLE_EQ(hole.origin.y, row.origin.y - layout.margin / 2) << index;
        EXPECT_EQ(hole.size, (Size{static_cast<double>(layout.itemWidth), static_cast<double>(layout.itemHeight)})) << index;
        // A touch on the card reaches it; one beside it stops at the sheet.
        const Point onCard{hole.origin.x + hole.size.width / 2, hole.origin.y + hole.size.height / 2};
        EXPECT_NE(sheet->hitTest(onCard, nullptr), sheet.get()) << index;
        EXPECT_EQ(sheet->hitTest(Point{hole.origin.x - 2, onCard.y}, nullptr), sheet.get()) << index;
        const Rect arrow = shop_->tutorialArrow()->frame();
        EXPECT_EQ(shop_->tutorialArrow()->superview(), page) << index;
        EXPECT_FALSE(shop_->tutorialArrow()->isHidden()) << index;
        EXPECT_LE(arrow.origin.x + arrow.size.width, pageWidth) << index;
        const double cardRight = table->convertPointToView(Point{static_cast<double>(layout.itemWidth * (index + 1)), 0}, page).x;
        EXPECT_DOUBLE_EQ(arrow.origin.x, cardRight + arrow.size.width > pageWidth ? cardRight - static_cast<double>(layout.itemWidth) : cardRight)
            << "the arrow at the card's right, or turned to its left at the page's edge; index " << index;
        EXPECT_FALSE(table->isScrollEnabled()) << index;
    }
    EXPECT_EQ(tutorial->flashes, 3);
    // Another list takes the sheet away with the card it pointed at.
    shop_->reloadItemViewsForCategory();
    EXPECT_FALSE(shop_->tutorialOverlay()->superview());
    // Out of the tutorial the sheet and the arrow are gone.
    ClassFactory::instance().setObject(make<TutorialHelper>(), "TutorialHelper");
    shop_->scrollToOffset(0);
    EXPECT_FALSE(shop_->tutorialOverlay()->superview());
    EXPECT_FALSE(shop_->tutorialArrow()->superview());
    table->setDataSource(nullptr);
}

// Cards in use stay with their row while it or a neighbouring row is in view; a card whose
// row scrolled away, or one taken out of its cell, goes back to the pool. With no rows in
// view every card counts as in view.
TEST_F(ShopTest, AfterAScrollThePoolTakesBackTheCardsOfRowsOutOfView) {
    ASSERT_TRUE(loadShop(""));
    Ref<UITableView> table = make<UITableView>(Rect{0, 0, 700, 100}, UITableView::StylePlain);
    shop_->setItemTableView(table);
    table->setDataSource(shop_.get());
    table->setDelegate(shop_.get());
    shop_->setCurrentCategory(1);
    shop_->reloadItemViewsForCategory();
    ASSERT_FALSE(shop_->currentItems().empty());
    const Value listed = shop_->currentItems().front();
    const String kind("ShopItemView");
    std::vector<Ref<ShopItemView>> cards;
    // Cards taken from the pool and given the rows, after the table's own layout.
    auto place = [&] {
        shop_->resetUsedCells();
        cards.clear();
        for (int64_t row : std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 9, ShopItemView::kNoRow}) {
            Ref<ShopItemView> card = cast<ShopItemView>(shop_->itemViewForClassName(kind));
            ASSERT_TRUE(card);
            card->setRow(row);
            cards.push_back(card);
        }
    };
    // The rows of the placed cards still in use.
    auto usedRows = [&] {
        std::vector<int64_t> rows;
        for (const Ref<XibView>& used : shop_->usedCardsOfClass(kind))
            for (const Ref<ShopItemView>& card : cards)
                if (card.get() == used.get()) rows.push_back(card->row());
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // An empty list shows no rows: every card stays.
    shop_->mutableCurrentItems().clear();
    table->reloadData();
    table->layoutIfNeeded();
    place();
    shop_->unuseNonVisibleCellsForClassName(kind);
    EXPECT_EQ(usedRows().size(), cards.size());
    // Twenty rows; the table one row high, scrolled to show row 4 alone.
    shop_->mutableCurrentItems().assign(20 * static_cast<size_t>(shop_->itemGrid().itemsPerRow), listed);
    table->reloadData();
    table->layoutIfNeeded();
    const double rowHeight = table->rectForRowAtIndexPath(IndexPath{0, 1}).origin.y;
    ASSERT_GT(rowHeight, 0);
    table->setFrame(Rect{0, 0, 700, rowHeight});
    table->setContentOffset(Point{0, 4 * rowHeight}, false);
    table->layoutIfNeeded();
    place();
    shop_->unuseNonVisibleCellsForClassName(kind);
    EXPECT_EQ(usedRows(), (std::vector<int64_t>{3, 4, 5})) << "row 4 in view, one row of slack either side";
    table->setDataSource(nullptr);
}
