#pragma once
// The tutorial's step machine. The server sends the script with the game data
// ("tutorialData", optionally cut into tutorials by "tutorialTOC"); the player's place in it
// is the record's "tutorialState": bits 0-7 the step within the flow in play, bits 8-31 the
// finished tutorials of the table (tutorial n at bit 8 + n), and any value at or above the
// constant "tutorialFinishState" means done for good. Screens report what the player did and
// ask what the current step allows (the TutorialHelper operations); a report that finishes
// the step's last open advance entry moves to the next step, and every move is saved at once
// through ClientApi, which comes back into updateTutorialUI before the save returns.
//
// Step arithmetic stays in bits 0-7: flows longer than 255 steps are refused, tutorials past
// the 24th are ignored and table ranges are clipped to the script. Wrong-typed step members
// read as absent. Each step also shows itself: the game screen's HUD, a glowing HUD element,
// arrows over board objects, the camera, the step's dialog and the guide's messages.
// Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Tutorial/TutorialArrowModel.h"
#include "vannic/framework/Tutorial/TutorialDialogView.h"

class TutorialParseBase : public TutorialHelper {
    DECLARE_CLASS(TutorialParseBase, TutorialHelper)
    DECLARE_SINGLETON(TutorialParseBase)
public:
    // The largest flow and the number of tutorials the saved state can hold: finished
    // tutorials are bits 8 and up of a signed 32-bit state, and bit 31 would make it negative.
    static constexpr int32_t kMaxFlowSteps = 255;
    static constexpr int32_t kMaxTutorials = 23;

    TutorialParseBase();
    ~TutorialParseBase() override;

    // ---- life cycle ----
    bool readyToStart() const override { return readyToStart_; }
    void resumeTutorialIfNeeded() override;
    // The main script's flow for the saved state; a game with more scripts picks its own.
    virtual void loadData();
    // The table entry's slice of the script; nil for a range that cannot be played.
    Ref<Array> tutorialFlowForRange(const Ref<Dictionary>& range, int32_t tutorialNumber);
    virtual bool triggerMatches(const String& trigger);
    bool isInTutorial(const String& trigger);
    bool isUserInTutorial() override;
    void updateTutorialUI() override;
    virtual void parseCurrentState();
    bool adjustTutorialSteps();
    virtual void setTutorialState(int32_t state);
    virtual void advanceTutorial();
    virtual void awardUserForFinishTutorial() {}
    virtual void suspendTutorial();
    virtual void endTutorial();
    bool hasCompletedAllTutorials(uint32_t finishedTutorials) const;
    void releaseTutorial();
    virtual void cleanupTutorialUI() {}
    virtual void processGameSpecificState() {}
    virtual void recordScreenshotWithState(int32_t fromState, int32_t toState) { (void)fromState, (void)toState; }
    virtual void tick();
    void refreshMessages();
    void fertilizeIfRequired();

    // ---- reported actions ----
    void actionPerformed(const String& action) { actionPerformed(action, nullptr); }
    void actionPerformed(const String& action, const Ref<CellBase>& cell) { actionPerformedWithData(action, -1, cell); }
    // "action:performedWithData:onCell:"
    virtual void actionPerformedWithData(const String& action, int32_t data, const Ref<CellBase>& cell);
    // The report, then the next step whatever it matched; nothing outside the tutorial.
    void actionPerformedThenAdvance(const String& action);
    // "action:allowedForCell:"
    bool actionAllowedForCell(const String& action, const CellBase* cell);

    // ---- the delegate of the step dialogs ----
    void dialogWasAccepted(const Ref<Object>& dialog);
    void dialogDidClose(const Ref<Object>& dialog);
    // After a "DialogDismissedNotification": a held step dialog that has closed is let go,
    // whoever its delegate.
    void heldDialogDismissed();

