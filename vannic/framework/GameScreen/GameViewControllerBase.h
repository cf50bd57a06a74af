#pragma once
// The main game screen: the page over the drawn board while the player plays. It holds the
// game mode by which the board input reads a tap, the display state that says which group
// of HUD views frames the board, the menus and glows, the timed refresh of the overlays on a
// selected cell and the debug frame-rate and build labels. Its views come from the page's
// layout file; a missing view is skipped by every operation that touches it. The genre and
// the game derive from it, and every operation sends its steps to the one instance so the
// most derived version runs. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/GameController/GameInputEventHandlerBase.h"
#include "vannic/framework/Notices/NoticeDialogs.h"
#include "vannic/framework/Promotions/PromotionButton.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/Shell/ProfileInfo.h"
#include "base/platform/foundation/Array.h"

class CellBase;
class ItemBase;
class NotificationObject;
class ProfileInfo;
class QuestBase;
class UserExpansion;
class UIColor;
class VertexObj;

#define GAME_VIEW_CONTROLLER_BASE_FIELDS(F)                                           \
    F(Ref<UIView>, topHeaderView, setTopHeaderView)                                   \
    F(Ref<UIButton>, cashButton, setCashButton)                                       \
    F(Ref<UIButton>, favorButton, setFavorButton)                                     \
    F(Ref<UIView>, favorSaleImageContainer, setFavorSaleImageContainer)               \
    F(Ref<UIImageView>, favorSaleImageView, setFavorSaleImageView)                    \
    F(Ref<UIButton>, experienceButton, setExperienceButton)                           \
    F(Ref<UIView>, experienceBarView, setExperienceBarView)                           \
    F(Ref<UIView>, experienceBarBackgr, setExperienceBarBackgr)                       \
    F(Ref<UIButton>, levelButton, setLevelButton)                                     \
    F(Ref<UILabel>, foodLabel, setFoodLabel)                                          \
    F(Ref<UIButton>, populationButton, setPopulationButton)                           \
    F(Ref<UIView>, populationGlow, setPopulationGlow)                                 \
    F(Ref<UIButton>, happinessImageView, setHappinessImageView)                       \
    F(Ref<UIView>, happinessGlow, setHappinessGlow)                                   \
    F(Ref<UIView>, fullScreenPopulationOverlay, setFullScreenPopulationOverlay)       \
    F(Ref<UIView>, fullScreenHappinessOverlay, setFullScreenHappinessOverlay)         \
    F(Ref<UIButton>, tutorialPopulationOverlayButton, setTutorialPopulationOverlayButton) \
    F(Ref<UIView>, karmaView, setKarmaView)                                           \
    F(Ref<UIView>, karmaLowLevelView, setKarmaLowLevelView)                           \
    F(Ref<UIView>, karmaMaxLevelView, setKarmaMaxLevelView)                           \
    F(Ref<UIView>, karmaBarView, setKarmaBarView)                                     \
    F(Ref<UILabel>, karmaBarLabel, setKarmaBarLabel)                                  \
    F(Ref<UILabel>, karmaBarMaxLevelLabel, setKarmaBarMaxLevelLabel)                  \
    F(Ref<UIView>, visitorHeader, setVisitorHeader)                                   \
    F(Ref<UIButton>, visitorPopulationButton, setVisitorPopulationButton)             \
    F(Ref<UILabel>, visitorNameLabel, setVisitorNameLabel)                            \
    F(Ref<UILabel>, visitorLevelLabel, setVisitorLevelLabel)                          \
    F(Ref<UIImageView>, visitorHappinessImageView, setVisitorHappinessImageView)      \
    F(Ref<UIButton>, visitorHomeButton, setVisitorHomeButton)                         \
    F(Ref<UIView>, visitorHomeArrowView, setVisitorHomeArrowView)                     \
    F(Ref<UIButton>, commentButton, setCommentButton)                                 \
    F(Ref<UIButton>, neighborGiftingButton, setNeighborGiftingButton)                 \
    F(Ref<UILabel>, wateringLabel, setWateringLabel)                                  \
    F(Ref<UIView>, myGiftsView, setMyGiftsView)                                       \
    F(Ref<UIButton>, myGiftsButton, setMyGiftsButton)                                 \
    F(Ref<UILabel>, myGiftsLabel, setMyGiftsLabel)                                    \
    F(Ref<UIView>, toolMenuView, setToolMenuView)                                     \
    F(Ref<UIButton>, toolMenuButton, setToolMenuButton)                               \
    F(Ref<UILabel>, toolLabel, setToolLabel)                                          \
    F(Ref<UIButton>, mainMenuButton, setMainMenuButton)                               \
    F(Ref<UIView>, friendMenuView, setFriendMenuView)                                 \
    F(Ref<UIView>, modeActionMenuView, setModeActionMenuView)                         \
    F(Ref<UIButton>, modeActionButton, setModeActionButton)                           \
    F(Ref<Q7ImageView>, marketMenuItemImageView, setMarketMenuItemImageView)          \
    F(Ref<UIButton>, exitMarketModeButton, setExitMarketModeButton)                   \
    F(Ref<UIView>, editMenuView, setEditMenuView)                                     \
    F(Ref<UIButton>, exitEditModeButton, setExitEditModeButton)                       \
    F(Ref<UIButton>, editSellButton, setEditSellButton)                               \
    F(Ref<UIButton>, editRotateButton, setEditRotateButton)                           \
    F(Ref<UIButton>, editMoveButton, setEditMoveButton)                               \
    F(Ref<Q7ImageView>, storageItemImageView, setStorageItemImageView)                \
    F(Ref<UIView>, utilityMenuView, setUtilityMenuView)                               \
    F(Ref<UIButton>, marketButton, setMarketButton)                                   \
    F(Ref<UIButton>, socialButton, setSocialButton)                                   \
    F(Ref<UIButton>, cameraButton, setCameraButton)                                   \
    F(Ref<UIView>, navigationView, setNavigationView)                                 \
    F(Ref<UIView>, questView, setQuestView)                                           \
    F(Ref<Q7Button>, questManagerButton, setQuestManagerButton)                       \
    F(Ref<UIView>, questManagerArrowContainer, setQuestManagerArrowContainer)         \
    F(Ref<UIImageView>, questManagerArrowImageView, setQuestManagerArrowImageView)    \
    F(Ref<Q7Label>, questManagerArrowLabel, setQuestManagerArrowLabel)                \
    F(Ref<Q7Button>, questExternal1Button, setQuestExternal1Button)                   \
    F(Ref<Q7Button>, questExternal2Button, setQuestExternal2Button)                   \
    F(Ref<Q7Button>, questExternal3Button, setQuestExternal3Button)                   \
    F(Ref<Q7Button>, questExternal4Button, setQuestExternal4Button)                   \
    F(Ref<UIImageView>, questExternal1ArrowImageView, setQuestExternal1ArrowImageView) \
    F(Ref<UIImageView>, questExternal2ArrowImageView, setQuestExternal2ArrowImageView) \
    F(Ref<UIImageView>, questExternal3ArrowImageView, setQuestExternal3ArrowImageView) \
    F(Ref<UIImageView>, questExternal4ArrowImageView, setQuestExternal4ArrowImageView) \
    F(Ref<UIView>, tutorialQuestArrow, setTutorialQuestArrow)                         \
    F(Ref<Q7Button>, noticeButton, setNoticeButton)                                   \
    F(Ref<UIView>, activeNoticeView, setActiveNoticeView)                             \
    F(Ref<ActiveNoticeItemView>, activeNoticeItemView0, setActiveNoticeItemView0)     \
    F(Ref<ActiveNoticeItemView>, activeNoticeItemView1, setActiveNoticeItemView1)     \
    F(Ref<ActiveNoticeItemView>, activeNoticeItemView2, setActiveNoticeItemView2)     \
    F(Ref<PromotionButtonView>, promotionButtonView, setPromotionButtonView)          \
    F(Ref<PromotionNewsIconView>, promotionNewsIconView, setPromotionNewsIconView)    \
    F(Ref<UIView>, infoMessageView, setInfoMessageView)                               \
    F(Ref<UILabel>, infoMessageLabel, setInfoMessageLabel)                            \
    F(Ref<UIView>, hotTipView, setHotTipView)                                         \
    F(Ref<Q7ImageView>, hotTipImageView, setHotTipImageView)                          \
    F(Ref<UIView>, tutorialView, setTutorialView)                                     \
    F(Ref<UILabel>, tutorialLabel, setTutorialLabel)                                  \
    F(Ref<UILabel>, framesPerSecLabel, setFramesPerSecLabel)                          \
    F(Ref<UILabel>, buildLabel, setBuildLabel)                                        \
    F(Ref<UIView>, queueProgressBar, setQueueProgressBar)                             \
    F(bool, forceQuestViewHidden, setForceQuestViewHidden)                            \
    F(int32_t, showInfoViewState, setShowInfoViewState)                               \
    F(int32_t, timeForCashAnimation, setTimeForCashAnimation)                         \
    F(int32_t, timeForExpAnimation, setTimeForExpAnimation)                           \
    F(Ref<ProfileInfo>, cachedForeignProfileInfo, setCachedForeignProfileInfo)        \
    F(Mutable<Array>, cachedGroupMembers, setCachedGroupMembers)                      \
    F(String, cachedGiftNeighborButtonImage, setCachedGiftNeighborButtonImage)        \
    F(String, currentHint, setCurrentHint)

