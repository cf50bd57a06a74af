#pragma once
// The crafting screen of a workshop cell: one row per recipe the workshop and every lower
// level of its upgrade chain can make, each row with one view per requirement (parts,
// coins, premium currency, food) showing what the player has, and the start of the craft
// on the workshop cell. Category buttons filter the recipes by their product's category
// and subcategory, read from the server constant `craftCategories` ("3-2": category 3,
// subcategory 2). Reached as "CraftViewController". Main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "vannic/lumora/Items/Craft.h"
#include "vannic/lumora/Market/MarketViewController.h"

class ItemBase;

namespace crafting {
// A `craftCategories` entry: the numbers before and after "-"; a missing or non-numeric
// part reads 0.
std::pair<int32_t, int32_t> categoryOfEntry(const String& entry);
// The recipes the workshop offers, in display order: those of the workshop and of every
// lower level of its upgrade chain, retained by their "activeQuests" and kept by the
// category and subcategory (0: any).
std::vector<Ref<Craft>> craftsForWorkshop(int32_t workshopId, int32_t category, int32_t subcategory);
}  // namespace crafting

#define CRAFT_ITEM_VIEW_FIELDS(F)                                     \
    F(Ref<UIView>, frontView, setFrontView)                           \
    F(Ref<UIView>, backView, setBackView)                             \
    F(Ref<UILabel>, nameLabel, setNameLabel)                          \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)              \
    F(Ref<UIView>, descriptionView, setDescriptionView)               \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)            \
    F(Ref<UILabel>, inventoryLabel, setInventoryLabel)                \
    F(Ref<UIView>, buyView, setBuyView)                               \
    F(Ref<UIButton>, buyButton, setBuyButton)                         \
    F(Ref<UILabel>, costLabel, setCostLabel)                          \
    F(Ref<UIButton>, buyFromMarketButton, setBuyFromMarketButton)     \
    F(Ref<UIImageView>, checkImageView, setCheckImageView)            \
    F(Ref<UIImageView>, completedImageView, setCompletedImageView)    \
    F(Ref<UIButton>, infoButton, setInfoButton)                       \
    F(Ref<UIButton>, askButton, setAskButton)                         \
    F(Ref<UIButton>, goToBackButton, setGoToBackButton)               \
    F(Ref<UIButton>, goToFrontButton, setGoToFrontButton)             \
    F(Ref<UILabel>, backInfoLabel, setBackInfoLabel)

// One requirement of a recipe: a part with the count stored against the count needed (and
// its premium price when short), a creature that must be owned, or an amount of coins,
// premium currency or food.
class CraftItemView : public XibView {
    DECLARE_MODEL(CraftItemView, XibView, CRAFT_ITEM_VIEW_FIELDS)
public:
    CraftItemView() = default;
    void init() override;

    void setupWithPart(const Ref<Dictionary>& part, int32_t craftId, int32_t workshopId);
    virtual void setupWithUnconsumedPart(const Ref<Dictionary>& part, int32_t craftId, int32_t workshopId);
    void setupWithCost(int64_t cost, int32_t craftId, int32_t workshopId);
    void setupWithFavorCost(int64_t cost, int32_t craftId, int32_t workshopId);
    void setupWithFoodCost(int64_t cost, int32_t craftId, int32_t workshopId);
    virtual void setupWithCraftId(int32_t craftId, int32_t workshopId, const String& nameText);

    virtual void buyItem();
    void requestItem();
    void goToBackView();
    void goToFrontView();
    bool hasItemsLeftToRequest() const;

    int32_t craftId() const { return craftId_; }
    int32_t itemId() const { return itemId_; }
    int32_t quantity() const { return quantity_; }
    bool isCoinValue() const { return isCoinValue_; }
    bool isGemValue() const { return isGemValue_; }
    bool isFood() const { return isFood_; }

private:
    void setupWithAmount(int64_t amount, int64_t held, const char* thumbnail);
    void showCompleted();
    int32_t craftId_ = 0;
    int32_t itemId_ = 0;
    int32_t quantity_ = 0;
    int32_t workshopId_ = 0;
    bool isCoinValue_ = false;
    bool isGemValue_ = false;
    bool isFood_ = false;
    Rect nameLabelFrameSize_;
};

#define CRAFT_ROW_VIEW_FIELDS(F)                                  \
    F(Ref<UILabel>, nameLabel, setNameLabel)                      \
    F(Ref<UILabel>, detailLabel, setDetailLabel)                  \
    F(Ref<UILabel>, durationLabel, setDurationLabel)              \
    F(Ref<Q7ImageView>, imageView, setImageView)                  \
    F(Ref<UIButton>, startButton, setStartButton)                 \
    F(Ref<UIView>, lockedOverlay, setLockedOverlay)               \
    F(Ref<UILabel>, lockedLabel, setLockedLabel)                  \
    F(Ref<UIImageView>, padlockImageView, setPadlockImageView)    \
    F(Ref<Array>, typeGemViews, setTypeGemViews)                  \
    F(Ref<UIButton>, askButton, setAskButton)                     \
    F(Ref<UIView>, limitedTimeBanner, setLimitedTimeBanner)       \
    F(Ref<UILabel>, limitedTimeLabel, setLimitedTimeLabel)        \
    F(Ref<UIView>, itemsView, setItemsView)