    // ---- what the step shows (HUD operations go by name to "GameViewController") ----
    virtual void refreshViews();
    void refreshHomeButton();
    void refreshQuestView();
    // The step's "overlay" glows: "population", "happiness" or "meter".
    void showOverlaysIfNeeded();
    // Opens the step's dialog once; a name off the table advances as a missing quest does.
    void showDialogIfNeeded();
    // Empty or "[]" removes the guide; a negative duration shows the full-screen guide.
    virtual void showMessage(const String& text);
    virtual void showArrows();
    void hideToolsArrow();
    // An arrow with "tools" shows the tools button's own arrow instead of a board arrow.
    bool checkToolsArrow(const Dictionary& arrow);
    virtual void setCamera() { setCamera(false); }
    void setCamera(bool force);
    // Focus at the camera's "speed" (1 when 0 or missing), then its "zoom" unless on a
    // tablet without force.
    void setCameraOnPoint(bool force, const Vertex& point, const Dictionary& camera);
    // Offered at most once per run of the program, never on a neighbour's board.
    void showVisitNeighborDialog();
    // The step's "messageDialogView": a success message dialog, whose button advances.
    void showSuccessMessage(const String& text);
    // The name dialog of a "setUserNameAction" step, with no delegate.
    void openSetUserNameDialog();
    const String& shownMessage() const { return shownMessage_; }
    const std::vector<Ref<TutorialArrowModel>>& arrowsInPlay() const { return arrowsInPlay_; }
    static bool visitNeighborOffered();
    static void setVisitNeighborOffered(bool offered);
    // The step dialogs by name: the framework's own views, and what later subsystems add.
    static void registerStepDialogClass(const ClassInfo& cls);
    static bool isStepDialogName(const String& name);

    // ---- reports ----
    void tappedOnAcceptButton() override { actionPerformed("tapOnAcceptButton"); }
    void collectInterActiveReward() override { actionPerformed("collectInteractiveReward"); }
    void interactiveRewardsCollected() override { actionPerformed("iarCollected"); }
    void tappedOnItemId(int32_t itemId) override { actionPerformedWithData("tapOnItemId", itemId, nullptr); }
    void tappedOnCell(const Ref<Object>& cell) override;
    void tapThatDidNotConfirm(const Value& gridPoint) override;
    void tappedOnEmptyLand(const Value&) override { actionPerformed("emptyClick"); }
    void tappedOnScreen() override { actionPerformed("tapOnScreen"); }
    void tappedOnTutorialQuest() override { actionPerformed("tapOnTutorialQuest"); }
    void questManagerOpened() override { actionPerformed("openQuestManager"); }
    void questOpened(const Ref<Object>&) override { actionPerformed("openQuest"); }
    void questViewed(const Ref<Object>&) override { actionPerformed("viewQuest"); }
    void marketOpenedFromPlow() override;
    void marketClosedNoSelection() override;
    void marketSelectedItem(int32_t itemId) override { marketSelectedItem(itemId, nullptr); }
    void marketSelectedItem(int32_t itemId, const Ref<Object>& cachedCell) override;
    void marketCategorySelected(int32_t categoryId) override { actionPerformedWithData("openMarketCategoryId", categoryId, nullptr); }
    void marketModeExited() override { actionPerformed("tapDone"); }
    void leveledUpTo(int32_t level) override { actionPerformedWithData("levelUpToLevel", level, nullptr); }
    void leveledUpViewed() override { actionPerformed("levelUpViewed"); }
    void farmVisited() override;
    void userAvatarSet() override { actionPerformed("chooseAvatar"); }
    void avatarDoneConsumming() override;
    void setUserNameAdvance() override { actionPerformed("setUserNameAction"); }
    void expand() override { actionPerformed("expandAdvance"); }
    void harvestCell(const Ref<Object>& cell) override;
    void harvestContract(int32_t itemId) override { actionPerformedWithData("harvestContract", itemId, nullptr); }
    void prepareCell(const Ref<Object>& cell) override;
    void advancePreparationOnCell(const Ref<Object>& cell) override;
    void performedPlowOnCell(const Ref<Object>& cell) override;
    void performedOpenMarketOnCell(const Ref<Object>& cell) override;
    void placedItem(int32_t itemId, const Ref<Object>& cell) override;
    void wrapperEnqueued(const Ref<Object>& wrapper) override;
    void messageDialogViewButtonClicked() override;