class GameViewControllerBase : public VannicViewController, public PromotionNewsIconViewDelegate {
    DECLARE_MODEL(GameViewControllerBase, VannicViewController, GAME_VIEW_CONTROLLER_BASE_FIELDS)
public:
    // The game's leaf names its layout file.
    explicit GameViewControllerBase(const String& nibName = String());
    ~GameViewControllerBase() override;

    // ---- page life cycle ----
    bool isFullScreen() const override { return true; }
    bool scalesItselfForTablet() const override { return true; }
    // Touches the HUD leaves go on to the board.
    bool eatTouches() const override { return false; }
    void viewDidLoad() override;
    // Board input runs while the page is shown.
    void didJumpIntoPage() override;
    void didJumpOutOfPage() override;
    virtual void addInputObservers();
    virtual void removeInputObservers();
    // Every outlet is let go, but the queue's progress bar.
    virtual void cleanupOutlets();
    void refresh() override { updateOrientation(); }
    void orientationChangedFrom(long orientation) override;
    virtual void updateOrientation();
    // Whether the game has finished loading: the HUD's buttons act only then.
    bool hasLoaded() const;
    virtual void showMainMenu();
    // A market info message's size.
    double messageWidth() const;
    double messageHeight() const;
    const Ref<GameInputEventHandlerBase>& eventHandler() const { return eventHandler_; }

