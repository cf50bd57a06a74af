// The market base's paths into the item dialogs: a coloured item's pick opens the colour
// dialog, a locked item's tap the unlock offer, whose unlock tells the market.

#include "tests/vannic/framework/ItemScreens/ItemScreensFixture.h"
#include "vannic/framework/ItemScreens/CustomizeDialogView.h"
#include "vannic/framework/ItemScreens/UnlockDialogView.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"

// A market that counts its rebuilds.
class MarketPathsScreen : public MarketViewControllerBase {
    DECLARE_CLASS(MarketPathsScreen, MarketViewControllerBase)
public:
    void refreshForCategoryHelper(int32_t category, int32_t subcategory) override {
        ++refreshes;
        MarketViewControllerBase::refreshForCategoryHelper(category, subcategory);
    }
    int refreshes = 0;
};
DEFINE_CLASS(MarketPathsScreen)

namespace {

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

}  // namespace