    // ---- permissions ----
    bool questButtonAllowed() override { return !isUserInTutorial() || allowedFlag("questButton"); }
    bool isTutorialQuestMode() override { return isUserInTutorial() && allowedFlag("tutorialQuest"); }
    bool navigationAllowed() override { return !isUserInTutorial() || allowedFlag("navigation"); }
    bool toolsAllowed() override { return !isUserInTutorial() || allowedFlag("tools"); }
    bool homeButtonAllowed() override { return !isUserInTutorial() || allowedFlag("homeButton"); }
    bool cancelButtonAllowed() override { return !isUserInTutorial() || allowedFlag("cancelButton"); }
    bool doneButtonAllowed() override;
    bool canExitEditMode() override { return !isUserInTutorial(); }
    bool plantAllowed() override { return !isUserInTutorial(); }
    bool cursorDragAllowed() override { return !isUserInTutorial(); }
    bool canMinimizeMarket() override { return !isUserInTutorial(); }
    bool expandAllowed() override { return !isUserInTutorial(); }
    bool clickAllowedForScreenPoint(const Value&) override { return !isUserInTutorial(); }
    bool canMoveItem() override { return !isUserInTutorial() || allowedFlag("moveAllowed"); }
    bool canMoveCamera() override { return !isUserInTutorial() || !allowedFlag("noCamera"); }
    bool avatarsAllowed() override { return !isUserInTutorial() || !allowedFlag("avatarsNotAllowed"); }
    bool itemModifyViewAllowed() override;
    bool marketAllowed() override;
    bool isMarketInSingleItemMode() override;
    bool shouldShowMarketOverlayForCategoryId(int32_t) override { return isUserInTutorial() && isMarketInSingleItemMode(); }
    bool onlyCategory() override;
    bool categoryAllowed(int32_t categoryOrItemId) override;
    bool harvestAllowedForCell(const Ref<Object>& cell) override;
    bool patchAllowed(const Ref<Object>& cell) override;
    bool prepareAllowedForCell(const Ref<Object>& cell) override;
    bool waterAllowedForCell(const Ref<Object>& cell) override;
    bool clickAllowedForPoint(const Value& gridPoint) override;
    bool shouldBeHighlighted(const Ref<Object>& cell) override;
    bool watchOnlyStep() override;

    // ---- services ----
    void flashArrow(const Ref<Object>& view, float repeatCount, bool hiddenAtEnd) override;
    void hideGuideOverlay() override;
    void showGuideOverlay() override;
    void gameViewControllerDidLoad() override;
    bool hasItemCoordinates() override;
    Value itemCoordinates() override;
    String convertTap() override;
    void showTutorialIntro() override;
    Ref<Object> cachedCellForMarket() const override;
    void setCachedCellForMarket(const Ref<Object>& cell) override;

    // ---- state, for the game's class and for inspection ----
    int32_t currentState() const { return currentState_; }
    int32_t lastState() const { return lastState_; }
    int32_t ticks() const { return ticks_; }
    int32_t duration() const { return duration_; }
    bool suspended() const { return suspended_; }
    bool dialogShowing() const { return dialogShowing_; }
    int32_t offsetFromTOC() const { return offsetFromTOC_; }
    int32_t currentlyActiveTutorial() const { return currentlyActiveTutorial_; }
    const Ref<Array>& tutorialFlow() const { return tutorialFlow_; }
    const Ref<Array>& advance() const { return advance_; }
    const Ref<Dictionary>& allowed() const { return allowed_; }
    const Ref<Array>& arrows() const { return arrows_; }
    const Ref<CellBase>& lastCellSelected() const { return lastCellSelected_; }
    const std::map<int32_t, String>& messages() const { return messages_; }
    const Ref<TutorialDialogView>& tutorialDialogView() const { return tutorialDialogView_; }
    void setTutorialDialogView(const Ref<TutorialDialogView>& dialog);
    const Ref<Object>& questIllustrationDialogView() const { return questIllustrationDialogView_; }
    void setQuestIllustrationDialogView(const Ref<Object>& dialog);
    const Ref<Object>& guideOverlayView() const { return guideOverlayView_; }
    void setGuideOverlayView(const Ref<Object>& overlay) { guideOverlayView_ = overlay; }