    // ---- timed work of the game loop ----
    // The overlays on a selected cell: the details at most every 0.5 s, the modify and move
    // overlays every 0.1 s.
    void updateDetailsView();
    // Whether the game's own overlays are registered under their names and none has anything
    // to refresh, so the refresh can skip asking for them by name.
    virtual bool itemOverlaysAtRest() const { return false; }
    virtual bool shouldUpdateItemDetailsView() { return true; }
    virtual bool shouldUpdateItemModifyView() { return true; }
    // The header from the player's values: counts, bar, badges, hot tip and notice buttons.
    virtual void refreshHeader();
    virtual void updatePolyCount() {}
    // The frame rate with the host's used and free memory, MiB.
    void updateFPS(double framesPerSecond);
    // The build label, and both debug labels shown only with the frame-rate display on.
    void resetFpsInfo();
    // Where the host's memory statistics are read from (tests point it at a file).
    static void setVmStatisticsPath(const std::string& path);
    // "%d %@%@%@ %@ %s %s %@": player, environment, build kind, version, content version,
    // build date and time, revision.
    static String buildLabelText(int64_t userId, const String& environment, const String& kind, const String& version,
                                 const String& contentVersion, const char* date, const char* time, const String& revision);
    // P production; QD, QW, QS or Q on a QA host; D a developer build.
    static String environmentCode();
    // Page sizes and counts from meminfo text; NO when the text gives none.
    struct VmStatistics {
        uint64_t pageSize = 0, freePages = 0, activePages = 0, inactivePages = 0, wiredPages = 0;
    };
    static bool parseVmStatistics(std::string_view meminfo, uint64_t pageSize, VmStatistics& statistics);
    // The records of the frame-rate report (the root controller's periodic save).
    virtual void sendDevicePerfDataToServer();
    // Answers of the game-data update listener; the header's layers read them.
    virtual void gameDataDidUpdate(const String& key) {}

