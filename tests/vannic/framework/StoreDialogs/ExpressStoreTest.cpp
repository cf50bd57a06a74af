#include <gtest/gtest.h>

#include "base/platform/ui/CALayer.h"
#include "tests/vannic/framework/StoreDialogs/StoreDialogsFixture.h"
#include "vannic/framework/Board/BoardBase.h"

namespace {

// An item definition of the game with a board version of its own, as the food tab reads it.
#define BOARD_FOOD_ITEM_FIELDS(F) F(int32_t, boardVersion, setBoardVersion)
class BoardFoodItem : public ItemBase {
    DECLARE_MODEL(BoardFoodItem, ItemBase, BOARD_FOOD_ITEM_FIELDS)
};
}  // namespace
DEFINE_CLASS(BoardFoodItem)

namespace {

class ExpressStore : public StoreDialogsTest {
protected:
    void SetUp() override {
        StoreDialogsTest::SetUp();
        registerClass<BoardFoodItem>();
        items_ = Dictionary::mutableDictionary();
        context().setItems(Mutable<Dictionary>(items_));
    }
    Ref<ExpressAppleStoreView> store() {
        Ref<ExpressAppleStoreView> view = make<ExpressAppleStoreView>();
        view->init();
        return view;
    }
    static std::vector<std::string> cells(const ExpressAppleStoreView& view) {
        std::vector<std::string> out;
        for (const Value& value : *view.views()) {
            Ref<ExpressAppleStoreItemView> cell = value.as<ExpressAppleStoreItemView>();
            // A product by the amount it gives, an item by its name.
            const UILabel* label = cell->item() ? cell->productTitleLabel().get() : cell->goldAmountLabel().get();
            out.push_back(cell->isHidden() ? "-" : label->text().str());
        }
        return out;
    }
    void define(int32_t id, int32_t category, int32_t rewardType, int32_t order, int32_t boardVersion = 0) {
        Ref<BoardFoodItem> item = make<BoardFoodItem>();
        item->setId(id), item->setName(format("i%d", id)), item->setCategory(category), item->setRewardType(rewardType);
        item->setDisplayOrder(order), item->setBoardVersion(boardVersion);
        items_->setObject(Value(item), format("%d", id));
    }
    void onBoard(int32_t version) {
        Ref<BoardBase> board = make<BoardBase>();
        board->setBoardVersion(version);
        context().setBoard(board);
    }

