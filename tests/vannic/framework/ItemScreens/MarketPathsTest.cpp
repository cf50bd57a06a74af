// The market base's paths into the item dialogs: a coloured item's pick opens the colour
// dialog, a locked item's tap the unlock offer, whose unlock tells the market; and where a
// tile's tap sends its item: a board object to be placed, anything else to the server.

#include "tests/vannic/framework/ItemScreens/ItemScreensFixture.h"
#include "vannic/framework/Api/ApiCall.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/ItemScreens/CustomizeDialogView.h"
#include "vannic/framework/ItemScreens/UnlockDialogView.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"

// A market that counts its rebuilds and notes the items it is asked to select.
class MarketPathsScreen : public MarketViewControllerBase {
    DECLARE_CLASS(MarketPathsScreen, MarketViewControllerBase)
public:
    void refreshForCategoryHelper(int32_t category, int32_t subcategory) override {
        ++refreshes;
        MarketViewControllerBase::refreshForCategoryHelper(category, subcategory);
    }
    using MarketViewControllerBase::itemSelected;
    void itemSelected(int32_t itemId, bool fromCustomizeDialog) override {
        selected.push_back(itemId);
        if (choosing) MarketViewControllerBase::itemSelected(itemId, fromCustomizeDialog);
    }
    int refreshes = 0;
    std::vector<int32_t> selected;
    // NO: a selection is only noted, the board is not entered.
    bool choosing = true;
};
DEFINE_CLASS(MarketPathsScreen)

namespace {

// Records every server call instead of sending it.
class MarketPathsApi : public TavrelApi {
public:
    std::vector<std::string> methods;
    void executeApiCall(const Ref<ApiCall>& call) override { methods.push_back(call->method().str()); }
};

class MarketPathsTest : public ItemScreensTest {
protected:
    template <class T>
    static Ref<T> overlayOf() {
        for (const Ref<UIView>& wrapper : ViewUtilOverlays::instance().overlays())
            for (const Ref<UIView>& view : wrapper->subviews())
                if (Ref<T> found = cast<T>(view)) return found;
        return {};
    }
    Ref<MarketPathsScreen> market_ = make<MarketPathsScreen>();
};

TEST_F(MarketPathsTest, PickingAColouredItemOpensTheColourDialogShowingItsColours) {
    for (int c = 1; c <= 2; ++c) {
        Ref<TestItem> item = addItem(900 + c - 1);
        item->setGroup(900);
        item->setSubgroup(900 + c - 1);
        item->setColor(c);
    }
    market_->itemSelected(900);
    Ref<CustomizeDialogView> dialog = overlayOf<CustomizeDialogView>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->item()->id(), 900);
    EXPECT_FALSE(dialog->colorButton(2)->isHidden());
    EXPECT_TRUE(dialog->colorButton(3)->isHidden());
}

TEST_F(MarketPathsTest, ALockedItemsTapOffersItsUnlockAndTheUnlockRefreshesTheMarket) {
    setLevel(3);
    Ref<TestItem> lamp = addItem(1105);
    lamp->setMinLevel(10);
    lamp->setUnlockFp(25);
    Ref<TestItem> bench = addItem(1106);
    bench->setMinLevel(10);
    player_->setFavorAmount(30, true);
    Ref<MarketItemViewBase> view = make<MarketItemViewBase>();
    view->init();
    view->setMarket(market_.get());

    view->setupWithObject(bench.get());
    view->itemButtonPressed();
    EXPECT_FALSE(overlayOf<UnlockDialogView>()) << "no early unlock without its price";

    view->setupWithObject(lamp.get());
    EXPECT_FALSE(view->lockedView()->isHidden());
    view->itemButtonPressed();
    Ref<UnlockDialogView> dialog = overlayOf<UnlockDialogView>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->unlockFpSum(), 25);
    const int before = market_->refreshes;
    dialog->unlockItem(nullptr);
    EXPECT_TRUE(lamp->isUnlocked());
    EXPECT_EQ(market_->refreshes, before + 1);
    EXPECT_EQ(eventsOfKind("ui"), 1u);
}

TEST_F(MarketPathsTest, ATapPlacesABoardObjectAndBuysEverythingElseAtOnce) {
    Ref<MarketPathsApi> api = make<MarketPathsApi>();
    TavrelApi::setTavrelApi(api);
    player_->setCash(100, true);
    market_->choosing = false;
    struct Case {
        const char* name;
        int32_t width, rewardType;
        int64_t cost;
        std::vector<std::string> sent;
        std::vector<int32_t> selected;
    } cases[] = {
        {"no width: bought", 0, 0, 10, {"buyItem"}, {}},
        {"a board object: placed first", 120, 0, 10, {}, {950}},
        {"a crate", 0, 5, 10, {"buyCrate"}, {}},
        {"not affordable", 0, 0, 500, {}, {}},
        {"a board object not affordable", 120, 0, 500, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<TestItem> item = addItem(950);
        item->setWidth(c.width);
        item->setRewardType(c.rewardType);
        item->setCost(c.cost);
        api->methods.clear();
        market_->selected.clear();
        Ref<MarketItemViewBase> view = make<MarketItemViewBase>();
        view->init();
        view->setMarket(market_.get());
        view->setupWithObject(item.get());
        view->itemButtonPressed();
        EXPECT_EQ(api->methods, c.sent);
        EXPECT_EQ(market_->selected, c.selected);
        ViewUtilOverlays::setProcessing(false);
    }
    SingletonSlot<TavrelApi>::reset();
}

}  // namespace