    // ---- modes ----
    int32_t mode() const { return mode_; }
    virtual void setMode(int32_t mode);
    void resetMode() { setMode(0); }
    void setNoneMode() { resetMode(); }
    virtual void setSellMode();
    void setRotateMode();
    virtual void setHarvestMode();
    virtual void setPlowMode();
    virtual void setMoveMode();
    virtual void setFertilizeMode();
    void editButtonTapped();
    virtual void setMarketMode();
    virtual void setPlantMode() {}
    virtual void handleExitMarketMode(int32_t mode) {}
    virtual void showMarketFromPlowed() {}
    virtual void showContractMarket() {}
    virtual void showCraftMarket() {}
    void useGameModeFertilize();
    // 2 (plowed land) when nothing is stored or plowing is on or suggested.
    virtual int32_t currentItemId() const;
    virtual void setCurrentItemId(int32_t itemId);
    bool movingItem() const { return movingItem_; }
    // YES only while the cursor holds a cell; a change redraws the board's cells.
    void setMovingItem(bool moving);
    bool marketTabMode() const { return marketTabMode_; }
    void setMarketTabMode();
    void refreshMarketTabMode();
    void hideMarketTabMode();
    // The market tab is the game's to refresh: nothing here.
    virtual void refreshMarketTabView() {}
    virtual void updateMarketTabView() {}
    virtual void marketViewDidClose();
    virtual void showMarket();
    virtual void showStorage();
    virtual void showPlowMode();
    virtual void showHarvestMode();
    void showSellMode() { markEditButton(editSellButton_.get(), "S_BASE_SELL_ITEMS"); }
    void showRotateMode() { markEditButton(editRotateButton_.get(), "S_BASE_ROTATE_ITEMS"); }
    void showMoveMode() { markEditButton(editMoveButton_.get(), "S_BASE_MOVE_OR_ROTATE"); }
    void showStorageMode();

    // ---- flags the board input and the root controller read ----
    bool placingCitizen() const { return placingCitizen_; }
    bool selectExpansionMode() const { return selectExpansionMode_; }
    bool placingGroundTile() const { return false; }
    bool placingWallItems() const { return false; }
    bool isFightInProgress() const { return false; }
    bool disableUserInteraction() const { return false; }
    Vertex lastWallStamped() const { return lastWallStamped_; }
    float toolsOffset() const { return 0; }

    // ---- menus, glows and karma bar ----
    void toggleToolMenu();
    virtual void showToolMenu();
    virtual void hideToolMenu();
    void showLeftArrow();
    void showRightArrow();
    virtual void setCustomToolMode() {}
    virtual void showActionModeMenu(const String& imageName);
    virtual void hideActionModeMenu();
    void showMarketItemButton();
    virtual void showMarketMenu();
    virtual void hideMarketItemButton();
    virtual void hideMarketMenu() {}
    void showEditMenuButton();
    void showEditMenu();
    void hideEditMenu();
    void showMainMenuButton();
    void hideMainMenuButton();
    virtual void showFriendMenu();
    void showProfileComments();
    void happinessButtonClicked(Object* sender);
    virtual void showCategory();
    void setVisitorHomeArrowHidden(bool hidden);
    virtual void setMeterArrowHidden(bool hidden) {}
    void setPopulationGlowHidden(bool hidden);
    void setHappinessGlowHidden(bool hidden);
    void updateKarmaBar();
    virtual void updateKarmaBar(int64_t karmaAmount);
    double karmaBarViewWidth(int64_t karmaAmount) const;
    void updateWateringLabel();
    // The visited player's water on the watering label.
    virtual void updateWateringLabel(int64_t water);
    // The tutorial's own HUD marks.
    void showNavigationView();
    void hideNavigationView();
    void showTutorialQuestArrow();
    void hideTutorialQuestArrow() { if (tutorialQuestArrow_) tutorialQuestArrow_->setHidden(true); }
    void hideTutorial() { if (tutorialView_) tutorialView_->setHidden(true); }
    // The tutorial banner fades in, or stays; outside the tutorial it hides.
    void showTutorial();

    // ---- display states ----
    int32_t displayState() const { return displayState_; }
    // The current board is a neighbour's or a rival's.
    static bool visiting();
    virtual void setDisplayState(int32_t state);
    virtual void displayStateShowHome();
    void displayStateHideHome();
    void displayStateShowFriendMenu();
    void displayStateHideFriendMenu();
    void displayStateShowCamera();
    // The camera button for a tutorial answer the caller already has; hidden on a visit too.
    void showCameraUnlessInTutorial(bool tutorial);
    // Hides the navigation buttons for a visit, or brings back those a visit hid.
    void holdNavigationForVisit(bool hold);
    void displayStateHideCamera();
    void displayStateHideNotice();
    void displayStateShowGiftsView();
    void displayStateHideGiftsView();
    void displayStateShowStorageItemButton();
    void displayStateHideStorageItemButton();
    void displayStateShowMarketItemButton();
    void displayStateHideMarketItemButton();
    // Every edit, move and placement ends: back to mode 0 and the own board's frame.
    virtual void exitEditMode();
    // The edit bar's Done and the placement's X: the tutorial may hold the player in the mode.
    void exitEditModeIfAllowed();
    // The board's market tabs: none in the framework.
    virtual void showAllMarketTabs() {}
    virtual void hideAllMarketTabs() {}
    virtual void minimizeMarketTabs() {}
    virtual bool marketTabVisible() const { return false; }

