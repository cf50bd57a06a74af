#pragma once
// The game's tutorial: the reports only this game makes (nests, farms, the quest button, the
// context menus, crafting and hatching dialogs) and its own answers to the done button, the
// edit mode, harvesting, the info message and watch-only steps. It is the object registered
// as "TutorialHelper"; the game controller's one-second timer calls its "tick".
//
// The second board kind (board version 2) plays a second script, the game data's
// "vuriraTutorialData", whose place is the player's saved "stateOfVuriraTutorial"; any other
// version but 1 plays none. Each step also sets the game screen's HUD more strictly than the
// framework, limits selection and the context menu, and shows bouncing arrows, the game's
// guide and its camera moves.

#include <cstdint>

#include "vannic/framework/Tutorial/TutorialParseBase.h"

class TutorialParse : public TutorialParseBase {
    DECLARE_CLASS(TutorialParse, TutorialParseBase)
public:
    // The egg the second board's tutorial takes out of storage at a nest tap.
    static constexpr int32_t kTutorialEggItemId = 2007;

    TutorialParse() = default;
    // The shared tutorial, made as this class.
    static TutorialParse& instance();

    // ---- the script of the board's version ----
    bool isUserInTutorial() override;
    void resumeTutorialIfNeeded() override;
    void loadData() override;
    void advanceTutorial() override;
    // The saved state is the main script's; the second board's script keeps its own counter.
    void setTutorialState(int32_t state) override;
    // On a board of neither version no script plays, and none is ended there either.
    void updateTutorialUI() override;
    void parseCurrentState() override;
    void endTutorial() override;
    void loadVuriraData();
    bool didUserFinishVuriraTutorial();
    int32_t getCurrentVuriraTutorialState();
    bool usingFullScreenImageExplanationView() const { return usingFullScreenImageExplanationView_; }

    // ---- what the step shows ----
    void refreshViews() override;
    void showArrows() override;
    void setCamera() override;
    Ref<Object> makeGuideOverlay() override;

    // ---- reports ----
    void questOpened(const Ref<Object>& quest) override;
    void tappedOnContextMenu() override { actionPerformed("tapOnContextMenu"); }
    void tappedOnNest() override;
    void tappedOnGiantMountainDragonHabitat() override { actionPerformed("tapOnGMDHabitat"); }
    void tappedOnFarm() override { actionPerformed("tapOnFarm"); }
    void tappedOnQuest() override { actionPerformed("tapOnQuestButton"); }
    void tappedOnPlaceCitizen() override { actionPerformed("tapOnPlaceCitizen"); }
    void speedUp() override { actionPerformed("speedUp"); }
    void constructHabitat() override { actionPerformed("constructHabitat"); }
    void farmReady() override { actionPerformed("farmReady"); }
    void feedAnimal(const Ref<Object>& cell) override;
    bool feedCitizen(int32_t experience) override;
    void collectBaby() override { actionPerformed("collectBaby"); }
    void unlockNest() override { actionPerformed("unlockNest"); }
    void tappedOnNurseryButton() override { actionPerformed("tapOnNurseryButton"); }
    void levelDragon() override { actionPerformed("levelDragon"); }
    void craftSelectedId(int32_t craftId) override { actionPerformedWithData("selectFromCraftId", craftId, nullptr); }
    void craftSelectedId(int32_t craftId, const Ref<Object>&) override { craftSelectedId(craftId); }
    void craftClosedNoSelection() override;
    void hatchClosedNoSelection() override;
    void albumClosedNoSelection() override;
    void displayedMenuItems() override;

    // ---- answers ----
    bool doneButtonAllowed() override { return !isUserInTutorial() || allowedFlag("doneButton"); }
    bool canExitEditMode() override { return !isUserInTutorial() || doneButtonAllowed(); }
    bool harvestAllowedForCell(const Ref<Object>& cell) override;
    bool canShowInfoMessage() override { return !isUserInTutorial(); }
    bool watchOnlyStep() override { return allowedFlag("noTapsAllowed"); }
    bool selectCellAllowed(const Ref<Object>& cell) override;
    // The items (an array of item dictionaries) may show when one of them is allowed.
    bool canShowContextMenu(const Ref<Object>& items) override;
    bool keepSelectionAllowed() override;
    static bool keepSelectionAllowedHelper(const Array* names, const String& value);
    bool nurseryButtonAllowed() override { return !isUserInTutorial() || allowedFlag("nurseryButton"); }
    // Whether the context menu on screen shows one of the names.
    bool alreadyHasOneOf(const Array* names);
    bool canProduceItem(int32_t itemId) override;
    Value firstArrowPoint() override;
    bool advanceContainsAction(const String& action) override;
    int32_t allowedItemId() override;

private:
    // The action of the step's first advance entry; nil without one.
    String firstAdvanceAction() const;
    // The step's allowed "contextMenuItem"; nil when absent.
    Ref<Array> allowedContextMenuItems() const;
    static int32_t boardVersion();

    bool usingFullScreenImageExplanationView_ = false;
};
