#pragma once
// The market page: the items of one category (and subcategory, 0 = all) as a horizontally
// paged grid of item views, only three pages of them loaded at a time and the rest kept
// per view class for reuse; subcategory buttons above it, the player's coins and premium
// currency, two arrows and a page label. From it the player buys through the server or
// locally, picks a board object to place, and uses the board-wide tools; other screens
// reach it as "MarketViewController" and call its buying operations also while it is not
// on screen. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/Market/ItemUnlockedProtocol.h"
#include "vannic/framework/Market/MarketGrid.h"
#include "vannic/framework/Market/MarketItemViewBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"

class CategorySlot;
class ItemBase;

#define MARKET_VIEW_CONTROLLER_BASE_FIELDS(F)                                   \
    F(Ref<UIButton>, backButton, setBackButton)                                 \
    F(Ref<Q7ImageView>, titleImageView, setTitleImageView)                      \
    F(Ref<UILabel>, titleLabel, setTitleLabel)                                  \
    F(Ref<UIScrollView>, itemScrollView, setItemScrollView)                     \
    F(Ref<UILabel>, cashLabel, setCashLabel)                                    \
    F(Ref<UILabel>, favorCashLabel, setFavorCashLabel)                          \
    F(Ref<UIButton>, cashButton, setCashButton)                                 \
    F(Ref<Q7Button>, subcategoryAllButton, setSubcategoryAllButton)             \
    F(Ref<Q7Button>, subcategory1Button, setSubcategory1Button)                 \
    F(Ref<Q7Button>, subcategory2Button, setSubcategory2Button)                 \
    F(Ref<Q7Button>, subcategory3Button, setSubcategory3Button)                 \
    F(Ref<Q7Button>, subcategory4Button, setSubcategory4Button)                 \
    F(Ref<Q7Button>, subcategory5Button, setSubcategory5Button)                 \
    F(Ref<UIView>, categoryFlexibleTabView, setCategoryFlexibleTabView)         \
    F(Ref<UIButton>, subcategoryFlexibleAllButton, setSubcategoryFlexibleAllButton) \
    F(Ref<Array>, subcategoryButtons, setSubcategoryButtons)                    \
    F(Ref<UIButton>, leftScrollArrow, setLeftScrollArrow)                       \
    F(Ref<UIButton>, rightScrollArrow, setRightScrollArrow)                     \
    F(Ref<UILabel>, pageLabel, setPageLabel)                                    \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)                        \
    F(Ref<UIView>, tutorialView, setTutorialView)                               \
    F(Ref<UIView>, tutorialOverlay, setTutorialOverlay)                         \
    F(Ref<UIView>, tutorialTopLevelView, setTutorialTopLevelView)               \
    F(Ref<UILabel>, tutorialLabel, setTutorialLabel)                            \
    F(Ref<UIView>, tutorialSlot1Unlocked, setTutorialSlot1Unlocked)             \
    F(Ref<UIView>, tutorialSlotContractUnlocked, setTutorialSlotContractUnlocked) \
    F(Ref<UIView>, tutorialSlot3Unlocked, setTutorialSlot3Unlocked)             \
    F(Ref<UIView>, limitExceededOverlay, setLimitExceededOverlay)               \
    F(Ref<UIView>, gemSaleOverlay, setGemSaleOverlay)                           \
    F(Ref<UIView>, gemSaleOverlayContainer, setGemSaleOverlayContainer)         \
    F(Ref<UIView>, infoMessageView, setInfoMessageView)                         \
    F(Ref<UILabel>, infoMessageLabel, setInfoMessageLabel)

class MarketViewControllerBase : public VannicViewController, public ItemUnlockedProtocol, public UIScrollViewDelegate {
    DECLARE_MODEL(MarketViewControllerBase, VannicViewController, MARKET_VIEW_CONTROLLER_BASE_FIELDS)
public:
    MarketViewControllerBase();
    MarketViewControllerBase(const String& nibName, const Ref<Bundle>& bundle);
    ~MarketViewControllerBase() override;
    bool isFullScreen() const override { return true; }

    // ---- state ----
    int64_t currentCategory() const { return currentCategory_; }
    void setCurrentCategory(int64_t category) { currentCategory_ = category; }
    // -1 after creation; the first refresh shows 0 (all).
    int64_t currentSubcategory() const { return currentSubcategory_; }
    void setCurrentSubcategory(int64_t subcategory) { currentSubcategory_ = subcategory; }
    const Ref<Array>& currentItemList() const { return currentItemList_; }
    // One entry per listed entry: its loaded view or nil.
    const std::vector<Ref<MarketItemViewBase>>& currentItemViewList() const { return currentItemViewList_; }
    // The loaded views, in list order.
    std::vector<Ref<MarketItemViewBase>> shownItemViews() const;
    bool fromActionMenu() const { return fromActionMenu_; }
    void setFromActionMenu(bool value) { fromActionMenu_ = value; }
    bool viewIsReady() const { return viewIsReady_; }
    int64_t previousCategory() const { return previousCategory_; }
    int64_t previousSubcategory() const { return previousSubcategory_; }
    int64_t previousVirtualPage() const { return previousVirtualPage_; }
    const std::vector<Ref<ItemBase>>& moveToFrontItems() const { return moveToFrontItems_; }