    // ---- info message, promotions, quests (the shared HUD) ----
    // One line in the info box: 0 at the right edge, 1 centred; faded out after the whole
    // seconds when above 0 (a newer message cancels the pending fade).
    virtual void showInfoMessage(const String& text, int32_t animateFrom, int32_t fadeOutIn);
    void fadeInfoMessage();
    // The tool label and the info box stay in front of the overlays that follow a cell, so a
    // hint shown while one is up is read whole until it fades.
    void bringMessagesToFront();
    // The news icon shows only outside the tutorial and once its ad's pictures are cached.
    virtual void updateNoticeButton();
    void promotionNewsIconViewIsReady() override { updateNoticeButton(); }
    void showYarrowbyButton(bool show);
    void showPromotionMenu(bool show);
    void immediatelyHidePromotionMenu();
    void showSocialButton() { if (socialButton_) socialButton_->setHidden(false); }
    void hideSocialButton() { if (socialButton_) socialButton_->setHidden(true); }
    virtual void showQuestView(bool show);
    // A completed quest of the quest menu queues its completion dialog; a new one whose
    // introduction is mandatory queues that.
    void questManagerNotification(NotificationObject* note);
    void tryToShowQuestIllustrationDialogViewWithQuest(const Ref<QuestBase>& quest);
    // The view the quest illustration dialog is laid over.
    UIView* questIllustrationDialogUnderView();

    // ---- camera, screenshots and cells ----
    // The current scene's camera target; (0, 0, 0) without a camera.
    Vertex getCameraTarget() const;
    // To the first cell of the item (any rotation); for a crop, the field growing it.
    void moveCameraToItem(int32_t itemId);
    void moveCameraToExpansion(int32_t expansionId);
    void moveCameraToPosition(const Vertex& point);
    // Asked by the board input before a drag or a pinch moves the camera.
    virtual bool canMoveCamera() const { return true; }
    // Full-screen pages over the board stop the game view drawing it, and resume it on leaving.
    void stopDrawing();
    void startDrawing();
    // The HUD's Photo: once the page is loaded, the camera page over the board.
    void cameraButtonPressed();
    // Camera mode: the board's cells and expansions draw again and ask the flags anew.
    void enterScreenShotMode();
    void exitScreenShotMode();
    // While the camera page is the current page.
    static bool isInScreenShotMode();
    // The board's own cell at the confirmed cell's point and item is sold (nothing for
    // none); the suggestion and the selection go.
    virtual void confirmedSellCell(CellBase* cell);
    // The construction screen for a cell waiting for its parts; YES when it opened.
    bool showConstructableActionsIfNeeded(const Ref<Object>& cell);

    // ---- land expansions (GameScreenLandExpansions.cpp) ----
    // Buys the block with coins (free once its quest unlocked it); a purchase while the
    // player chooses a block ends the choice and offers its reward or its finishing.
    virtual void addExpansion(int64_t expansionId);
    // The quest page of the quest that unlocks a block.
    virtual void showBlockExpansionQuestView(const Ref<QuestBase>& quest);
    // A block of land opens its dialog; without one it is bought at once only when asked.
    virtual bool shouldShowExpansionDialogView(int64_t expansionId) { return true; }
    virtual bool shouldAddLandBlockExpansionWithNoDialog(int64_t expansionId) { return false; }
    // The finish-early dialog of the block being built.
    virtual void showOnBoardBlockExpansionCompleteDialog(const Ref<UserExpansion>& expansion);

