#pragma once
// What the board's scene objects ask of the main game screen: its mode and display state,
// whether a detail view is open, and which signs and particles it wants on the cells.
// The game installs its own object at start-up (SingletonSlot<GameScreenServices>::install);
// until the game screen exists the answers describe it in its plain state: display state
// 0 (not moving or placing), no detail view, no creature details shown, cell statuses and
// particles shown, no fight, no header target for reward billboards ((-1, -1): they are
// credited where they are), no floating reward label, and the game screen as the one showing.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"
#include "base/platform/ui/UIColor.h"

class ItemBase;

class GameScreenServices : public Object {
    DECLARE_CLASS(GameScreenServices, Object)
    DECLARE_SINGLETON(GameScreenServices)
public:
    GameScreenServices() = default;

    // 3 while items are moved or placed.
    virtual int32_t displayState() const { return 0; }
    // 11 moving an item, 24 selecting an expansion.
    virtual int32_t mode() const { return 0; }
    virtual bool isInMovingOrEditingMode() const { return false; }
    // While the player chooses an expansion to buy.
    virtual bool selectExpansionMode() const { return mode() == 24; }
    virtual bool isInDetailView() const { return false; }
    // The cell a detail view shows: its point (server units) and item id.
    virtual Vertex detailViewSelectedCellPoint() const { return {}; }
    virtual int32_t detailViewSelectedItemId() const { return 0; }
    // The citizen the creature details screen shows while it is the current screen; 0 when
    // it is not shown or shows none.
    virtual int32_t shownCitizenDetailsId() const { return 0; }
    virtual bool shouldShowCellStatus() const { return true; }
    virtual bool shouldShowCellParticle() const { return !isInMovingOrEditingMode(); }
    virtual bool shouldShowCellStatusParticle() const { return shouldShowCellParticle() && mode() != 24; }
    virtual bool isFightInProgress() const { return false; }
    virtual bool placingCitizen() const { return false; }
    // 1 an egg to a roost, 2 a creature to a habitat or storage, 3 to metamorphosis.
    virtual int32_t placeCitizenMode() const { return 0; }
    virtual bool placingWallItems() const { return false; }
    // Whether the promotion ad billboard stands over the board's near arrows.
    virtual bool promotionAdBillboardShown() const { return false; }
    // The screen point (in points) whose touch the input handling is processing now.
    virtual Point currentlyProcessingScreenTouchPoint() const { return {}; }
    virtual bool isOneTapPurchaseEnabled() const { return false; }
    // Whether the bouncing arrow at the light tree stays hidden; it does until the game
    // screen asks for it.
    virtual bool lightTreeArrowHidden() const { return true; }
    // Takes the guide's hint off the screen (the guided quest ended).
    virtual void hideHint() {}
    // A quest task type moved by an action (with its item, or nil): world events count it too.
    virtual void questTaskIncremented(int32_t taskType, const ItemBase* item, int64_t value) {}
    // The illustration of a quest that completes.
    virtual void tryToShowQuestIllustrationDialogViewWithQuest(const Ref<Object>& quest) {}
    // Whether the completion dialog of the quest may show now.
    virtual bool shouldShowQuestCompletionNotice(const Ref<Object>& quest) { return true; }
    // The player chooses where the citizen goes (mode as placeCitizenMode).
    virtual void enterPlaceCitizenMode(int32_t mode, int32_t citizenId, int32_t citizenItemId, const Ref<Object>& fromCell,
                                       const Ref<Object>& targetCell) {}
    // The egg being placed comes out of storage (placing it then unstores, not buys).
    virtual void setPlacingItemFromStorage(bool fromStorage) {}
    // Tells the player there is no roost with room.
    virtual void showNoRoostDialog() {}

    // ---- reward billboards: sizes and header places by reward type, screen points ----
    virtual Size rewardTargetSize(int32_t rewardType, int64_t value) const { return {-1, -1}; }
    virtual Point collectTargetPoint(int32_t rewardType) const { return {-1, -1}; }
    virtual Size collectTargetSize(int32_t rewardType) const { return {-1, -1}; }
    // The floating label of a reward summary: amount and icon string, pair after pair.
    virtual void showAnimatedLabelWithValuesAndIconPaths(const std::vector<std::pair<int64_t, String>>& valuesAndIcons,
                                                         const Point& screenPoint) {}
    // Whether the game screen is the root controller's current screen: a reward billboard
    // leaving on its own shows its summary only there.
    virtual bool isCurrentScreen() const { return true; }

    // ---- text summaries: one floating line per reward ----
    // The height of a floating text line, points; 0 while it cannot be measured.
    virtual double animatedTextLabelHeight() const { return 0; }
    // A reward's name and colour; for skills (2048) the value is the skill type.
    virtual String nameForRewardType(int64_t rewardType, int64_t value) const { return {}; }
    virtual Ref<UIColor> textColorForRewardType(int64_t rewardType, int64_t value) const { return {}; }
    virtual void showAnimatedLabelWithText(const String& text, const Ref<UIColor>& color, const Point& screenPoint) {}
    // The skill's own counter plays its gain.
    virtual void startRewardAnimation(int64_t skillType, int64_t points) {}
};
