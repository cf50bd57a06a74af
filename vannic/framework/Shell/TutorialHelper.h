#pragma once
// What every screen, the board and the input road say to the tutorial and ask of it. The
// game registers its tutorial with ClassFactory as "TutorialHelper"; callers fetch it again
// on each use, by name (performSelector with the selector text) or typed through service().
// Each operation answers here as it does when nobody is in the tutorial: reports change
// nothing, gates are open, and the game's tutorial overrides what it implements. Cells,
// views and quests travel as objects; board points as arrays [x, y, z] and screen points as
// [x, y]. Main thread only.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"

class TutorialHelper : public Object {
    DECLARE_CLASS(TutorialHelper, Object)
public:
    // The object registered as "TutorialHelper", or one that answers as outside the tutorial
    // when nothing or something of another kind is registered there. The registry is read
    // again whenever it changed since the last call.
    static Ref<TutorialHelper> service();

    // ---- the state ----
    virtual bool isUserInTutorial() { return false; }
    virtual bool readyToStart() const { return false; }
    virtual void resumeTutorialIfNeeded() {}
    virtual void updateTutorialUI() {}

    // ---- reports ----
    virtual void tappedOnAcceptButton() {}
    virtual void collectInterActiveReward() {}
    virtual void interactiveRewardsCollected() {}
    virtual void tappedOnItemId(int32_t itemId) { (void)itemId; }
    virtual void tappedOnCell(const Ref<Object>& cell) { (void)cell; }
    virtual void tapThatDidNotConfirm(const Value& gridPoint) { (void)gridPoint; }
    virtual void tappedOnEmptyLand(const Value& point) { (void)point; }
    virtual void tappedOnScreen() {}
    virtual void tappedOnTutorialQuest() {}
    virtual void questManagerOpened() {}
    virtual void questOpened(const Ref<Object>& quest) { (void)quest; }
    virtual void questViewed(const Ref<Object>& quest) { (void)quest; }
    virtual void marketOpenedFromPlow() {}
    virtual void marketClosedNoSelection() {}
    virtual void marketSelectedItem(int32_t itemId) { (void)itemId; }
    virtual void marketSelectedItem(int32_t itemId, const Ref<Object>& cachedCell) { (void)itemId, (void)cachedCell; }
    virtual void marketCategorySelected(int32_t categoryId) { (void)categoryId; }
    virtual void marketModeExited() {}
    virtual void leveledUpTo(int32_t level) { (void)level; }
    virtual void leveledUpViewed() {}
    virtual void farmVisited() {}
    virtual void userAvatarSet() {}
    virtual void avatarDoneConsumming() {}
    virtual void setUserNameAdvance() {}
    virtual void expand() {}
    virtual void harvestCell(const Ref<Object>& cell) { (void)cell; }
    virtual void harvestContract(int32_t itemId) { (void)itemId; }
    virtual void prepareCell(const Ref<Object>& cell) { (void)cell; }
    virtual void advancePreparationOnCell(const Ref<Object>& cell) { (void)cell; }
    virtual void performedPlowOnCell(const Ref<Object>& cell) { (void)cell; }
    virtual void performedOpenMarketOnCell(const Ref<Object>& cell) { (void)cell; }
    virtual void placedItem(int32_t itemId, const Ref<Object>& cell) { (void)itemId, (void)cell; }
    virtual void wrapperEnqueued(const Ref<Object>& wrapper) { (void)wrapper; }
    virtual void performedWater() {}
    virtual void messageDialogViewButtonClicked() {}
    // Sent by the board's craft enqueue; accepted without effect.
    virtual void startCraftCell(const Ref<Object>& cell) { (void)cell; }

    // ---- the game's reports ----
    virtual void tappedOnContextMenu() {}
    virtual void tappedOnNest() {}
    virtual void tappedOnGiantMountainDragonHabitat() {}
    virtual void tappedOnFarm() {}
    virtual void tappedOnQuest() {}
    virtual void tappedOnPlaceCitizen() {}
    virtual void speedUp() {}
    virtual void constructHabitat() {}
    virtual void farmReady() {}
    virtual void feedAnimal(const Ref<Object>& cell) { (void)cell; }
    virtual bool feedCitizen(int32_t experience) { (void)experience; return false; }
    virtual void collectBaby() {}
    virtual void unlockNest() {}
    virtual void tappedOnNurseryButton() {}
    virtual void levelDragon() {}
    virtual void craftSelectedId(int32_t craftId) { (void)craftId; }
    virtual void craftSelectedId(int32_t craftId, const Ref<Object>& cachedCell) { (void)craftId, (void)cachedCell; }
    virtual void craftClosedNoSelection() {}
    virtual void hatchClosedNoSelection() {}
    virtual void albumClosedNoSelection() {}
    virtual void displayedMenuItems() {}