// One recipe: its name, detail, duration and picture, the locked overlay, the
// requirement views side by side and the start and ask buttons.
class CraftRowView : public XibView {
    DECLARE_MODEL(CraftRowView, XibView, CRAFT_ROW_VIEW_FIELDS)
public:
    CraftRowView() = default;
    void setWithCraft(Craft* craft, int32_t workshopId);
    virtual void refresh();
    virtual void onStart();
    void requestParts();
    // The requirement view at the index, reused or made, shown at the offset.
    virtual CraftItemView* nextItemView(size_t index, double offset);

    Craft* craft() const { return craft_.get(); }
    int32_t workshopId() const { return workshopId_; }
    bool hasUnconsumedPart() const { return hasUnconsumedPart_; }
    const std::vector<Ref<CraftItemView>>& craftItemViews() const { return craftItemViews_; }
    // The requirement views shown, left to right.
    std::vector<CraftItemView*> shownItemViews() const;

protected:
    // Shows the view at the offset, keeping its y and size.
    static void placeItemView(CraftItemView& view, double offset);
    // Adds a view made by a subclass at the end of the row.
    void addItemView(const Ref<CraftItemView>& view);

private:
    Ref<Craft> craft_;
    int32_t workshopId_ = 0;
    bool hasUnconsumedPart_ = false;
    std::vector<Ref<CraftItemView>> craftItemViews_;
};

#define CRAFT_LIST_VIEW_FIELDS(F) F(Ref<UITableView>, craftsListTable, setCraftsListTable)

// The recipe list: one row per recipe, or one message row when there is none.
class CraftListView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(CraftListView, XibView, CRAFT_LIST_VIEW_FIELDS)
public:
    CraftListView() = default;
    void init() override;

    int32_t workshopId() const { return workshopId_; }
    void setWorkshopId(int32_t id) { workshopId_ = id; }
    int32_t currentCategory() const { return currentCategory_; }
    void setCurrentCategory(int32_t category) { currentCategory_ = category; }
    int32_t currentSubCategory() const { return currentSubCategory_; }
    void setCurrentSubCategory(int32_t subcategory) { currentSubCategory_ = subcategory; }
    const std::vector<Ref<Craft>>& crafts() const { return crafts_; }

    void refresh();
    // Scrolls the (last) row of the recipe to the middle.
    void goToRowForCraftId(int32_t craftId);

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

protected:
    // The rows' class (a CraftRowView) and reuse identifier, and the message of an empty list.
    virtual const ClassInfo& rowClass() const;
    virtual String rowIdentifier() const { return "CraftRowView"; }
    virtual String emptyMessageKey() const { return "S_CRAFT_NO_SPELLS"; }

private:
    int32_t workshopId_ = 0;
    int32_t currentCategory_ = 0;
    int32_t currentSubCategory_ = 0;
    std::vector<Ref<Craft>> crafts_;
    double emptyRowHeight_ = 0;
    double craftRowHeight_ = 0;
};

#define CRAFT_VIEW_CONTROLLER_FIELDS(F)                       \
    F(Ref<UIView>, xibContainer, setXibContainer)             \
    F(Ref<UIButton>, categoryAllButton, setCategoryAllButton) \
    F(Ref<UIButton>, category1Button, setCategory1Button)     \
    F(Ref<UIButton>, category2Button, setCategory2Button)     \
    F(Ref<UIButton>, category3Button, setCategory3Button)     \
    F(Ref<UIButton>, category4Button, setCategory4Button)     \
    F(Ref<UIView>, seasonalOverlay, setSeasonalOverlay)

class CraftViewController : public MarketViewController {
    DECLARE_MODEL(CraftViewController, MarketViewController, CRAFT_VIEW_CONTROLLER_FIELDS)
public:
    CraftViewController();
    void viewDidLoad() override;

    int32_t cellItemId() const { return cellItemId_; }
    int32_t cellx() const { return cellx_; }
    int32_t cellz() const { return cellz_; }
    CraftListView* craftListView() const { return craftListView_.get(); }
    // The recipe list the page shows.
    virtual CraftListView* getListView() const { return craftListView_.get(); }
    // Makes the page's recipe list and puts it into the container.
    virtual void loadCraftListView();
    // The category entries of the tabs ("1": "3-2", ...).
    virtual Ref<Dictionary> getCategoryDictionary() const;
    virtual String subcategoryButtonImagePath() const { return "craft_category1_button.png"; }
    virtual String subcategorySelectedButtonImagePath() const { return "craft_category1_button_selected.png"; }

    void refreshForItemId(int32_t itemId, int32_t x, int32_t z);
    void refresh() override;
    void willJumpIntoPage() override;
    void categoryButtonPressed(Object* sender) override;
    // The subcategory tabs of the category entries, "1" up to their count.
    Ref<Dictionary> createSubcategories() const;
    // The tab picture's name without ".png" for a category entry ("3-2").
    virtual String subcategoryButtonBaseName(const String& entry) const;
    // The tabs fill the subcategory buttons in order (entries 1 to 10): each takes its
    // entry's id as tag and its pictures; buttons left over are hidden.
    void setupCategories();
    virtual void startCraft(int32_t craftId);
    void goToRowForCraftId(int32_t craftId);
    void upgrade();
    void goBack();
    void dismissedPage();
    // Closing the page without starting a recipe, which a tutorial step may wait for.
    void closedWithoutChoosing();
    void backPressed() override { closedWithoutChoosing(); }

protected:
    explicit CraftViewController(const String& nibName);
    // The list becomes the container's only subview, filling it.
    void putIntoContainer(CraftListView& list);

private:
    Ref<CraftListView> craftListView_;
    int32_t cellItemId_ = 0;
    int32_t cellx_ = 0;
    int32_t cellz_ = 0;
};
