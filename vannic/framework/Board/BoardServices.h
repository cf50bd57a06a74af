#pragma once
// What the board asks of the parts of the game above it: the game controller (the
// selection, the placement cursor, the confirm mark, craft-queue passes, expansion
// updates), quests, the game screen, sounds and the particles of a cell's drive star.
// The game installs its own object at start-up (SingletonSlot<BoardServices>::install);
// until a part exists its operations answer as a missing receiver would: nil, NO or 0,
// and nothing happens.

#include <cstdint>
#include <functional>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Array;
class CellBase;
class ItemBase;
class Dictionary;
class DriveModel;
class DriveStar;
class GameLoopTimerSelector;
class UserExpansion;
struct Line;

// One particle scheme to show on a drive star, with what the caller chose to give.
struct ParticleRequest {
    String scheme;
    bool atPosition = false;
    Vertex position;
    bool withLayer = false;
    int32_t layer = 0;
    bool withPriority = false;
    int32_t priority = 0;
};

class BoardServices : public Object {
    DECLARE_CLASS(BoardServices, Object)
    DECLARE_SINGLETON(BoardServices)
public:
    BoardServices() = default;

    // ---- game controller: the cells it points at (nil clears) ----
    virtual Ref<CellBase> selectedCell() const;
    virtual void setSelectedCell(const Ref<CellBase>& cell) {}
    virtual Ref<CellBase> cursorAttachedCell() const;
    virtual void setCursorAttachedCell(const Ref<CellBase>& cell) {}
    virtual Ref<CellBase> confirmAttachedCell() const;
    virtual void setConfirmAttachedCell(const Ref<CellBase>& cell) {}
    // Asks for a craft-queue pass over the shops of the current board.
    virtual void setUpdateCraftQueueNeeded(bool needed) {}
    // Told after the board's on-board expansions were refreshed.
    virtual void expansionUpdated() {}

    // ---- quests ----
    // The overall star rounded down, then each parameter's star.
    virtual void updateBoardRating(const Ref<Array>& stars) {}
    // Re-evaluates the tasks that depend on the player's expansions.
    virtual void updateHaveExpansion() {}
    // Whether the object of the game data's quests is a quest, and its values.
    virtual bool isQuest(const Object& quest) const { return false; }
    virtual int32_t questId(const Object& quest) const { return 0; }
    virtual int32_t rewardUnlockExpansionId(const Object& quest) const { return 0; }
    // The first parent id, else the first alternative parent id; 0 for none.
    virtual int32_t singleParentId(const Object& quest) const { return 0; }
    virtual bool isQuestCompleted(const Object& quest) const { return false; }
    // Whether the player is running the quest.
    virtual bool isCurrentQuest(int32_t questId) const { return false; }
    // What the player's board actions count towards.
    virtual void spendCashOnItem(int64_t cost, const ItemBase* item) {}
    virtual void gainItem(const ItemBase* item, int64_t quantity) {}
    virtual void placeItem(const ItemBase* item) {}
    virtual void upgradeItem(const ItemBase* item) {}
    virtual void moveItem(const ItemBase* item) {}
    virtual void startContract(const ItemBase* item) {}
    virtual void harvestContract(const ItemBase* item) {}
    virtual void storeItem(const ItemBase* item) {}
    virtual void loseItem(const ItemBase* item, int64_t quantity) {}
    virtual void updateCitizensAlreadyOnBoard() {}
    virtual void waterItem(const ItemBase* item, const Object* profile) {}
    virtual void haveOnBoardCompleteItem(const ItemBase* item) {}
    virtual void fertilizeItem(const ItemBase* item) {}
    virtual void expandBlock(int64_t expansionId) {}

    // Combat and tournaments: a fight ended, a fight was won, a tournament was finished.
    virtual void completeDragonCombat(int32_t itemId) {}
    virtual void winDragonCombat(int32_t itemId) {}
    virtual void completeDragonTournament(int32_t tournamentId) {}

