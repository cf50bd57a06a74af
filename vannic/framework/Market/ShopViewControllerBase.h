#pragma once
// The shop-style page: a column of category buttons, an item table laid out as a card grid
// with per-class pools of reusable cards, and a header with the player's coins and gems.
// A derived screen builds the tabs and the list and names the card class. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Market/CategorySlot.h"
#include "vannic/framework/Market/ShopGrid.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/Tutorial/TutorialOverlayView.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define SHOP_VIEW_CONTROLLER_BASE_FIELDS(F)                               \
    F(Ref<UIButton>, sampleCategoryButton, setSampleCategoryButton)       \
    F(Ref<UIButton>, sampleSubcategoryButton, setSampleSubcategoryButton) \
    F(Ref<UIScrollView>, subcategoryScrollView, setSubcategoryScrollView) \
    F(Ref<UIView>, gemSaleOverlayContainer, setGemSaleOverlayContainer)   \
    F(Ref<UIScrollView>, categoryScrollView, setCategoryScrollView)       \
    F(Ref<UIView>, subcategoryScrollViewContainer, setSubcategoryScrollViewContainer) \
    F(Ref<UITableView>, itemTableView, setItemTableView)                  \
    F(Ref<UIButton>, coinsButton, setCoinsButton)                         \
    F(Ref<UIButton>, gemsButton, setGemsButton)                           \
    F(Ref<UIButton>, closeButton, setCloseButton)                         \
    F(Ref<UIImageView>, shopHeaderBGImageView, setShopHeaderBGImageView)  \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)

class ShopViewControllerBase : public VannicViewController, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(ShopViewControllerBase, VannicViewController, SHOP_VIEW_CONTROLLER_BASE_FIELDS)
public:
    static constexpr const char* kTableCellIdentifier = "ShopTableViewCell";

    explicit ShopViewControllerBase(const String& nibName);
    ~ShopViewControllerBase() override;

    void viewDidLoad() override;
    bool isFullScreen() const override { return true; }
    // Tabs, the current tab marked, coins and gems, the sale tag; scrolling on again.
    void refresh() override;
    // "category" and "subcategory" of the parameters (0 when missing), then refresh.
    void refreshPageWithParams(const Ref<Dictionary>& params) override;
    // Leaves for the close page ("GameViewController" when none was set).
    void dismissed();
    void goBack();
    void updateCoinsAndGems();
    void showSaleTag();
    // The coin and gem stores, with this page to come back to; nothing in the tutorial or
    // below the level the constants ask.
    virtual void goToCashStore();
    void goToFPStore();

    // ---- tabs: the category slots in key order, the subcategories of category 1 ----
    virtual void reloadCategories();
    virtual void updateCategoryButtons();
    void updateSubcategoryButtons();
    virtual bool shouldShowSubcategories() const { return currentCategory_ == 1; }
    virtual void categorySelected(Object* sender);
    virtual void subcategorySelected(Object* sender);
    Ref<CategorySlot> currentCategorySlot() const;
    // The slot's subcategory keys that would list something, by integer value.
    std::vector<String> getSubcategoryKeys(const CategorySlot& slot) const;

    // ---- what the derived screen decides ----
    virtual bool isItemVisible(const ItemBase& item) const { return false; }
    virtual bool isItemLocked(const ItemBase& item) const { return false; }
    virtual bool shouldShowBannerView() const { return false; }
    // What the cards ask of the page: the details of a card, the purchase of an item into
    // placement and of a creature into a roost.
    virtual void showInfoDialogForCard(const Ref<XibView>& card) {}
    virtual void purchaseItem(const Ref<ItemBase>& item) {}
    virtual void purchaseAnimalItem(const Ref<ItemBase>& item) {}
    // The subcategory is 0 on a screen without subcategories; then the list is rebuilt.
    void reloadSubcategories();
    virtual void reloadItemViewsForCategory() { reloadItemTable(); }
    // Every card back to its pool, the table at the top and reloaded.
    void reloadItemTable();

    // ---- cards ----
    // The card class's name for a listed object.
    virtual String classForItem(const Value& item) const = 0;
    // An idle card of the class from its pool, or a new one loaded from its interface file.
    Ref<XibView> itemViewForClassName(const String& className);
    // Used cards of the class whose row is not within one row of a visible row go back to
    // their pool; with no rows shown every card counts as in view.
    void unuseNonVisibleCellsForClassName(const String& className);
    bool isItemViewInViewport(const XibView& card) const;
    void resetUsedCells();
    std::vector<Ref<XibView>> usedCardsOfClass(const String& className) const {
        auto found = usedCards_.find(className);
        return found == usedCards_.end() ? std::vector<Ref<XibView>>() : found->second;
    }
    // The size of one card of the class, measured once.
    Size cardSizeForClassName(const String& className);
    ShopGrid grid();
    // The shop's grid over the table's width and the size of a plain shop card.
    ShopItemGrid itemGrid();

    // ---- scrolling to an item of the list ----
    // The row of the index in the table's middle; in the tutorial the arrow points at it.
    void scrollToOffset(int64_t index);
    void scrollToItemId(int32_t itemId);
    void scrollToItemRewardType(int32_t rewardType);
    // The sheet that dims the page around the item the tutorial points at, kept for reuse.
    const Ref<TutorialOverlayView>& tutorialOverlay() const { return tutorialOverlay_; }
    int32_t currentItem() const { return currentItem_; }
    void setCurrentItem(int32_t itemId) { currentItem_ = itemId; }

    int32_t currentCategory() const { return currentCategory_; }
    void setCurrentCategory(int32_t category) { currentCategory_ = category; }
    int32_t currentSubcategory() const { return currentSubcategory_; }
    void setCurrentSubcategory(int32_t subcategory) { currentSubcategory_ = subcategory; }
    const std::vector<Value>& currentItems() const { return currentItems_; }
    std::vector<Value>& mutableCurrentItems() { return currentItems_; }
    const std::vector<Ref<UIButton>>& categoryButtons() const { return categoryButtons_; }
    std::vector<Ref<UIButton>>& mutableCategoryButtons() { return categoryButtons_; }

    // ---- table ----
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

protected:
    // The class every listed object is shown with, for the grid's size.
    virtual String defaultCardClassName() const = 0;

private:
    Ref<UIButton> buttonAtIndexWithCategorySlot(int32_t index, const CategorySlot& slot);
    Ref<UIButton> buttonAtIndexWithSubcategory(int32_t index, const Dictionary& subcategory);
    void slideSubcategories(bool shown);

    int32_t currentItem_ = 0;
    Ref<TutorialOverlayView> tutorialOverlay_;
    double subcategoryOriginX_ = 0;
    std::vector<Ref<UIButton>> subcategoryButtons_;
    int32_t currentCategory_ = 0;
    int32_t currentSubcategory_ = 0;
    std::vector<Value> currentItems_;
    std::vector<Ref<UIButton>> categoryButtons_;
    std::map<String, std::vector<Ref<XibView>>> idleCards_;
    std::map<String, std::vector<Ref<XibView>>> usedCards_;
    std::map<String, Size> cardSizes_;
};
