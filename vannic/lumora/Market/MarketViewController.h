#pragma once
// The game's market: creatures listed by their types as well as by subcategory, items of
// another board left out, the game's tiles (creatures, limits, crates), the habitat-limit
// overlay, subcategory buttons laid out per category (eight for the creatures and the
// habitats, five for the rest, each titled by its subcategory), the player's coins and premium
// currency on buttons, and creatures bought straight into storage. Reached as
// "MarketViewController". Main thread only.

#include "vannic/framework/Market/MarketViewControllerBase.h"

#define MARKET_VIEW_CONTROLLER_FIELDS(F)                                            \
    F(Ref<UIView>, categoryTabView, setCategoryTabView)                             \
    F(Ref<UIView>, categoryEightTabView, setCategoryEightTabView)                   \
    F(Ref<Q7Button>, subcategoryEightAllButton, setSubcategoryEightAllButton)       \
    F(Ref<Q7Button>, subcategoryEight1Button, setSubcategoryEight1Button)           \
    F(Ref<Q7Button>, subcategoryEight2Button, setSubcategoryEight2Button)           \
    F(Ref<Q7Button>, subcategoryEight3Button, setSubcategoryEight3Button)           \
    F(Ref<Q7Button>, subcategoryEight4Button, setSubcategoryEight4Button)           \
    F(Ref<Q7Button>, subcategoryEight5Button, setSubcategoryEight5Button)           \
    F(Ref<Q7Button>, subcategoryEight6Button, setSubcategoryEight6Button)           \
    F(Ref<Q7Button>, subcategoryEight7Button, setSubcategoryEight7Button)           \
    F(Ref<Q7Button>, subcategoryEight8Button, setSubcategoryEight8Button)           \
    F(Ref<UIImageView>, maxHabitatsReachedOverlay, setMaxHabitatsReachedOverlay)    \
    F(Ref<UIView>, maxHabitatsReachedOverlayView, setMaxHabitatsReachedOverlayView) \
    F(Ref<UIButton>, coinsButton, setCoinsButton)                                   \
    F(Ref<UIButton>, favorButton, setFavorButton)                                   \
    F(Ref<UIImageView>, tutorialArrow2, setTutorialArrow2)

class MarketViewController : public MarketViewControllerBase {
    DECLARE_MODEL(MarketViewController, MarketViewControllerBase, MARKET_VIEW_CONTROLLER_FIELDS)
public:
    MarketViewController() = default;
    MarketViewController(const String& nibName, const Ref<Bundle>& bundle) : MarketViewControllerBase(nibName, bundle) {}

    double spacePerIndex() const override { return 3; }
    double leftMargin() const override { return 21; }
    void setToCropCategory() override;

    void refresh() override;
    void refreshForCategoryHelper(int32_t category, int32_t subcategory) override;
    // Category 1 also by the creature type its subcategory stands for.
    bool belongsToCategory(const ItemBase& item, int64_t category, int64_t subcategory) const override;
    // An expansion item only while the board is smaller than what it gives; never a
    // reward-type-2 item nor a loot item; of a group only its head; of a board version only
    // on that board.
    bool isItemVisible(const ItemBase& item) const override { return isListed(item); }
    static bool isListed(const ItemBase& item);
    String itemViewClassNameForItem(const ItemBase& item) const override;
    String getDefaultItemViewClass() const override { return "MarketItemView"; }
    void refreshItemView(MarketItemViewBase& view) override;
    void setupCategories(int64_t category) override;
    void categoryButtonPressed(Object* sender) override;
    int64_t buyCheckCost(const ItemBase& item, int32_t currency) const override;
    void buyItemDirect(int32_t itemId) override;
    void itemWasUnlocked(ItemBase* item) override;
    void refreshCashAndFpLabel() override;
    // The in-app store on its coin or premium tab, back to this market.
    void goToCashStore() override;
    void goToFPStore() override;

    // The habitat page while the board holds as many habitats as the level allows.
    bool maxHabitatsReached() const;
    void setOverlayImageForTutorial();
    // The scrolling bar when the file has one; else the eight-button bar for the creatures
    // and the habitats and the five-button bar for the rest, whose buttons setupCategories fills.
    void prepareTabsBasedOnCurrentCategory();
    void prepareTabsForSubcategories(const Dictionary& subcategories, int32_t buttonWidth);
    String subcategoryButtonImagePath() const { return "category_button.png"; }
    String subcategorySelectedButtonImagePath() const { return "category_button_selected.png"; }
};