    // The player record's saved state (0 without a record).
    static int32_t savedState();
    static int32_t tutorialFinishState();

protected:
    // For the game's own scripts.
    void setTutorialFlow(const Ref<Array>& flow) { tutorialFlow_ = flow; }
    void setCurrentState(int32_t state) { currentState_ = state; }
    void setLastState(int32_t state) { lastState_ = state; }
    bool inTutorialFlag() const { return isInTutorial_; }
    void setInTutorialFlag(bool inTutorial) { isInTutorial_ = inTutorial; }
    // The current step; nil when none is in play.
    Ref<Dictionary> currentStep() const;
    size_t flowLength() const;
    // The step's "allowed" read as a flag at the key (NO when missing).
    bool allowedFlag(const char* key) const;
    // The step's "market" read as a dictionary: the text "full" gives an empty one.
    Ref<Dictionary> marketDictionary() const;
    // The controller's selected cell.
    static Ref<CellBase> selectedCell();
    // Sends a selector to the game screen, reached by name, once it exists.
    static Value tellGameScreen(std::string_view selector, std::initializer_list<Value> args = {});
    // One of the game screen's views by its outlet name, shown or hidden.
    static void setGameScreenViewHidden(std::string_view outlet, bool hidden);
    const Ref<Array>& highlights() const { return highlights_; }
    const String& overlay() const { return overlay_; }
    const String& dialog() const { return dialog_; }
    const Ref<Dictionary>& dialogDict() const { return dialogDict_; }
    void setArrowsInPlay(std::vector<Ref<TutorialArrowModel>> arrows) { arrowsInPlay_ = std::move(arrows); }
    // The guide's picture name: the constants' "tutorialGuide".
    static String tutorialGuide();
    // The player the tutorial offers to visit.
    static String tutorialProfileId();
    // The guide overlay made for a step's first message.
    virtual Ref<Object> makeGuideOverlay();
    // Shows the step dialog, with the tutorial as delegate only when no entries finish the step.
    void presentStepDialog(const Ref<XibDialogView>& dialog);

private:
    struct TocEntry {
        String trigger;
        Ref<Dictionary> range;  // nil when the value is not a dictionary
    };
    std::vector<TocEntry> tocEntries() const;
    void buildMessages(const Value& message);
    // The saved state one step on.
    static int32_t nextStepState(int32_t saved);
    int32_t chooseAdvanceEntry(const Array& entries, const String& action, int32_t data) const;

    bool isInTutorial_ = true;
    bool suspended_ = false;
    bool readyToStart_ = false;
    bool dialogShowing_ = false;
    bool changeUserNameDialogViewOpened_ = false;
    bool adjustStateOnLogin_ = true;
    bool ending_ = false;
    int32_t currentState_ = 0;
    int32_t lastState_ = 0;
    int32_t duration_ = 0;
    int32_t ticks_ = 0;
    int32_t offsetFromTOC_ = 0;
    int32_t currentlyActiveTutorial_ = -1;
    Ref<Array> tutorialFlow_;
    Ref<Array> advance_;
    Ref<Dictionary> allowed_;
    Ref<Array> arrows_;
    Ref<Array> highlights_;
    std::map<int32_t, String> messages_;
    String overlay_;
    String dialog_;
    Ref<Dictionary> dialogDict_;
    Ref<CellBase> lastCellSelected_;
    Ref<CellBase> cachedCellForMarket_;
    Ref<TutorialDialogView> tutorialDialogView_;
    Ref<Object> questIllustrationDialogView_;
    Ref<Object> guideOverlayView_;

    std::vector<Ref<TutorialArrowModel>> arrowsInPlay_;
    ObserverToken heldDialogClosed_;
    WeakRef<TutorialDialogView> fullScreenGuide_;
    String shownMessage_;
};
