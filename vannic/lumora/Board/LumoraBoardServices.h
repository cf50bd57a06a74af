#pragma once
// The game's answers to what the board asks of the game controller: the selected cell,
// the placement cursor and the confirm mark, the scene's ground points, craft-queue
// passes, expansion updates, the micro-tappables' spawn points; the game screen's purchase
// of an expansion with coins and its expansion questions; the board objects' game-loop timers and particles; the
// achievement statistics kept in the player's saved state; the micro-tappables' drive
// stars and the walls' tiles under a screen point; the expansion arrows, shown unless items
// are moved or edited; sounds, by name or by action, through the sound effects. The
// expansion dialogs open over the game, and each request is also kept, in order (the
// item-expansion dialog is not built yet and has only the record). Quests answer what expansions ask of them (the quest manager's graph and state); the
// rest of the game screen is not built yet and keeps the base's answers.

#include <vector>

#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"

class LumoraBoardServices : public BoardServices {
    DECLARE_CLASS(LumoraBoardServices, BoardServices)
public:
    LumoraBoardServices() = default;

    Ref<CellBase> selectedCell() const override;
    void setSelectedCell(const Ref<CellBase>& cell) override;
    Ref<CellBase> cursorAttachedCell() const override;
    void setCursorAttachedCell(const Ref<CellBase>& cell) override;
    Ref<CellBase> confirmAttachedCell() const override;
    void setConfirmAttachedCell(const Ref<CellBase>& cell) override;
    Line rayThroughScreenPoint(const Point& pixels) const override;
    Vertex worldPointFromScreenPoint(const Point& points) const override;
    int32_t cameraType() const override;
    Ref<DriveStar> cursorDriveStar() const override;
    Point screenCoordinatesForVertex(const Vertex& point) override;
    // Through the game screen's floating reward label, over the snapped board position.
    void showAnimatedLabel(const Ref<Array>& valuesAndIconPaths, const Vertex& boardPoint) override;
    void setUpdateCraftQueueNeeded(bool needed) override;
    void expansionUpdated() override;
    // The game screen opens the construction screen.
    void showConstructableActionsIfNeeded(const CellBase& cell) override;
    // The game screen's rows: its karma bar, market tab and last wall stamped.
    void updateKarmaBar() override;
    bool marketTabMode() const override;
    Vertex lastWallStamped() const override;
    // The storage-full dialog; its left-hand button collects anyway.
    void showStashFull(const ItemBase* product, const Ref<CellBase>& storageCell, std::function<void()> collectAnyway) override;
    void updateUserStat(int64_t stat, int64_t diff, int64_t subKey) override;
    void updateUserStat(int64_t stat, int64_t diff, const ItemBase* item) override;
    // Raises are paid and announced.
    void increaseRankIfNeeded(int32_t achievementType) override;
    void increaseItemCountRankIfNeeded() override;
    void checkAchievementsForServerUpdate() override;
    // The game screen buys an expansion, opens the quest page of a locked one and says
    // whether a block of land opens its dialog.
    void addExpansion(int64_t expansionId) override;
    void showBlockExpansionQuestView(const Object& quest) override;
    bool shouldShowExpansionDialogView(int64_t expansionId) const override;
    bool shouldAddLandBlockExpansionWithNoDialog(int64_t expansionId) const override;
    void playSound(const String& name) override;
    void playSoundForAction(const String& action) override;
    bool showExpansionArrows() const override;
    // A cell whose work bar came or went has a new menu, when it is the one selected.
    void refreshContextualMenu(const CellBase* cell) override;
    // The tutorial ("TutorialHelper") gates and hears the board's harvests, preparations and
    // expansions.
    bool prepareAllowedForCell(const CellBase& cell) const override;
    bool harvestAllowedForCell(const CellBase& cell) const override;
    void cellHarvested(const CellBase& cell) override;
    void preparationAdvanced(const CellBase& cell) override;
    void contractHarvested(int32_t contractId) override;
    bool expandAllowed() const override;

