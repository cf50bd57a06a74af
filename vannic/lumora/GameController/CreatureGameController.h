#pragma once
// The creature genre's game controller: which cells may be selected on whose board, what
// the tutorial hears about taps, when the camera moves to a selected cell, the creature
// sounds of taps, the context menu for the selected cell's kind and state, two more
// game-loop timers, the cells a visitor may water, and the genre's board switches. The game screen ("GameViewController") and the tutorial ("TutorialHelper")
// are asked by name: a missing one answers NO and nil. Main thread only.

#include <cstdint>
#include <string_view>

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"

class CreatureCell;
class Dictionary;

class CreatureGameController : public GameControllerBase {
    DECLARE_CLASS(CreatureGameController, GameControllerBase)
public:
    CreatureGameController() = default;

    void init() override;
    // Zooms the scene to 0.9 at the screen's corner.
    void resumeCameraZoom();

    // ---- selection and camera ----
    // On a neighbour's board only habitats are selected; a ready cell is acted on, not
    // selected; the tutorial may refuse the cell.
    void setSelectedCell(const Ref<CellBase>& cell) override;
    // Stores the cell without any rule; both cells' views refresh their highlight.
    void setSelectedCellRaw(const Ref<CellBase>& cell);
    void setSelectedCellWithCameraFocus(const Ref<CellBase>& cell);
    bool shouldFocusCameraOnCell(const Ref<CellBase>& cell);
    // The genre's camera speed (more while in the tutorial) times the given factor.
    using GameControllerBase::focusCameraOnPoint;
    void focusCameraOnPoint(const Vertex& point, float translateSpeedMultiplier) override;
    virtual bool shouldHideItemViewsForSelectedCell() { return true; }
    // Cells the game handles itself when tapped; a mine opens its screen.
    virtual bool handleSpecialSelectedCell(const Ref<CellBase>& cell);
    void highLightCell(const Ref<CellBase>& cell) override;
    void highLightItem(int64_t itemId) { GameControllerBase::highLightItem(itemId, false); }
    void highLightUpgradedItem(int64_t itemId) { GameControllerBase::highLightUpgradedItem(itemId, false); }
    using GameControllerBase::highLightUpgradedItem;
    // A tapped creature's sound, at most once in 2 s per item.
    void playTapSoundIfNeeded(const Ref<CellBase>& cell) override;
    // Forgets when each creature sound last played (a new process).
    static void resetTapSoundTimes();

    int32_t selectedCitizenId() const { return selectedCitizenId_; }
    void setSelectedCitizenId(int32_t id) { selectedCitizenId_ = id; }
    int32_t selectedCitizenItemId() const { return selectedCitizenItemId_; }
    void setSelectedCitizenItemId(int32_t id) { selectedCitizenItemId_ = id; }
    int32_t adShowingCitizenId() const { return adShowingCitizenId_; }
    void setAdShowingCitizenId(int32_t id) { adShowingCitizenId_ = id; }
    const Ref<Array>& createdCameraAvatars() const { return createdCameraAvatars_; }
    void setCreatedCameraAvatars(const Ref<Array>& avatars) { createdCameraAvatars_ = avatars; }
    const Ref<CellBase>& previousSelectedCell() const { return previousSelectedCell_; }
    void setPreviousSelectedCell(const Ref<CellBase>& cell) { previousSelectedCell_ = cell; }
    const Ref<Array>& waterableCells() const { return waterableCells_; }
    void setWaterableCells(const Ref<Array>& cells) { waterableCells_ = cells; }

    // ---- context menus ----
    // Rebuilds the menu for the selected cell; NO when menus may not change now.
    bool refreshContextualMenu();
    // Only for the selected cell.
    bool refreshContextualMenu(const Ref<CellBase>& cell);
    bool canRefreshContextualMenu();
    // Kinds the game builds itself.
    virtual bool handleSpecialContextualMenuRefresh(const Ref<CellBase>& cell) { return false; }
    bool canRenderMainMenu();
    void refreshMainContextMenu(bool force) { refreshMainContextMenu(gameScreen(), force); }
    void refreshMainContextMenuCore() { refreshMainContextMenuCore(gameScreen()); }
    void showMainContextMenu() override;
    void showEmptyContextMenu();
    void hideContextualMenuItem(const Ref<CellBase>& cell, const String& itemId);
    bool shouldHideAlbum();
    bool canUpgradeCell(const CellBase& cell);
    void addUpgradeMenu(Array& items, const CellBase& cell);
    void addFertilizeMenu(Array& items, const CellBase& cell);

