#pragma once
// The game's shop: which definitions a category lists and in which order, the banner that
// may lead the grid, the card class of each item, the buy check the cards ask before a
// purchase, and the purchases themselves (an item into the game screen's placement, a
// creature into a roost). Reached as "ShopViewController". Main thread only.

#include <cstdint>

#include "vannic/framework/Market/ShopItemViews.h"
#include "vannic/framework/Market/ShopViewControllerBase.h"

class ShopViewController : public ShopViewControllerBase {
    DECLARE_CLASS(ShopViewController, ShopViewControllerBase)
public:
    // The game action of the shop's buy check.
    static constexpr int32_t kBuyAction = 16;
    // The game action of a creature's purchase.
    static constexpr int32_t kCreatureAction = 5;
    // The game screen's placing mode for a bought item.
    static constexpr int32_t kPlaceMode = 6;

    ShopViewController();

    void viewDidLoad() override;
    void refresh() override;
    void didJumpIntoPage() override;
    void willJumpOutOfPage() override;
    void backPressed() override { dismissed(); }
    void onQ7ScalingViewLayoutComplete();

    // ---- list ----
    void reloadItemViewsForCategory() override;
    bool isItemVisible(const ItemBase& item) const override;
    bool isItemLocked(const ItemBase& item) const override;
    String classForItem(const Value& item) const override;
    bool shouldShowBannerView() const override { return bannerViewIsPresent_; }
    bool bannerViewIsPresent() const { return bannerViewIsPresent_; }
    Ref<ShopItemView> bannerViewForItem(const Ref<ItemBase>& item) const;
    void categorySelected(Object* sender) override;
    bool triggerExpansions() const { return triggerExpansions_; }

    // ---- table ----
    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    void updateTableViewWidth();
    void updateTableViewContentInsets();

    // ---- buying ----
    // Enough neighbours (else the "dialogInsufficientNeighbors" dialog when asked), then the
    // spending check of the coin and then the premium price, each times the count.
    bool checkIfUserCanBuyItem(const Ref<ItemBase>& item, int32_t count, bool showDialogIfNeeded);
    void purchaseItem(const Ref<ItemBase>& item) override;
    void purchaseAnimalItem(const Ref<ItemBase>& item) override;

    // ---- details ----
    void showInfoDialogForCard(const Ref<XibView>& card) override;
    void showShopItemInfoDialog(const Ref<ItemBase>& item);
    void scrollToItemIdAndOpenInfoDialog(int32_t itemId, bool openInfoDialog);

protected:
    String defaultCardClassName() const override { return String("ShopItemView"); }

private:
    void leave();

    bool viewIsReady_ = false;
    bool bannerViewIsPresent_ = false;
    bool triggerExpansions_ = false;
    Ref<Object> transactionObserver_;
};