    bool isQuest(const Object& quest) const override;
    int32_t questId(const Object& quest) const override;
    int32_t rewardUnlockExpansionId(const Object& quest) const override;
    int32_t singleParentId(const Object& quest) const override;
    bool isQuestCompleted(const Object& quest) const override;
    bool isCurrentQuest(int32_t questId) const override;
    // What the player's board actions count towards: told to the quest manager.
    void updateBoardRating(const Ref<Array>& stars) override;
    void updateHaveExpansion() override;
    void spendCashOnItem(int64_t cost, const ItemBase* item) override;
    void gainItem(const ItemBase* item, int64_t quantity) override;
    void placeItem(const ItemBase* item) override;
    bool isInScreenShotMode() const override;
    void upgradeItem(const ItemBase* item) override;
    void moveItem(const ItemBase* item) override;
    void startContract(const ItemBase* item) override;
    void harvestContract(const ItemBase* item) override;
    void storeItem(const ItemBase* item) override;
    void loseItem(const ItemBase* item, int64_t quantity) override;
    void updateCitizensAlreadyOnBoard() override;
    void waterItem(const ItemBase* item, const Object* profile) override;
    void haveOnBoardCompleteItem(const ItemBase* item) override;
    void fertilizeItem(const ItemBase* item) override;
    void expandBlock(int64_t expansionId) override;
    void completeDragonCombat(int32_t itemId) override;
    void winDragonCombat(int32_t itemId) override;
    void completeDragonTournament(int32_t tournamentId) override;
    void startCraft(int32_t craftId) override;
    void harvestCraft(int32_t craftId) override;
    void harvestCraft(int32_t craftId, int64_t value) override;
    void addCraftSlot(int32_t itemId) override;
    void donateFood(int64_t amount) override;
    void crossBreed(const ItemBase* parent1, const ItemBase* parent2) override;
    void startBreeding(const ItemBase* child) override;
    void finishBreeding(const ItemBase* egg) override;
    void feedAnimal(const ItemBase* item) override;
    void consumeFoodForCitizenItem(int64_t food, const ItemBase* item) override;
    void updateCitizenAtLevel(int32_t level, const ItemBase* item) override;
    void clearFoliage(const ItemBase* item) override;
    void repowerItem(const ItemBase* item) override;
    void collectMicroTappable() override;

    // ---- the expansion dialogs: opened, and what was asked kept in order ----
    struct DialogRequest {
        String dialog;              // the dialog's class
        int64_t expansionId = 0;    // the coins item of an item expansion
        int64_t premiumItemId = 0;  // an item expansion's premium item
    };
    void showItemExpansionDialog(int32_t coinsItemId, int32_t premiumItemId) override;
    void showBlockExpansionDialog(int64_t expansionId) override;
    void showPermitExpansionDialog(int64_t expansionId) override;
    void showLandExpansionDialog(int64_t expansionId) override;
    // The finish-early dialog of the pending expansion.
    void showExpansionFinishDialog(int64_t expansionId) override;
    // The block being built: through the game screen.
    void showOnBoardBlockExpansionCompleteDialog(const Ref<UserExpansion>& expansion) override;
    // The last few dialogs asked for, oldest first: the record is bounded for a long session.
    static constexpr size_t kDialogRequestsKept = 8;
    const std::vector<DialogRequest>& dialogRequests() const { return dialogRequests_; }
    void clearDialogRequests() { dialogRequests_.clear(); }

    Ref<Array> microTappablePoint() override;
    void addMicroTappableBillboard(DriveModel& tappable, int32_t rewardIndex, float x, float z) override;
    bool microTappableTappedAtScreenPoint(DriveModel& tappable, const Point& screenPoint) override;
    bool microTappableBillboardAt(DriveModel& tappable, int32_t x, int32_t z) override;
    Vertex microTappableDisplayPoint(DriveModel& tappable) override;
    // The wall's drive star answers which of its tiles lies under the point.
    int32_t wallIntersectionAtPoint(DriveModel& wall, const Point& screenPoint) override;
    // The game loop's timers, and the particles of the board's drive stars and the land.
    void addGameLoopTimer(const Ref<GameLoopTimerSelector>& timer, bool uniqueInstance) override;
    void removeGameLoopTimer(const Ref<GameLoopTimerSelector>& timer) override;
    Ref<Object> showEventParticle(DriveStar& star, const ParticleRequest& request) override;
    Ref<Object> showStatusParticle(DriveStar& star, const String& scheme) override;
    void removeStatusParticles(DriveStar& star) override;
    bool isPlayingParticle(DriveStar& star, const String& scheme, float size) override;

private:
    void noteDialogRequest(DialogRequest request);
    std::vector<DialogRequest> dialogRequests_;
};