    // ---- game loop, boards and visits ----
    void setupGameLoopTimer() override;
    void addBoardToWorld(const Ref<BoardBase>& board) override;
    void removeBoardFromWorld(const Ref<BoardBase>& board) override;
    using GameControllerBase::switchToNewBoard;
    void switchToNewBoard(const Ref<BoardBase>& board, bool saveCamera) override;
    void postUpdateGameData(const Ref<Dictionary>& gameData) override;
    // Stage-event rewards, collection summons and reminders, and the new sale dialog.
    Ref<Object> viewForMandatoryNotice(const Ref<Object>& notice) override;
    // The world takes the board's allowed area; unless kept, the camera goes to the
    // server's default place.
    void updateFarmSizeWithSaveCamera(bool saveCamera) override;
    // Granted as the framework grants it; greeted only for something earned, whatever the
    // answer forces.
    void applyNeighborVisitBonus(const Ref<Dictionary>& bonus) override;
    // Then the album button turns ready once the album quest's collection task is done.
    void processLoginResponse(const Ref<Dictionary>& result) override;
    // Then the motion compositions the server names, each with its texture atlas.
    void preloadBoard(const BoardBase& board) override;
    // The game screen's light-tree arrow goes with the expansion's highlight.
    void showHighLightExpansion(int64_t expansionId) override;
    void hideExpansionHighLight() override;

protected:
    // The game screen and the tutorial service, asked by name.
    static Ref<Object> gameScreen();
    static bool gameScreenAnswers(const char* selector) { return screenAnswers(gameScreen().get(), selector); }
    // A flag of the screen given, for questions that ask it several.
    static bool screenAnswers(Object* screen, std::string_view selector);
    static int32_t gameScreenMode();
    static bool isUserInTutorial();
    Ref<Dictionary> cellParams(bool withBoardManager) const;
    void showKindMenu(const String& name, const Ref<Dictionary>& params, const Ref<Array>& items);

private:
    void refreshMainContextMenu(const Ref<Object>& screen, bool force);
    void refreshMainContextMenuCore(const Ref<Object>& screen);
    void tellTutorialAboutTap(const Ref<CellBase>& cell);
    bool selectionBlockedFor(const Ref<CellBase>& cell);
    void hideItemViews();
    // The combat screen, when up, fights on with the board's creatures.
    void continueCombatOn(const BoardBase& board);

    void refreshEditContextualMenu();
    void refreshRepoweringContextualMenu(CreatureCell& cell);
    void refreshGemTreeContextualMenu(CreatureCell& cell);
    void refreshFactoryContextualMenu(CreatureCell& cell);
    void refreshHabitatContextualMenu(CreatureCell& cell);
    void refreshBreedingCaveContextualMenu(CreatureCell& cell);
    void refreshRoostContextualMenu(CreatureCell& cell);
    void refreshMetamorphosisCaveContextualMenu(CreatureCell& cell);
    // An empty hospital offers its page of tired creatures.
    void refreshHospitalContextualMenu(CreatureCell& cell);
    void refreshFoliageContextualMenu(CreatureCell& cell);
    void refreshDecorationContextualMenu(CreatureCell& cell);
    void refreshGiftTreeContextualMenu(CreatureCell& cell);
    void refreshCraftingContextualMenu(CreatureCell& cell, bool adventure);
    void refreshTradingContextualMenu(CreatureCell& cell);
    void refreshStorageCaveContextualMenu(CreatureCell& cell);
    void refreshArenaContextualMenu();
    void showSiloView(CreatureCell& cell);
    void markHabitatCitizens(const Ref<Array>& citizenIds);

    int32_t selectedCitizenId_ = 0;
    int32_t selectedCitizenItemId_ = 0;
    int32_t adShowingCitizenId_ = -1;
    Ref<Array> createdCameraAvatars_;
    Ref<CellBase> previousSelectedCell_;
    Ref<Array> waterableCells_;
};