    // ---- layout hooks ----
    virtual int32_t rowsPerPage() const { return 1; }
    virtual int32_t itemsPerRow() const { return 3; }
    int32_t itemsPerPage() const { return rowsPerPage() * itemsPerRow(); }
    virtual double spacePerIndex() const { return 10; }
    virtual double leftMargin() const { return 10; }
    virtual String getDefaultItemViewClass() const { return "MarketItemView"; }
    virtual bool isSubcategoryVisible(int64_t category, int64_t subcategory) const { return true; }
    virtual void setToCropCategory();

    // ---- life cycle ----
    void viewDidLoad() override;
    void didJumpOutOfPage() override;
    void didReceiveMemoryWarning() override;

    // ---- refreshing ----
    void refresh() override;
    virtual void refreshCashAndFpLabel();
    void refreshForCategory(int64_t category, int64_t subcategory);
    virtual void refreshForCategoryHelper(int32_t category, int32_t subcategory);
    void updateBlockingOverlay();

    // ---- listing ----
    virtual void populateCurrentItemListWithCategory(int64_t category, int64_t subcategory);
    virtual bool isItemVisible(const ItemBase& item) const;
    // The category page's own rule: featured items for 97, else category and subcategory.
    virtual bool belongsToCategory(const ItemBase& item, int64_t category, int64_t subcategory) const;
    bool isItemVisibleByName(ItemBase* item) const { return item && isItemVisible(*item); }
    void clearMoveToFrontItems();
    // Marks the listed items of the player's level to come first, when the constants ask it.
    void getMoveToFrontItems(const std::vector<ItemBase*>& listed);
    // The view class the table names for the item; empty when none applies.
    virtual String itemViewClassNameForItem(const ItemBase& item) const;
    // A dequeued view for the entry, or nil.
    virtual Ref<MarketItemViewBase> itemViewForItem(const Value& entry);

    // ---- subcategories and title ----
    virtual void setupCategories(int64_t category);
    void resetSubcategoryButtons();
    // A subcategory tab's pictures, the served ones and the all tab's own, for the normal
    // and the selected state; the current subcategory's tab selected.
    void showTabPictures(Q7Button& button, const String& normal, const String& selected) const;
    void showAllTabPictures(UIButton& all, const Ref<UIImage>& normal, const Ref<UIImage>& selected) const;
    virtual void categoryButtonPressed(Object* sender);
    void transitionToCategory(int64_t category, int64_t subcategory);
    virtual void setTitleImage(Q7ImageView* imageView, CategorySlot* slot);
    virtual void setTitleLabel(UILabel* label, Q7ImageView* imageView, CategorySlot* slot);

    // ---- leaving ----
    void goBack();
    void dismissed();
    void forceClose();
    void resetReturnPageAndAnimation();
    virtual void goToFPStore();
    virtual void goToCashStore();
    void hideBackButton();
    void showBackButton();
    void backPressed() override { dismissed(); }

    // ---- info message ----
    void showInfoMessage(const String& text, int32_t animateFrom, int32_t fadeOutIn);
    void showInfoMessage(const String& text, int32_t animateFrom);
    void hideInfoMessage();
    void hideInfoMessageInstantly();
    void fadeInfoMessage();
    void animateInfoMessageFromCenter();
    void animateInfoMessageFromRight();
    static double messageWidth();
    static double messageHeight();
    // The whole seconds before the fade for a player of that level.
    static int32_t infoMessageDelay(int32_t seconds, int64_t level);