    // ---- permissions ----
    virtual bool questButtonAllowed() { return true; }
    virtual bool isTutorialQuestMode() { return false; }
    virtual bool navigationAllowed() { return true; }
    virtual bool toolsAllowed() { return true; }
    virtual bool homeButtonAllowed() { return true; }
    virtual bool homeButtonArrowAllowed() { return false; }
    virtual bool cancelButtonAllowed() { return true; }
    virtual bool doneButtonAllowed() { return true; }
    virtual bool canExitEditMode() { return true; }
    virtual bool plantAllowed() { return true; }
    virtual bool cursorDragAllowed() { return true; }
    virtual bool canMinimizeMarket() { return true; }
    virtual bool expandAllowed() { return true; }
    virtual bool clickAllowedForScreenPoint(const Value& screenPoint) { (void)screenPoint; return true; }
    virtual bool canMoveItem() { return true; }
    virtual bool canMoveCamera() { return true; }
    virtual bool avatarsAllowed() { return true; }
    virtual bool itemModifyViewAllowed() { return false; }
    virtual bool marketAllowed() { return true; }
    virtual bool marketAllowedForCell(const Ref<Object>& cell) { (void)cell; return false; }
    virtual bool isMarketInSingleItemMode() { return false; }
    virtual bool shouldShowMarketOverlayForCategoryId(int32_t categoryId) { (void)categoryId; return false; }
    virtual bool onlyCategory() { return true; }
    virtual bool categoryAllowed(int32_t categoryOrItemId) { (void)categoryOrItemId; return true; }
    virtual bool harvestAllowedForCell(const Ref<Object>& cell) { (void)cell; return true; }
    virtual bool patchAllowed(const Ref<Object>& cell) { (void)cell; return true; }
    virtual bool prepareAllowedForCell(const Ref<Object>& cell) { (void)cell; return true; }
    virtual bool waterAllowedForCell(const Ref<Object>& cell) { (void)cell; return true; }
    virtual bool clickAllowedForPoint(const Value& gridPoint) { (void)gridPoint; return true; }
    virtual bool selectCellAllowed(const Ref<Object>& cell) { (void)cell; return true; }
    virtual bool shouldBeHighlighted(const Ref<Object>& cell) { (void)cell; return false; }
    virtual bool canShowContextMenu(const Ref<Object>& cell) { (void)cell; return true; }
    virtual bool canShowInfoMessage() { return true; }
    virtual bool canProduceItem(int32_t itemId) { (void)itemId; return true; }
    virtual bool keepSelectionAllowed() { return true; }
    virtual bool nurseryButtonAllowed() { return true; }
    virtual bool watchOnlyStep() { return false; }

    // ---- services ----
    virtual void flashArrow(const Ref<Object>& view, float repeatCount) { flashArrow(view, repeatCount, false); }
    virtual void flashArrow(const Ref<Object>& view, float repeatCount, bool hiddenAtEnd) { (void)view, (void)repeatCount, (void)hiddenAtEnd; }
    virtual void hideGuideOverlay() {}
    virtual void showGuideOverlay() {}
    virtual void gameViewControllerDidLoad() {}
    virtual bool hasItemCoordinates() { return false; }
    // [x, 0, z] in grid units; nil without a step.
    virtual Value itemCoordinates() { return Value(); }
    virtual String currentMarketLabel() { return String(""); }
    // [x, z] of the first arrow in server units; nil without one.
    virtual Value firstArrowPoint() { return Value(); }
    virtual bool advanceContainsAction(const String& action) { (void)action; return false; }
    virtual int32_t allowedItemId() { return 0; }
    virtual String convertTap() { return String(); }
    virtual void showTutorialIntro() {}
    virtual void complete() {}
    virtual void appCameBackToForeground() {}
    virtual void suggestedMode(int32_t mode) { (void)mode; }
    virtual Ref<Object> cachedCellForMarket() const { return {}; }
    virtual void setCachedCellForMarket(const Ref<Object>& cell) { (void)cell; }
};
