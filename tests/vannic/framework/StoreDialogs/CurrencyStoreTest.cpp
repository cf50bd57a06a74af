// Coins and food for gems: which items the three panels offer, what a tile shows, and a
// tile's purchase from the spending check through "buyItem" to the answer's dialog.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "base/PAL/JsonParser.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "tests/test_support/RecordingSoundEffect.h"
#include "tests/vannic/framework/StoreDialogs/StoreDialogsFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"

namespace {

class CurrencyStore : public StoreDialogsTest {
protected:
    void SetUp() override {
        StoreDialogsTest::SetUp();
        for (const char* name : {"MessageDialogView.nib", "MessageSuccessDialogView.nib", "MessageFailureDialogView.nib"})
            std::filesystem::copy_file(std::filesystem::path(UI_TOOLKIT_RESOURCES) / name, std::filesystem::path(folder_.path()) / "res" / name,
                                       std::filesystem::copy_options::overwrite_existing);
        items_ = Dictionary::mutableDictionary();
        context().setItems(Mutable<Dictionary>(items_));
        SingletonSlot<SoundEffect>::install(sounds_);
    }
    void TearDown() override {
        SingletonSlot<SoundEffect>::reset();
        ConfigManager::instance().setC_CASH_REDEMPTION_SCHEDULE(false);
        StoreDialogsTest::TearDown();
    }
    Ref<ItemBase> define(int32_t id, int32_t category, int32_t rewardType, int32_t order, int64_t favorCost = 5) {
        Ref<ItemBase> item = make<ItemBase>();
        item->setId(id), item->setName(format("i%d", id)), item->setCategory(category), item->setRewardType(rewardType);
        item->setDisplayOrder(order), item->setFavorCost(favorCost), item->setRewardValue(100 * id);
        items_->setObject(Value(item), format("%d", id));
        return item;
    }
    void onBoard(int32_t version) {
        Ref<BoardBase> board = make<BoardBase>();
        board->setBoardVersion(version);
        context().setBoard(board);
    }
    template <typename Panel>
    static Ref<Panel> panel() {
        Ref<Panel> view = make<Panel>();
        view->init();
        view->refresh();
        return view;
    }
    static std::vector<std::string> offered(const CurrencyStoreView& view) {
        std::vector<std::string> out;
        for (CurrencyStoreItemView* tile : {view.itemView1().get(), view.itemView2().get(), view.itemView3().get()})
            out.push_back(tile->isHidden() ? "-" : format("%d", tile->item()->id()).str());
        return out;
    }
    std::vector<std::string> shortfalls() {
        std::vector<std::string> out;
        if (Ref<Array> events = context().changeEvents())
            for (const Value& e : *events)
                if (const auto* event = e.ptr<ChangeEvent>(); event && std::string(event->classAbbreviation()) == "cao")
                    out.push_back(event->csv().str());
        return out;
    }

