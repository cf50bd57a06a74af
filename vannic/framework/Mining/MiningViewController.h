#pragma once
// The mining page: the tunnel's grid over its picture, the moves bar, the tool and the
// player's gems. A tap digs a square; 0.55 s later the move applies and either the prize
// pops up (and a new one hides among the undug squares) or a hint floats telling how near
// it is. Repairs buy more moves for gems that are taken when the round is recorded; the
// round reaches the server as "startMining" at its start and as one change event at its
// end. A trip to the gem store keeps the round; leaving any other way records it.
// One shared instance, reached as "MiningViewController". Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/Mining/MiningGameState.h"
#include "vannic/framework/Mining/MiningGrid.h"
#include "vannic/framework/Mining/MiningResource.h"
#include "vannic/framework/ShellScreens/TouchViewController.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

class CellBase;
class ItemBase;

#define MINING_VIEW_CONTROLLER_FIELDS(F)                                      \
    F(Ref<Q7ImageView>, backgroundImageView, setBackgroundImageView)          \
    F(Ref<UIView>, gridContainer, setGridContainer)                           \
    F(Ref<UIView>, progressBar, setProgressBar)                               \
    F(Ref<UIView>, progressBackground, setProgressBackground)                 \
    F(Ref<UIImageView>, progressFill, setProgressFill)                        \
    F(Ref<Q7ImageView>, toolImageView, setToolImageView)                      \
    F(Ref<UIButton>, closeButton, setCloseButton)                             \
    F(Ref<UIView>, helpView, setHelpView)                                     \
    F(Ref<UIButton>, buyStepsButton, setBuyStepsButton)                       \
    F(Ref<UILabel>, buyStepsLabel, setBuyStepsLabel)                          \
    F(Ref<UIView>, buyStepsView, setBuyStepsView)                             \
    F(Ref<UIView>, introView, setIntroView)                                   \
    F(Ref<UILabel>, introViewLabel, setIntroViewLabel)                        \
    F(Ref<UIView>, rewardView, setRewardView)                                 \
    F(Ref<UIScrollView>, rewardScrollview, setRewardScrollview)               \
    F(Ref<UIView>, starburst1, setStarburst1)                                 \
    F(Ref<UIView>, starburst2, setStarburst2)                                 \
    F(Ref<UIView>, failureView, setFailureView)                               \
    F(Ref<UIImageView>, brokenToolImageView, setBrokenToolImageView)          \
    F(Ref<UIButton>, gemButton, setGemButton)                                 \
    F(Ref<UIView>, gemSaleOverlay, setGemSaleOverlay)                         \
    F(Ref<UIImageView>, tapHand, setTapHand)                                  \
    F(Ref<Q7ImageView>, mineHelpButtonBackground, setMineHelpButtonBackground) \
    F(Ref<UIView>, animatingViewContainer, setAnimatingViewContainer)         \
    F(Ref<UIImageView>, animatingView, setAnimatingView)                      \
    F(Ref<UIView>, outOfMovesOverlay, setOutOfMovesOverlay)                   \
    F(Ref<UIView>, outOfMovesResizingView, setOutOfMovesResizingView)         \
    F(Ref<UIButton>, outOfMovesButton, setOutOfMovesButton)                   \
    F(Ref<UILabel>, outOfMovesLabel, setOutOfMovesLabel)                      \
    F(Ref<UILabel>, outOfMovesTimerLabel, setOutOfMovesTimerLabel)            \
    F(Ref<UIImageView>, animatingTimerImageView, setAnimatingTimerImageView)  \
    F(Ref<UIView>, confirmExitOverlay, setConfirmExitOverlay)                 \
    F(Ref<UIView>, confirmExitResizingView, setConfirmExitResizingView)