    // ---- paging ----
    MarketGrid grid() const;
    int64_t maxVirtualPage() const { return maxVirtualPage_; }
    void setMaxVirtualPage(int64_t page) { maxVirtualPage_ = page; }
    // For the screens that lay out cards of their own, a page at a time: where the card of
    // the list position goes (pages side by side, rows of that width with the gap), and the
    // last page count cards reach.
    Point pagedOrigin(int32_t index, double viewWidth, double gap) const;
    void setMaxVirtualPageForCount(int32_t count) {
        const int32_t perPage = itemsPerPage();
        maxVirtualPage_ = perPage > 0 && count > 0 ? (count - 1) / perPage : 0;
    }
    float currentVirtualPage() const { return currentVirtualPage_; }
    float virtualPageForStartingX(double offset, double pageWidth) const;
    double startingXForVirtualPage(int64_t virtualPage, double pageWidth) const;
    int64_t virtualPageForStartingItemOffset(int64_t position) const;
    int64_t startingItemOffsetForVirtualPage(int64_t virtualPage) const;
    Ref<Array> itemsInVirtualPage(int32_t virtualPage) const;
    int32_t numberOfPages() const;
    int64_t currentPage() const { return currentPage_; }
    int32_t uniformSpacePerIndexForItemWidth(double viewWidth) const;
    Rect calcFrameForViewIndex(int64_t index, int64_t start, const Rect& frame) const;
    void loadScrollViewWithStartingItemOffset(int64_t start, int64_t count);
    void unloadScrollViewWithStartingItemOffset(int64_t start, int64_t count);
    void scrollToVirtualPage(int64_t virtualPage, bool animated);
    void updateScrollArrowsForVirtualPage(float virtualPage);
    void changePage(Object* sender);
    bool goToPageForItemId(int32_t itemId);
    void goToPageForItemRewardType(int32_t rewardType);
    void returnToPreviousItemSelected();
    UIScrollView* itemsScrollView() const { return itemScrollView_.get(); }
    MarketItemViewBase* itemViewAtIndex(int64_t index) const;
    void replaceItemViewAtIndex(int64_t index, const Ref<MarketItemViewBase>& view);
    void setupScaledSize(UIView& view);
    virtual void setupItemView(MarketItemViewBase& view, const Value& entry);
    virtual void refreshItemView(MarketItemViewBase& view) {}
    virtual void enableAllItemViews() {}
    // The idle views of the class; made empty on first use.
    std::vector<Ref<MarketItemViewBase>>& getCellArrayForKey(const ClassInfo& viewClass);
    Ref<MarketItemViewBase> dequeue(const ClassInfo& viewClass);
    void enqueue(const Ref<MarketItemViewBase>& view);
    void cacheCell(const ClassInfo& viewClass);
    void populateCellCache();
    void drainCellCache();
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override;

    // ---- buying ----
    void buyItem(int64_t itemId) { buyItem(itemId, 1); }
    void buyItem(int64_t itemId, int64_t count);
    void buyCash(int32_t favor);
    void buyCrate(int32_t itemId);
    void buyBundle(int32_t itemId);
    void receiveBuyItemResponse(const Ref<Dictionary>& result);
    void receiveBuyBundleItemResponse(const Ref<Dictionary>& result);
    virtual bool checkIfUserCanBuyItem(const ItemBase& item, int64_t count, bool showDialogIfNeeded) const;
    bool checkIfUserCanBuyItemByName(ItemBase* item, int32_t count, bool showDialogIfNeeded) const {
        return item && checkIfUserCanBuyItem(*item, count, showDialogIfNeeded);
    }
    // The price the buy check asks in the currency (0 coins, 1 premium) for one item.
    virtual int64_t buyCheckCost(const ItemBase& item, int32_t currency) const;
    void updateUserCurrencies(const ItemBase& item);
    // YES when the item was paid and stored.
    bool buyAndStoreItem(int32_t itemId);
    virtual void buyItemDirect(int32_t itemId);
    void itemSelected(int32_t itemId) { itemSelected(itemId, false); }
    virtual void itemSelected(int32_t itemId, bool fromCustomizeDialog);
    virtual void updateViewsForSelectedItemId(int32_t itemId);
    void fertilizerSelected(int64_t favorCost);
    bool fertilizeAll();
    void gatherAllAnimalsTrees();
    void gatherAllWateredBuildings();
    void timedGatherAllAnimalsTrees();
    void timedGatherAllWateredBuildings();
    void itemWasUnlocked(ItemBase* item) override;

protected:
    // The current category, subcategory and whole virtual page, for returnToPreviousItemSelected.
    void rememberSelection();
    void setCurrentVirtualPage(float page) { currentVirtualPage_ = page; }
    void setCurrentPage(int64_t page) { currentPage_ = page; }
    void setCurrentItemList(const Ref<Array>& list) { currentItemList_ = list; }
    // The three pages around the virtual page loaded, the rest returned to the cache.
    void applyPageWindow(int64_t virtualPage);
    std::vector<Q7Button*> subcategoryButtonList() const;

private:
    void placeTutorialArrow(int64_t position, int64_t first, float scale);
    void afterGather(int32_t answer, const char* sound, const char* done, const char* nothing);

    int64_t currentCategory_ = 0;
    int64_t currentSubcategory_ = -1;
    int64_t previousCategory_ = -1;
    int64_t previousSubcategory_ = -1;
    int64_t previousVirtualPage_ = -1;
    float currentVirtualPage_ = 0;
    int64_t maxVirtualPage_ = 0;
    int64_t currentPage_ = 0;
    int64_t numberOfSubcategoryButtons_ = 0;
    bool fromActionMenu_ = false;
    bool viewIsReady_ = false;
    // What the last refresh listed while the page stayed on screen.
    bool listShown_ = false;
    int64_t listedCategory_ = 0;
    int64_t listedSubcategory_ = 0;
    bool pageScrollAnimationEnabled_ = true;
    Ref<Array> currentItemList_ = Array::mutableArray();
    std::vector<Ref<MarketItemViewBase>> currentItemViewList_;
    std::map<const ClassInfo*, std::vector<Ref<MarketItemViewBase>>> cellCache_;
    std::vector<Ref<ItemBase>> moveToFrontItems_;
};
