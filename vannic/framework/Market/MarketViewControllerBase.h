#pragma once
// The paged market screen: the visible items of the current category and subcategory,
// in display order, laid out page by page in the item scroll view (rows per page by items
// per row), each by an item view taken from the screen's cache. Picking an item of a
// colour group opens the colour dialog; any other pick is checked against the player's
// balance and handed to the game screen for placing. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/Market/ItemUnlockedProtocol.h"
#include "vannic/framework/Market/MarketItemViewBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

class ItemBase;

#define MARKET_VIEW_CONTROLLER_BASE_FIELDS(F)                                   \
    F(Ref<UIScrollView>, itemScrollView, setItemScrollView)                     \
    F(Ref<UIView>, categoryFlexibleTabView, setCategoryFlexibleTabView)         \
    F(Ref<UIButton>, subcategoryFlexibleAllButton, setSubcategoryFlexibleAllButton) \
    F(Ref<Array>, subcategoryButtons, setSubcategoryButtons)                    \
    F(Ref<UILabel>, favorLabel, setFavorLabel)                                  \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)

class MarketViewControllerBase : public VannicViewController, public ItemUnlockedProtocol {
    DECLARE_MODEL(MarketViewControllerBase, VannicViewController, MARKET_VIEW_CONTROLLER_BASE_FIELDS)
public:
    MarketViewControllerBase();
    MarketViewControllerBase(const String& nibName, const Ref<Bundle>& bundle);
    bool isFullScreen() const override { return true; }

    int32_t currentCategory() const { return currentCategory_; }
    void setCurrentCategory(int32_t category) { currentCategory_ = category; }
    int32_t currentSubcategory() const { return currentSubcategory_; }
    void setCurrentSubcategory(int32_t subcategory) { currentSubcategory_ = subcategory; }
    const Ref<Array>& currentItems() const { return currentItems_; }

    // ---- layout ----
    virtual int32_t rowsPerPage() const { return 2; }
    virtual int32_t itemsPerRow() const { return 3; }
    // The gap between two item views of a row.
    virtual double spacePerIndex() const { return 0; }
    virtual double leftMargin() const { return 0; }
    int32_t itemsPerPage() const { return rowsPerPage() * itemsPerRow(); }
    // Where the view of the list position goes in the item scroll view: pages side by side,
    // rows of views of that width with the gap between them.
    Point pagedOrigin(int32_t index, double viewWidth, double gap) const;
    int32_t maxVirtualPage() const { return maxVirtualPage_; }
    void setMaxVirtualPage(int32_t page) { maxVirtualPage_ = page; }
    // The last page that count items, a page's worth at a time, reach.
    void setMaxVirtualPageForCount(int32_t count) {
        const int32_t perPage = itemsPerPage();
        maxVirtualPage_ = perPage > 0 && count > 0 ? (count - 1) / perPage : 0;
    }

    // ---- the list ----
    void refresh() override;
    // The visible items of the category and subcategory (0: any), by display order, laid out.
    virtual void refreshForCategoryHelper(int32_t category, int32_t subcategory);
    virtual bool isItemVisible(const ItemBase& item) const { return true; }
    // The same asked by name ("isItemVisible:"); NO for nil.
    bool isItemVisibleByName(ItemBase* item) const { return item && isItemVisible(*item); }
    virtual bool isSubcategoryVisible(int32_t category, int32_t subcategory) const { return true; }
    // The class of view an item is shown by.
    virtual const ClassInfo& itemViewClass() const;
    // A view of the class not in use on the page, from the cache or new.
    Ref<MarketItemViewBase> dequeue(const ClassInfo& viewClass);
    // The views the page shows, in list order.
    const std::vector<Ref<MarketItemViewBase>>& shownItemViews() const { return shown_; }

    // ---- categories ----
    // The tag of the button is the category.
    virtual void categoryButtonPressed(Object* sender);

    // ---- the selection before ----
    // The page the item scroll view shows, in pages (a fraction while between two).
    double currentVirtualPage() const;
    // The category, subcategory and page of the last pick; -1 before any.
    int64_t previousCategory() const { return previousCategory_; }
    int64_t previousSubcategory() const { return previousSubcategory_; }
    int64_t previousVirtualPage() const { return previousVirtualPage_; }
    // Back to the list and page of the last pick; nothing before any.
    void returnToPreviousItemSelected();

    // ---- picking ----
    void itemSelected(int32_t itemId) { itemSelected(itemId, false); }
    virtual void itemSelected(int32_t itemId, bool fromCustomizeDialog);
    // Whether the balance covers count of the item; shows the shortage dialog when asked.
    bool checkIfUserCanBuyItem(const ItemBase& item, int64_t count, bool showDialogIfNeeded) const;

    void itemWasUnlocked(ItemBase* item) override;
    void updateFavorLabel();
    void willJumpIntoPage() override;
    void dismissed();
    void backPressed() override { dismissed(); }

protected:
    // The picked item after the checks: placed by the game screen.
    virtual void purchaseItem(const ItemBase& item);
    void layOutItemViews();
    // The current category, subcategory and whole page, for returnToPreviousItemSelected.
    void rememberSelection();

private:
    int32_t currentCategory_ = 0;
    int32_t currentSubcategory_ = 0;
    int32_t maxVirtualPage_ = 0;
    int64_t previousCategory_ = -1;
    int64_t previousSubcategory_ = -1;
    int64_t previousVirtualPage_ = -1;
    Ref<Array> currentItems_ = Array::mutableArray();
    std::map<const ClassInfo*, std::vector<Ref<MarketItemViewBase>>> cache_;
    std::vector<Ref<MarketItemViewBase>> shown_;
};