    Ref<Dictionary> items_;
};

TEST_F(ExpressStore, ProductsFillTheCellsCheapestFirstAndTheFifthTakesTheTallCell) {
    sellAndReady({gems("g.c", 300, 2.99), gems("g.a", 100, 0.99), gems("g.b", 200, 1.99)});
    Ref<ExpressAppleStoreView> three = store();
    three->refresh();
    EXPECT_EQ(cells(*three), (std::vector<std::string>{"100", "200", "300", "-", "-"}));
    EXPECT_FALSE(three->timer()) << "a product list: no poll";

    sellAndReady({gems("g.7", 700, 6.99), gems("g.1", 100, 0.99), gems("g.6", 600, 5.99), gems("g.2", 200, 1.99), gems("g.5", 500, 4.99),
                  gems("g.3", 300, 2.99), gems("g.4", 400, 3.99)});
    Ref<ExpressAppleStoreView> seven = store();
    seven->refresh();
    EXPECT_EQ(cells(*seven), (std::vector<std::string>{"100", "200", "300", "400", "500"}));
    EXPECT_EQ(seven->itemViewTall()->goldAmountLabel()->text(), "500");
}

TEST_F(ExpressStore, TheSaleCountdownShowsOnlyBeforeTheSaleEnds) {
    sellAndReady({gems("g.a", 100, 0.99)});
    const std::pair<int64_t, bool> cases[] = {{0, false}, {1, true}, {-5, false}};
    for (const auto& [ahead, shown] : cases) {
        game_->setSaleEndTime(static_cast<int32_t>(context().now() + ahead));
        Ref<ExpressAppleStoreView> view = store();
        view->refresh();
        EXPECT_EQ(!view->timerView()->isHidden(), shown) << ahead;
    }
}

// No product list yet: one poll a second, on one timer, that holds the view weakly; it
// stops once the list arrives, and when the view closes.
TEST_F(ExpressStore, AnEmptyListPollsOnceASecondUntilProductsArriveOrTheViewCloses) {
    giveCatalogue({gems("g.a", 100, 0.99)});
    Ref<ExpressAppleStoreView> view = store();
    view->refresh();
    Ref<Timer> poll = view->timer();
    ASSERT_TRUE(poll && poll->isValid());
    EXPECT_EQ(poll->timeInterval(), 1.0);
    view->refresh();
    EXPECT_FALSE(poll->isValid()) << "a second refresh replaces the poll";
    poll = view->timer();
    clock_->advance(1), RunLoop::main().runOnce();
    EXPECT_TRUE(poll->isValid()) << "still nothing to show";
    EXPECT_EQ(cells(*view), (std::vector<std::string>{"-", "-", "-", "-", "-"}));
    platform_->sell("g.a", 0.99);
    readyStore();
    clock_->advance(1), RunLoop::main().runOnce();
    EXPECT_FALSE(poll->isValid());
    EXPECT_FALSE(view->timer());
    EXPECT_EQ(cells(*view)[0], "100");

    StoreManager::resetInstance();
    giveCatalogue({gems("g.a", 100, 0.99)});
    Ref<ExpressAppleStoreView> closing = store();
    closing->refresh();
    Ref<Timer> second = closing->timer();
    clock_->advance(1);
    closing->dismissed(nullptr);
    EXPECT_FALSE(second->isValid()) << "closed";
    Ref<ExpressAppleStoreView> dropped = store();
    dropped->refresh();
    WeakRef<ExpressAppleStoreView> weakDropped(dropped.get());
    dropped = nullptr;
    EXPECT_FALSE(weakDropped.lock()) << "the poll does not keep the view";
}

TEST_F(ExpressStore, ATapWithinHalfASecondIsIgnoredAndALaterOneBuysTheSaleProduct) {
    sellAndReady({gems("g.a", 100, 1.99), gems("g.sale", 100, 0.99)});
    context().setAppleStoreProductInfo(Mutable<Dictionary>(Dictionary::mutableWith({{Value("g.a"), Value("g.sale")}})));
    Ref<ExpressAppleStoreView> view = store();
    Ref<AppleStoreItemView> cell = make<AppleStoreItemView>();
    cell->init();
    cell->setProduct(StoreManager::instance().products()->objectForKey("g.a").as<StoreProduct>());
    cell->setStoreView(view.get());
    cell->productClicked();
    EXPECT_TRUE(paid().empty());
    EXPECT_FALSE(ViewUtilOverlays::processing());
    clock_->advance(0.6);
    cell->productClicked();
    EXPECT_EQ(paid(), std::vector<std::string>{"g.sale"});
}

TEST_F(ExpressStore, TheCashTabListsCoinPacksInDisplayOrderAndTheFoodTabFollowsTheBoard) {
    define(1, 99, 2, 3), define(2, 99, 2, 1), define(3, 5, 2, 2), define(4, 99, 15, 1), define(5, 7, 21, 1, 2), define(6, 7, 21, 2, 1),
        define(7, 8, 21, 3, 2);
    Ref<ExpressAppleStoreView> view = store();
    view->refreshCashStore();
    EXPECT_EQ(cells(*view), (std::vector<std::string>{"i2", "i1", "-", "-", "-"}));
    onBoard(2);
    view->refreshFoodStore();
    EXPECT_EQ(cells(*view), (std::vector<std::string>{"i5", "i7", "-", "-", "-"})) << "reward type 21 of board version 2 only";
    onBoard(1);
    view->refreshFoodStore();
    EXPECT_EQ(cells(*view), (std::vector<std::string>{"i4", "-", "-", "-", "-"}));
    onBoard(3);
    view->refreshFoodStore();
    EXPECT_EQ(cells(*view), (std::vector<std::string>{"-", "-", "-", "-", "-"}));
}

TEST_F(ExpressStore, ThePurchaseAnswerSwitchesTheIndicatorOffAndIsPostedWithTheView) {
    Ref<ExpressAppleStoreView> view = store();
    int posts = 0;
    Ref<Object> listener = make<Object>();
    NotificationCenter::defaultCenter().addObserver(
        listener.get(), [&](const Notification& note) { posts += note.object().object() == view.get() ? 1 : 100; },
        ExpressAppleStoreView::kPurchaseCompletedNotification);
    ViewUtilOverlays::setProcessing(true);
    view->processTransactionResponse(Dictionary::with({{"success", 1}}));
    NotificationCenter::defaultCenter().removeObserver(listener.get());
    EXPECT_FALSE(ViewUtilOverlays::processing());
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(view->alreadyDismissed()) << "the store stays open";
}

// The product cell: a sale shows both prices and what it takes off; a regular price of 0
// gives no percentage rather than a figure that is no number.
TEST_F(ExpressStore, AProductCellShowsItsSaleWithThePercentageOff) {
    const std::tuple<double, double, const char*> cases[] = {{0.99, 1.99, "50%"}, {1.99, 1.99, "0%"}, {0.99, 0, ""}, {0, 0, ""}};
    for (const auto& [sale, regular, text] : cases) EXPECT_EQ(AppleStoreItemView::percentOff(sale, regular), text) << sale << " " << regular;
    sellAndReady({gems("g.a", 100, 1.99), gems("g.sale", 100, 0.99), gems("g.b", 200, 2.99)});
    context().setAppleStoreProductInfo(
        Mutable<Dictionary>(Dictionary::mutableWith({{Value("g.a"), Value("g.sale")}, {Value("g.b"), Value("[empty]")}})));
    auto cell = [&](const char* id) {
        Ref<AppleStoreItemView> view = make<AppleStoreItemView>();
        view->init();
        view->setProduct(StoreManager::instance().products()->objectForKey(id).as<StoreProduct>());
        view->refresh();
        return view;
    };
    Ref<AppleStoreItemView> onSale = cell("g.a");
    EXPECT_FALSE(onSale->onsaleView()->isHidden());
    EXPECT_TRUE(onSale->normalView()->isHidden());
    EXPECT_EQ(onSale->onsalePercentLabel()->text(), "50%");
    EXPECT_EQ(onSale->goldAmountLabel()->text(), "100");
    Ref<AppleStoreItemView> regular = cell("g.b");
    EXPECT_TRUE(regular->onsaleView()->isHidden());
    EXPECT_FALSE(regular->normalView()->isHidden());
    EXPECT_EQ(regular->priceLabel()->text(), StoreManager::instance().products()->objectForKey("g.b").as<StoreProduct>()->localizedPrice());
}

}  // namespace