    // ---- placement, cell commands, travel and move confirmation (GameScreenPlacement.cpp) ----
    // The current item on the cursor as a phantom near the screen centre (or the board's
    // recommendation), at the nearest valid position when valid placement is on.
    void placeItemInWorldWithGameMode(int32_t mode) { placeItemInWorldWithGameModeInfo(mode, String("")); }
    virtual void placeItemInWorldWithGameModeInfo(int32_t mode, const String& info);
    void placeItemInWorldWithGameModeAtPoint(int32_t mode, const Vertex& point) { placeItemInWorldWithGameModeAtPointInfo(mode, point, String("")); }
    virtual void placeItemInWorldWithGameModeAtPointInfo(int32_t mode, const Vertex& point, const String& info);
    // The next copy beside the last one.
    virtual void placeItemInWorldWithGameModeNearPoint(int32_t mode, const Vertex& point);
    Vertex recommendedNearPoint(const Vertex& point);
    // 0 off the board, 1 not addable, 3 the opposite side holds the same item, else 2.
    int32_t evaluatePoint(const Vertex& point, const Vertex& opposite, const ItemBase* item) const;
    Vertex tryPutPointOnValidPosition(const Vertex& point) { return tryPutPointOnValidPosition(point, point); }
    // The valid position nearest the source, searched in rings from the point inside the
    // board; the clamped point when none is valid, the point itself on a board of no area.
    Vertex tryPutPointOnValidPosition(const Vertex& point, const Vertex& source);
    // Sells at once, or asks first for a gem price, a price at the confirmation threshold or a
    // finished constructable building.
    virtual void sellCell(CellBase* cell);
    void rotateCell(CellBase* cell) { rotateCell(cell, true); }
    // The board's own cell turns to its next rotation; a refusal only says so.
    virtual void rotateCell(CellBase* cell, bool generateEvent);
    virtual void storeCell(CellBase* cell);
    // "me" goes home without asking the server.
    virtual void gotoFriendsBoardWithId(const String& profileId);
    virtual void gotoMyFarm();
    // Mode 6, 7, 9, 10 or 11, or the market tabs.
    virtual bool inMovingEditingMode() const;
    virtual bool shouldShowCellStatus() const;
    bool shouldShowCellParticle() const { return !inMovingEditingMode(); }
    bool shouldShowCellStatusParticle() const { return shouldShowCellParticle() && mode_ != 24; }
    bool showExpansionArrows() const { return !inMovingEditingMode(); }
    virtual bool shouldFadePrimitivesForCell(const CellBase* cell) const;
    // With the move overlay flow (C_NEW_ITEM_MOVE_MODE) only.
    virtual void confirmMoveAtCell(CellBase* cell);
    virtual void doneWithMovingItem();
    virtual void cancelMove();
    virtual void exitMoveMode();

protected:
    // The chosen edit button marked, the tool label faded in with the key's text.
    void markEditButton(UIButton* chosen, const char* labelKey);
    // In the running animation: the tool label with the key's text, in front and shown.
    void showToolLabel(const char* labelKey);
    // The one-time steps of the view; the genre and the game add theirs after.
    void setupiPadMessageViews();
    void startObservingQuests();

    int32_t mode_ = 0;
    int32_t currentItemId_ = 0;
    int32_t displayState_ = 0;
    bool marketTabMode_ = false;
    // The lab, move and market buttons were up when a visit hid them; home brings them back.
    bool navigationHeldForVisit_ = false;
    bool movingItem_ = false;
    bool placingCitizen_ = false;
    bool selectExpansionMode_ = false;
    bool toolMenuOpen_ = false;
    Vertex lastWallStamped_{};
    int64_t oldCashValue_ = 0, oldFavorValue_ = 0, oldExperienceValue_ = 0, oldHappinessValue_ = 0, oldPopulationValue_ = 0;
    bool cachedCanGiftNeighbor_ = false;
    bool cachedIsForeignPlayerANeighbor_ = false;
    int32_t currentOptionalNoticeIndex_ = 0;
    Ref<Object> currentOptionalNotice_;
    String hotTipImageUrl_;
    int32_t animatedLabelIndex_ = 0;
    Mutable<Array> animatedLabelLoop_;
    Point cashRewardPosition_{}, skillRewardPosition_{}, expRewardPosition_{}, karmaRewardPosition_{}, energyRewardPosition_{},
        foodRewardPosition_{}, itemRewardPosition_{}, gemRewardPosition_{};

public:
    // ---- header, banner and hot tip (GameScreenHeader.cpp) ----
    // One 0.25 s tick of the cash or experience count.
    void coinsAnimation();
    void experienceAnimation();
    // The count's repeating timer, unless one runs under that name.
    void headerAnimationWithSelector(const String& selector);
    struct CountTick {
        int64_t shown;
        int32_t timeLeft;
    };
    // The next shown value toward the target, the time left after it.
    static CountTick countTick(int64_t target, int64_t shown, int32_t timeLeft);
    // The share of the level's span filled, in [0, 1]; negative: the bar stays as it is.
    static float experienceRatio(int64_t level, int64_t displayExperience, const Array* levelSchedule);
    void showInfoMessage(const String& text, int32_t animateFrom);
    void animateInfoMessageFromLeft();
    void animateInfoMessageFromRight();
    void animateInfoMessageFromCenter();
    virtual void setInfoMessageViewBorderColor();
    void hideInfoMessage();
    void instantlyHideInfoMessage();
    void showInfoMessageDialog(const String& text);
    void fadeToolLabel();
    void refreshHotTip();
    void clickOnHotTip();
    void closeHotTip();
    void socialButtonTapped();
    void playTapSound();
    void showMyFarm();
    void wateringButtonTapped();
    void utilityMenuTapped() {}
    void cancelGrab(Object*) {}
    bool toolMenuOpen() const { return toolMenuOpen_; }