    Ref<Dictionary> items_;
    Ref<RecordingSoundEffect> sounds_ = make<RecordingSoundEffect>();
};

TEST_F(CurrencyStore, CoinPanelsOfferTheFirstThreeCoinPacksInDisplayOrder) {
    define(1, 99, 2, 4), define(2, 99, 2, 2), define(3, 99, 2, 1), define(4, 99, 2, 3), define(5, 5, 2, 0), define(6, 99, 15, 0);
    EXPECT_EQ(offered(*panel<CashStoreView>()), (std::vector<std::string>{"3", "2", "4"}));
    EXPECT_EQ(offered(*panel<AppleCashStoreView>()), (std::vector<std::string>{"3", "2", "4"}));
    items_->removeAllObjects();
    define(9, 99, 2, 1);
    EXPECT_EQ(offered(*panel<AppleCashStoreView>()), (std::vector<std::string>{"9", "-", "-"}));
}

TEST_F(CurrencyStore, TheFoodPanelFollowsTheBoardsVersion) {
    define(1, 99, 15, 1), define(2, 7, 21, 2), define(3, 99, 21, 3), define(4, 5, 15, 0);
    onBoard(2);
    Ref<AppleFoodStoreView> second = panel<AppleFoodStoreView>();
    EXPECT_EQ(offered(*second), (std::vector<std::string>{"2", "3", "-"})) << "reward type 21 of any category, never food";
    onBoard(1);
    EXPECT_EQ(offered(*panel<AppleFoodStoreView>()), (std::vector<std::string>{"1", "-", "-"}));
}

TEST_F(CurrencyStore, ACoinTileShowsTheNameOrTheScheduledCoinsAndThePrice) {
    Ref<ItemBase> coins = define(1, 99, 2, 1, 1500);
    Ref<CashStoreView> view = panel<CashStoreView>();
    EXPECT_EQ(view->itemView1()->pointsLabel()->text(), "i1");
    EXPECT_EQ(view->itemView1()->priceLabel()->text(), StringFormats::stringWithAmount(1500));
    ConfigManager::instance().setC_CASH_REDEMPTION_SCHEDULE(true);
    view->refresh();
    EXPECT_EQ(view->itemView1()->pointsLabel()->text(), "i1") << "a basis of 0 leaves the name";
    context().setCashRedemptionSchedule(Mutable<Dictionary>(Dictionary::mutableWith({{Value("1"), Value(12)}})));
    player_ = givePlayer();  // a record that has not yet read its basis
    ASSERT_EQ(player_->cashRedemptionBasisAtCurrentLevel(), 12);
    view->refresh();
    EXPECT_EQ(view->itemView1()->pointsLabel()->text(),
              format("%@ %@", StringFormats::stringWithAmount(18000), StringFormats::localizedString("S_CASH")));
}

// Each tile checks its game action's price; an affordable one sends one "buyItem" whose
// answer shows its dialog and, on success, plays the tile's sound.
TEST_F(CurrencyStore, ATileBuysOneThroughTheServerAfterItsSpendingCheck) {
    std::atomic<int> sent{0};
    std::mutex mutex;
    std::vector<std::string> parametersSent;
    server_.setHandler([&](const FixtureServer::Request& r, httplib::Response& res) {
        if (r.queryValue("method") == "buyItem") {
            ++sent;
            std::lock_guard<std::mutex> lock(mutex);
            parametersSent.push_back(parametersText(r));
        }
        answerJson(res, R"({"callResult":{"success":1,"dialogMessageDictionary":{"description":"Enjoy!"}}})");
    });
    define(1, 99, 2, 1, 5), define(2, 99, 15, 1, 5), define(3, 99, 2, 2, 500);
    const struct {
        Ref<CurrencyStoreView> view;
        int32_t action;
        const char* sound;
    } cases[] = {{panel<CashStoreView>(), 7, ""}, {panel<AppleCashStoreView>(), 7, "coins_dropping"}, {panel<AppleFoodStoreView>(), 13, "harvesting_vegetables"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view->className());
        sent = 0;
        sounds_->played.clear();
        c.view->itemView1()->productClicked();
        EXPECT_TRUE(ViewUtilOverlays::processing());
        settle();
        EXPECT_EQ(sent.load(), 1);
        EXPECT_FALSE(ViewUtilOverlays::processing());
        EXPECT_TRUE(ViewUtilOverlays::showingOverlay("MessageDialogView"));
        EXPECT_EQ(sounds_->played, c.sound[0] ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        Ref<Dictionary> parameters = JsonParser::JSONValue(parametersSent.back()).as<Dictionary>();
        ASSERT_TRUE(parameters);
        EXPECT_EQ(parameters->intForKey("itemId"), c.view->itemView1()->item()->id());
        EXPECT_EQ(parameters->intForKey("count"), 1);
    }
    // 500 gems are more than the player's 40: the shortfall is recorded, nothing sent.
    sent = 0;
    Ref<CashStoreView> dear = panel<CashStoreView>();
    ASSERT_EQ(dear->itemView2()->item()->id(), 3);
    dear->itemView2()->productClicked();
    settle();
    EXPECT_EQ(sent.load(), 0);
    ASSERT_EQ(shortfalls().size(), 1u);
    EXPECT_NE(shortfalls()[0].find("cao,7,fp,500,1,3"), std::string::npos) << shortfalls()[0];
}

}  // namespace