class MiningViewController : public TouchViewController {
    DECLARE_MODEL(MiningViewController, TouchViewController, MINING_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "MiningViewController";
    static constexpr double kDigDelay = 0.55;
    static constexpr double kToolAnimationSeconds = 0.78;
    static constexpr int32_t kRepairAction = 69;

    MiningViewController();
    ~MiningViewController() override;
    bool isFullScreen() const override { return true; }

    // The shared page; nil before anything made it.
    static MiningViewController* existing();
    // The item in storage plus the running round's finds of it.
    static int64_t numInStorageWithPrizes(const ItemBase* item);

    // ---- what other pages and dialogs call ----
    void setupWithCell(CellBase* cell);
    // A new round with a new tool, or the next prize of the running round.
    void beginGameWithResource(const Ref<MiningResource>& tunnel, bool newTool);
    void showIntroView();
    void showIntroView(const String& text);
    void dismissIntroView();
    void showMiningMiniTutorial();
    void addChangeEvent();
    void refresh() override { updateGemButton(); }

    // ---- page events ----
    void viewDidLoad() override;
    void didJumpIntoPage() override;
    void didJumpOutOfPage() override;

    // ---- digging ----
    // The end of a single-finger tap, at its screen point.
    void touchUp(const Point& point) override;
    void handleSelfPressed(int32_t index);
    Ref<Array> makeMove(int32_t index);
    Ref<Dictionary> distanceAndDirectionToPrize(int32_t index) const;
    void grantPrizes(const Ref<Array>& prizes, int32_t index);
    void showPrize(int32_t itemId, int32_t index, int32_t line, int32_t quantity);
    void animateLabelWithText(const String& text, UIColor* color, const Point& point);
    void setProgressBarWithPercentage(float fraction);
    void updateGemButton();
    void cleanupGridContainer();
    void cleanupToolAnimation();
    void cleanupTutorialHand();
    void didReceiveStartMiningResponse(const Value& result);

    // ---- repairs, end of round, leaving ----
    int32_t proratedRepairCost(int32_t fullPrice) const;
    int32_t nextRepairFullPrice() const;
    void checkRepairOffer();
    void buySteps();
    void buyStepsWithGemSchedule(const Ref<Dictionary>& schedule);
    void endRound();
    void showOutOfMovesOverlay(int32_t price);
    void startTimer();
    void updateTimer();
    void dismissOutOfMovesOverlay();
    void showRewardView();
    void dismissRewardView();
    void playAgain();
    void showMiningReplayDialogView();
    void closePressed();
    void dismissConfirmExitOverlay();
    void dismissed();
    void cleanupOnDismissed();
    void helpButtonPressed() { showMiningMiniTutorial(); }
    void goToFPStore();

    // ---- state ----
    MiningGrid grid() const;
    bool enableTaps() const { return enableTaps_; }
    void setEnableTaps(bool enable);
    bool confirmCloseDialogUp() const { return confirmCloseDialogUp_; }
    bool outofMovesDialogUp() const { return outofMovesDialogUp_; }
    int32_t favorUsed() const { return favorUsed_; }
    int32_t cellItemId() const { return cellItemId_; }
    const Vertex& cellPoint() const { return cellPoint_; }
    const Ref<MiningGameState>& gameState() const { return gameState_; }
    const Ref<MiningResource>& resource() const { return resource_; }
    const Point& prizeLocation() const { return prizeLocation_; }
    int32_t gameOverTime() const { return gameOverTime_; }
    bool timerRunning() const { return timer_ != nullptr; }

private:
    void setRepairOfferHidden();
    void stopCountdown();
    Ref<ItemBase> toolItem() const;

    bool enableTaps_ = false;
    bool confirmCloseDialogUp_ = false;
    bool outofMovesDialogUp_ = false;
    bool tutorialHandRetired_ = false;
    int32_t favorUsed_ = 0;
    int32_t cellItemId_ = 0;
    Vertex cellPoint_{};
    Ref<MiningGameState> gameState_;
    Ref<MiningResource> resource_;
    Point prizeLocation_{};
    int32_t gameOverTime_ = 0;
    Ref<Timer> timer_;
    Ref<Timer> toolAnimationTimer_;
    ObserverToken storeObserver_;
};

// What both mining pages share.
namespace MiningPages {
// The gem store, closing back to the page named; nothing below the level or in the tutorial.
bool goToGemStore(const String& closePage);
// Jumps to the mining page unless it shows, then starts a round of the tunnel there.
void enterMine(const Ref<MiningResource>& tunnel);
// The door transition back to the board, then the board's context menu.
void leaveToBoard(uint32_t animation, std::function<void()> then = {});
// The game screen's board drawn behind the mine, or not.
void drawBoard(bool drawn);
// The goal items that complete the tunnel's collection: its count, or the permits of the
// next land expansion.
int32_t goalItemsNeeded(const MiningResource& tunnel);
bool isInTutorial();
String localized(const char* key);
// The item's thumbnail picture.
String thumbnail(const ItemBase& item);
}  // namespace MiningPages