    // ---- achievement statistics, kept with the player: a difference under a sub-key
    // (0 stands for none) or under the item's key ----
    virtual void updateUserStat(int64_t stat, int64_t diff, int64_t subKey) {}
    virtual void updateUserStat(int64_t stat, int64_t diff, const ItemBase* item) {}

    // ---- achievements: re-rank after a total moved (with reward and dialog) ----
    virtual void increaseRankIfNeeded(int32_t achievementType) {}
    virtual void increaseItemCountRankIfNeeded() {}
    // Reconciles the local ranks with the server's after an answer.
    virtual void checkAchievementsForServerUpdate() {}

    // ---- crafts, creatures and food: what quests count and screens show ----
    virtual void startCraft(int32_t craftId) {}
    virtual void harvestCraft(int32_t craftId) {}
    virtual void harvestCraft(int32_t craftId, int64_t value) {}
    virtual void addCraftSlot(int32_t itemId) {}
    virtual void donateFood(int64_t amount) {}
    // Told when a craft is queued at the cell; the tutorial has nothing to do then.
    virtual void craftStartedAtCell(const CellBase& cell) {}
    // A failure message over the game (the localised text).
    virtual void showFailureMessage(const String& text) {}
    // A sound effect by its own name.
    virtual void playSound(const String& name) {}
    virtual void crossBreed(const ItemBase* parent1, const ItemBase* parent2) {}
    virtual void startBreeding(const ItemBase* child) {}
    virtual void finishBreeding(const ItemBase* egg) {}
    virtual void feedAnimal(const ItemBase* item) {}
    virtual void consumeFoodForCitizenItem(int64_t food, const ItemBase* item) {}
    virtual void updateCitizenAtLevel(int32_t level, const ItemBase* item) {}
    virtual void clearFoliage(const ItemBase* item) {}
    virtual void repowerItem(const ItemBase* item) {}
    // The game controller rebuilds the context menu of the selection (nil: whatever is selected).
    virtual void refreshContextualMenu(const CellBase* cell) {}
    // The game screen selects the cell and moves the camera to it.
    virtual void selectCellAndFocus(const Ref<CellBase>& cell) {}
    // The player lacks food for a craft: the offer to grow some on a free farm, or to buy some.
    virtual void showFoodShortage(bool offerToGrowFood) {}
    // A craft's product was collected in that quantity.
    virtual void showCollectCraftDialog(const ItemBase* product, const CellBase& cell, int64_t quantity) {}
    // The storage of the product is full; the player may still collect, losing the excess.
    virtual void showStashFull(const ItemBase* product, const Ref<CellBase>& storageCell, std::function<void()> collectAnyway) {}

    // ---- tutorial: everything is allowed while no tutorial runs ----
    virtual bool prepareAllowedForCell(const CellBase& cell) const { return true; }
    virtual bool harvestAllowedForCell(const CellBase& cell) const { return true; }
    virtual void cellHarvested(const CellBase& cell) {}
    virtual void preparationAdvanced(const CellBase& cell) {}
    virtual void contractHarvested(int32_t contractId) {}
    virtual bool expandAllowed() const { return true; }

    // ---- game screen and sounds ----
    virtual void updateKarmaBar() {}
    virtual void refreshMarketTabView() {}
    virtual void updateMarketTabView() {}
    virtual void playSoundForAction(const String& action) {}
    virtual void showInfoMessage(const String& text) {}
    // A building was placed: unless the market tab is open the screen leaves its mode.
    virtual void buildingPlaced() {}
    // A constructable finished its preparation and now waits for its parts.
    virtual void showConstructableActionsIfNeeded(const CellBase& cell) {}
    // The modal processing indicator while the server works.
    virtual void setProcessing(bool processing) {}
    // Lets a dialog opened by the coming tap show at once.
    virtual void clearDialogHold() {}