    // ---- floating reward labels and fly-to targets (GameScreenRewards.cpp) ----
    // The header's points, from its views; again after a turn of the screen.
    void initRewardPositions();
    void showAnimatedLabelWithValuesAndIconPaths(const Ref<Array>& data, const Vertex& point, bool snapToGrid = true);
    void showAnimatedLabelWithValuesAndIconPathsAtScreenPoint(const Ref<Array>& data, const Point& point, float duration = 0);
    void showAnimatedLabelWithText(const String& text, const Ref<UIColor>& color, const Point& point);
    void showAnimatedLabelWithCoins(int64_t coins, int64_t gems, int64_t experience, int64_t karma, const Vertex& point) {
        showAnimatedLabelWithCoins(coins, gems, experience, karma, 0, point);
    }
    void showAnimatedLabelWithCoins(int64_t coins, int64_t gems, int64_t experience, int64_t karma, int64_t water, const Vertex& point);
    // The ring of four labels, made on first use behind the HUD.
    const Mutable<Array>& animatedLabelLoop();
    int32_t animatedLabelIndex() const { return animatedLabelIndex_; }
    Point cashRewardPosition() const;
    Point skillRewardPosition() const;
    Point expRewardPosition() const;
    Point energyRewardPosition() const;
    Point foodRewardPosition() const;
    Point collectionRewardPosition() const;
    Point bountyRewardPosition() const;
    Point karmaRewardPosition() const { return karmaRewardPosition_; }
    Point itemRewardPosition() const { return itemRewardPosition_; }
    Point gemRewardPosition() const { return gemRewardPosition_; }
    // The point, start size and end size a reward kind flies with; (-1, -1) for none.
    Point rewardPositionForType(int32_t rewardType) const;
    Size rewardSizeForType(int32_t rewardType, int64_t value) const;
    Size collectSizeForType(int32_t rewardType) const;
    static Size itemRewardSizeForValue(int64_t itemId);
    static String nameForRewardType(int32_t rewardType, int32_t value);
    static Ref<UIColor> textColorForRewardType(int32_t rewardType, int32_t value);
    virtual void startRewardAnimation(int32_t rewardType, int32_t amount) {}
    virtual bool shouldStopInputAfterRewards() { return false; }

    // ---- quest buttons and arrows (GameScreenQuestButtons.cpp) ----
    virtual void refreshQuestButtons();
    // Class operation: one external button for the quest, or hidden with tag 0 for none.
    static void refreshQuestButton(UIButton* button, const Ref<QuestBase>& quest);
    // The image of a quest's icon: item thumbnail, avatar pose or quest thumbnail.
    static String questIconImageUrl(const String& icon);
    bool hideQuestInCurrentMode() const { return inMovingEditingMode(); }
    virtual void questManagerButtonTapped(Object* sender);
    void externalQuestButtonTapped(Object* sender);
    std::vector<Ref<UIButton>> questExternalButtons() const;
    std::vector<Ref<UIImageView>> questExternalArrows() const;
    virtual void customQuestProgressUpdate(const Ref<Object>& record) {}
    virtual void customQuestCompleteUpdate(const Ref<QuestBase>& quest) {}
    virtual void customQuestStartedUpdate(const Ref<QuestBase>& quest) {}
    void showNewQuestArrow(UIView* arrow, UIView* container, UILabel* label);
    void showProgressQuestArrow(UIView* arrow, UIView* container, UILabel* label);
    void animateQuestArrow(UIView* view, int32_t count);
    void hideQuestArrow(UIView* view);
    void scheduleQuestIllustrationDialogViewWithQuest(const Ref<QuestBase>& quest);
    UIView* questCompleteDialogUnderView() { return nullptr; }
    bool shouldShowQuestCompletionNotice(const Ref<Object>&) { return true; }
    void questTaskIncremented(int32_t taskType, const Ref<Object>& item, int64_t value);

