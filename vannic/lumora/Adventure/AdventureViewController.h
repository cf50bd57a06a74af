#pragma once
// The adventure building's page: the crafting page whose recipes each send one of the
// player's creatures away for the recipe's time. The recipe's part marked "unconsumed" is
// that creature, asked for by type ("citizenType") or by species ("itemId"); the player
// chooses one per recipe in a panel slid in from the right before the recipe can start, and
// the start moves the creature into the building. Categories come from the server constant
// `adventureCategories`. Reached as "AdventureViewController". Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "vannic/lumora/Combat/CreatureSelectListView.h"
#include "vannic/lumora/Items/CraftViewController.h"

#define ADVENTURE_ITEM_VIEW_FIELDS(F)                       \
    F(Ref<UIButton>, selectDragonButton, setSelectDragonButton) \
    F(Ref<UIView>, dragonNameBanner, setDragonNameBanner)

// A requirement of an adventure; the creature part carries the button that opens the
// choice of the creature and, once one is chosen, its name on a banner.
class AdventureItemView : public CraftItemView {
    DECLARE_MODEL(AdventureItemView, CraftItemView, ADVENTURE_ITEM_VIEW_FIELDS)
public:
    AdventureItemView() = default;

    void setupWithCraftId(int32_t craftId, int32_t workshopId, const String& nameText) override;
    void setupWithUnconsumedPart(const Ref<Dictionary>& part, int32_t craftId, int32_t workshopId) override;
    void buyItem() override;
    // Opens the creature choice, or, with no creature that may go, a dialog naming the
    // creature to buy and leading to the market.
    void goToSelectDragon();
};

// One adventure: its start stays off until a creature is chosen for it.
class AdventureRowView : public CraftRowView {
    DECLARE_CLASS(AdventureRowView, CraftRowView)
public:
    AdventureRowView() = default;
    String nibName() const override { return "CraftRowView"; }

    CraftItemView* nextItemView(size_t index, double offset) override;
    void refresh() override;
    void onStart() override;
};

// The adventure list: one row per adventure, or one message row when there is none.
class AdventureListView : public CraftListView {
    DECLARE_CLASS(AdventureListView, CraftListView)
public:
    AdventureListView() = default;
    String nibName() const override { return "CraftListView"; }

protected:
    const ClassInfo& rowClass() const override { return AdventureRowView::staticClassInfo(); }
    String rowIdentifier() const override { return "AdventureRowView"; }
    String emptyMessageKey() const override { return "S_ADVENTURE_NO_ADVENTURES"; }
};

#define ADVENTURE_VIEW_CONTROLLER_FIELDS(F)                                        \
    F(Ref<UIView>, selectDragonViewOverlay, setSelectDragonViewOverlay)             \
    F(Ref<UIButton>, selectDragonViewOverlayButton, setSelectDragonViewOverlayButton) \
    F(Ref<UIView>, selectDragonViewContainer, setSelectDragonViewContainer)         \
    F(Ref<UIView>, selectDragonListViewXibContainer, setSelectDragonListViewXibContainer) \
    F(Ref<UIButton>, selectDragonButton, setSelectDragonButton)                     \
    F(Ref<UIView>, missingDragonViewContainer, setMissingDragonViewContainer)

class AdventureViewController : public CraftViewController, public CreatureSelectListViewDelegate {
    DECLARE_MODEL(AdventureViewController, CraftViewController, ADVENTURE_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "AdventureViewController";
    static constexpr double kPanelDuration = 0.5;

    AdventureViewController();

    CraftListView* getListView() const override { return adventureListView_.get(); }
    void loadCraftListView() override;
    Ref<Dictionary> getCategoryDictionary() const override;
    // "adventure_category_<category>_<subcategory>_button" of the entry's texts around "-".
    String subcategoryButtonBaseName(const String& entry) const override;
    String subcategoryButtonImagePath() const override { return "adventure_category_button.png"; }
    String subcategorySelectedButtonImagePath() const override { return "adventure_category_button_selected.png"; }
    void willJumpIntoPage() override;

    // The creatures that may go on the recipe's adventure; empty when it does not exist.
    std::vector<Ref<CreatureCitizen>> citizensAvailableForCraft(int32_t craftId) const;
    // What the recipe asks for: the type's creatures, or one stand-in per species part.
    std::vector<Ref<CreatureCitizen>> citizensNeededForCraft(int32_t craftId) const;
    // The citizen id chosen for the recipe, 0 for none.
    int32_t chosenCitizenForCraft(int32_t craftId) const;

    void startCraft(int32_t craftId) override;
    void showSelectDragonView();
    void selectCitizen();
    void dismissDragonSelectView();
    void showMissingDragonView();
    void dismissMissingDragonSelectView();
    void backPressed() override;

    void didSelectRow() override;
    void didDeselectRow() override;

    int32_t selectedCraftId() const { return selectedCraftId_; }
    void setSelectedCraftId(int32_t craftId) { selectedCraftId_ = craftId; }
    CreatureSelectListView* creatureSelectListView() const { return creatureSelectListView_.get(); }
    bool showingSelectDragonDialog() const { return showingSelectDragonDialog_; }
    bool showingMissingDragonDialog() const { return showingMissingDragonDialog_; }

private:
    void refreshCreatureSelectListView();
    // Dims the page and slides the panel in, its left edge at the centring's share of the
    // room left (1: flush right); the flag is set once it is in.
    void openPanel(UIView* panel, double centring, bool AdventureViewController::*shown);
    // Slides the panel out to the right and clears the page; the flag is cleared once it is out.
    void closePanel(UIView* panel, bool AdventureViewController::*shown);
    // Slides the panel to x over 0.5 s with the dimming layer going to alpha; done after.
    void movePanel(UIView* panel, double x, double alpha, std::function<void()> done);
    double viewWidth();

    Ref<Dictionary> craftIds_ = Dictionary::mutableDictionary();
    int32_t selectedCraftId_ = 0;
    std::vector<Ref<CreatureCitizen>> citizenArray_;
    Ref<AdventureListView> adventureListView_;
    Ref<CreatureSelectListView> creatureSelectListView_;
    bool showingSelectDragonDialog_ = false;
    bool showingMissingDragonDialog_ = false;
};