    // ---- game screen: expansions ----
    virtual bool marketTabMode() const { return false; }
    virtual bool isInScreenShotMode() const { return false; }
    // NO while the player moves or edits items.
    virtual bool showExpansionArrows() const { return false; }
    // Buys the expansion with coins and shows what it gives.
    virtual void addExpansion(int64_t expansionId) {}
    // The quest page of the quest that unlocks an expansion.
    virtual void showBlockExpansionQuestView(const Object& quest) {}
    virtual bool shouldShowExpansionDialogView(int64_t expansionId) const { return true; }
    virtual bool shouldAddLandBlockExpansionWithNoDialog(int64_t expansionId) const { return false; }
    // The purchase dialogs: an expansion item (coins and premium ids), a block, a block
    // paid with permits, a block of land.
    virtual void showItemExpansionDialog(int32_t coinsItemId, int32_t premiumItemId) {}
    virtual void showBlockExpansionDialog(int64_t expansionId) {}
    virtual void showPermitExpansionDialog(int64_t expansionId) {}
    virtual void showLandExpansionDialog(int64_t expansionId) {}
    // The finish-early dialog of the expansion under way.
    virtual void showExpansionFinishDialog(int64_t expansionId) {}
    // The block being built asks the game screen for its finish-early dialog; without a
    // screen that dialog opens as for any expansion under way.
    virtual void showOnBoardBlockExpansionCompleteDialog(const Ref<UserExpansion>& expansion);

    // ---- the scene: the camera ray through a screen point (pixels) and the board point
    // (grid units, unrounded, at height 0) under a screen point (points); zero without a scene ----
    virtual Line rayThroughScreenPoint(const Point& pixels) const;
    virtual Vertex worldPointFromScreenPoint(const Point& points) const;
    // The current scene camera's type (2 draws by depth), kNoCamera without one.
    static constexpr int32_t kNoCamera = -1;
    virtual int32_t cameraType() const { return kNoCamera; }
    // The placement cursor's own drive star; nil while nothing draws it.
    virtual Ref<DriveStar> cursorDriveStar() const;

    // ---- particles on a drive star that draws board items; nil or NO for any other ----
    virtual Ref<Object> showEventParticle(DriveStar& star, const ParticleRequest& request) { return {}; }
    virtual Ref<Object> showStatusParticle(DriveStar& star, const String& scheme) { return {}; }
    virtual void removeStatusParticles(DriveStar& star) {}
    virtual bool isPlayingParticle(DriveStar& star, const String& scheme, float size) { return false; }

    // ---- walls and micro-tappables: what their drive stars and the scene answer; no hit
    // and no point while nothing draws them ----
    // The index of the wall's tile under the screen point, or -1.
    virtual int32_t wallIntersectionAtPoint(DriveModel& wall, const Point& screenPoint) { return -1; }
    // Where a board point (grid units) shows on the screen.
    virtual Point screenCoordinatesForVertex(const Vertex& point) { return {}; }
    virtual void addMicroTappableBillboard(DriveModel& tappable, int32_t rewardIndex, float x, float z) {}
    // Whether micro-tappables are shown and the point lies on this one.
    virtual bool microTappableTappedAtScreenPoint(DriveModel& tappable, const Point& screenPoint) { return false; }
    virtual bool microTappableBillboardAt(DriveModel& tappable, int32_t x, int32_t z) { return false; }
    // Where its drive star shows it (position plus offset), grid units.
    virtual Vertex microTappableDisplayPoint(DriveModel& tappable) { return {}; }
    // The game controller's random spawn point: x and z in grid units, or nil.
    virtual Ref<Array> microTappablePoint();

    // ---- game screen ----
    // The marker of the last wall stamped while placing wall items; all zero when none.
    virtual Vertex lastWallStamped() const { return {}; }
    // Floating labels from alternating values and icon image names at a board point.
    virtual void showAnimatedLabel(const Ref<Array>& valuesAndIconPaths, const Vertex& boardPoint) {}
    // A message dialog ("title", "headerImage", "description") as a modal overlay.
    virtual void showMessageOverlay(const Ref<Dictionary>& content) {}

    // ---- quests ----
    virtual void collectMicroTappable() {}

    // ---- game loop: timers of the board's scene objects (no game loop, no timer) ----
    virtual void addGameLoopTimer(const Ref<GameLoopTimerSelector>& timer, bool uniqueInstance) {}
    virtual void removeGameLoopTimer(const Ref<GameLoopTimerSelector>& timer) {}
};