    // ---- notice buttons (GameScreenNoticeButtons.cpp) ----
    int32_t currentOptionalNoticeIndex() const { return currentOptionalNoticeIndex_; }
    void showNoticeDialog();
    virtual void updateActiveNoticeButtons();
    Ref<Object> getActiveNoticeAtIndex(int64_t index) const;
    void showActiveNotice(Object* sender);
    virtual bool checkActiveNoticeCondition(const Ref<Array>& conditions) { return true; }
    void activeNoticeButtonHighlight(Object*) {}
    void activeNoticeButtonUnhighlight(Object*) {}
    void showValuePackView(int32_t itemId);

    // ---- gifts and neighbour boards (GameScreenGifts.cpp) ----
    void myGiftsButtonPressed();
    void updateMyGiftsButton();
    virtual void giftingButtonTapped();
    virtual void updateNeighborGiftingButton();
    bool isForeignProfileNeighbor();
    bool cachedCanGiftNeighbor() const { return cachedCanGiftNeighbor_; }
    void switchForeignBoardPressed();
    // The board after v of a friend with n boards: v mod n + 1, or v + 1 without any.
    static int32_t nextForeignBoardVersion(int32_t shown, int32_t count);
    virtual bool canUseGift(int32_t itemId);
    void useGift(int32_t itemId, const String& closePageName);
    Ref<Object> viewControllerForGift();
    String defaultGiftPageName() const { return "StorageViewController"; }
    String defaultClosePageNameForGiftingPage() const { return "GameViewController"; }
    String firstReceivedGiftLabelForItemId(int32_t itemId) const;
    String secondReceivedGiftLabelForItemId(int32_t itemId) const;

    // ---- stores, market, building screens and avatar (GameScreenRoutes.cpp) ----
    void gemButtonTapped();
    virtual void goToFPStore();
    virtual void goToCashStore();
    void cashButtonTapped() {}
    virtual void experienceButtonTapped() {}
    void showOfferWall() {}
    virtual void goToMarketWithCategory(int32_t category, int32_t subcategory);
    virtual void goToMarketWithCategoryAndItem(int32_t category, int32_t subcategory, int32_t itemId);
    virtual void goToMarketWithCategoryAndRewardType(int32_t category, int32_t subcategory, int32_t rewardType);
    void setUserAvatar(const String& avatar) { setUserAvatar(avatar, false); }
    void setUserAvatar(const String& avatar, bool withApiCall);
    void receivedSetUserAvatar(const Ref<Object>& result);
    bool showPromotionAdBillboard() { return true; }
    void populateImageViewSequence(const Ref<Array>& views, const Ref<Array>& images);

    static void declareHudMethods(ClassInfoBuilder<GameViewControllerBase>& b);

private:
    // The by-name forms take points boxed as [x, y, z] or as a vertex object.
    void placeItemAtBoxedPoint(int32_t mode, const Ref<Object>& point, const String& info);
    void placeItemAtBoxedPointNoInfo(int32_t mode, const Ref<Object>& point) { placeItemAtBoxedPoint(mode, point, String("")); }
    void placeItemNearBoxedPoint(int32_t mode, const Ref<Object>& point);
    Ref<VertexObj> recommendedNearBoxedPoint(const Ref<Object>& point);
    void addPromotionViews();
    void avatarChangeTail();

protected:
    // The first ready optional notice for the notice button (a gift notice through the gifts
    // view, which then hides the rest); the button shows it when asked.
    void chooseOptionalNotice(bool showButton);
    // Whether the notice button and its stand-ins stay hidden: another display, nothing to
    // stand for (the choice is then cleared) or the tutorial.
    bool noticeButtonStaysHidden();
    // Whether the player is in the tutorial. Several parts of one header refresh ask, so the
    // refresh answers once for all of them.
    bool isUserInTutorial() const;
    Ref<VertexObj> cameraTargetBoxed() const;
    void moveCameraToBoxedPosition(const Ref<VertexObj>& point);
    void hideToolLabelAnimated(const String& animationId, bool finished, const Value& context);
    bool observingQuests_ = false;
    int32_t toolLabelFadeToken_ = 0;
    int32_t infoMessageFadeToken_ = 0;
    bool refreshingHeader_ = false;
    mutable std::optional<bool> tutorialDuringRefresh_;  // the answer, once asked in a refresh
    Ref<GameInputEventHandlerBase> eventHandler_;
};
