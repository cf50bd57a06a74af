#include "vannic/framework/Mining/MiningViewController.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Random.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Achievements/AchievementUtil.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Audio/MusicController.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Mining/MiningAnimations.h"
#include "vannic/framework/Mining/MiningDialogs.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/Tutorial/MiniTutorial.h"
#include "vannic/framework/UIToolkit/AnimatedTextViews.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ScreenTransitions.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"


BEGIN_METHODS(MiningViewController)
METHOD("refresh", &MiningViewController::refresh)
METHOD("buySteps", &MiningViewController::buySteps)
METHOD("closePressed", &MiningViewController::closePressed)
METHOD("dismissConfirmExitOverlay", &MiningViewController::dismissConfirmExitOverlay)
METHOD("dismissed", &MiningViewController::dismissed)
METHOD("dismissRewardView", &MiningViewController::dismissRewardView)
METHOD("playAgain", &MiningViewController::playAgain)
METHOD("helpButtonPressed", &MiningViewController::helpButtonPressed)
METHOD("goToFPStore", &MiningViewController::goToFPStore)
METHOD("showIntroView", static_cast<void (MiningViewController::*)()>(&MiningViewController::showIntroView))
METHOD("dismissIntroView", &MiningViewController::dismissIntroView)
METHOD("didReceiveStartMiningResponse:", &MiningViewController::didReceiveStartMiningResponse)
END_METHODS

namespace {
constexpr const char* kSavedPrizeCount = "numMiningPrizes";

GameContextBase& game() { return GameContextBase::instance(); }

int32_t savedPrizeCount() {
    UserInfoBase* player = game().userInfo().get();
    return player ? player->savedState()->intForKey(kSavedPrizeCount) : 0;
}

bool isCurrentPage(const char* name) {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    ViewControllerBase* current = root ? root->currentViewController() : nullptr;
    return current && std::string_view(current->className()) == name;
}

String backgroundImageName() {
    switch (ViewUtil::screenType()) {
    case 20: return "mine_final_960x640.png";
    case 30: return "mine_final_1136x640.png";
    case 40: return "mine_final_1024x768.png";
    case 50: return "mine_final_2048x1536.png";
    default: return "mine_final_480x320.png";
    }
}

// The frames "%@%03d.png" from 1 on, up to the first missing one.
Ref<Array> framesNamed(const String& prefix, int32_t count) {
    Ref<Array> frames = Array::mutableArray();
    for (int32_t i = 1; i <= count; ++i) {
        Ref<UIImage> frame = UIImage::imageNamed(format("%@%03d.png", prefix, i));
        if (!frame) break;
        frames->addObject(Value(frame));
    }
    return frames;
}

}  // namespace

// ---- what both pages share ----

namespace MiningPages {
bool isInTutorial() {
    Ref<Object> helper = ClassFactory::instance().objectWithName("TutorialHelper");
    auto* tutorial = dynamic_cast<TutorialHelper*>(helper.get());
    return tutorial && tutorial->isUserInTutorial();
}

String localized(const char* key) { return DialogSupport::localizedText(key); }

String thumbnail(const ItemBase& item) { return ImageUtil::itemThumbnailImageUrlWithFileName(item.imagePath()); }

bool goToGemStore(const String& closePage) {
    UserInfoBase* player = game().userInfo().get();
    if (isInTutorial()) return false;
    if (player && player->level() < game().appConstantForKey("homeFavorButtonMinLevel").longLongValue()) return false;
    const String page = game().appConstantForKey("useNewStore").boolValue() ? String("ExpressStoreViewController") : String("StoreViewController");
    PageSupport::switchTo(page, 3);
    Ref<Object> store = CallCenter::getInstanceOfViewController(page);
    performSelector(store.get(), "loadAppleStoreView");
    SoundEffect::play("main_menu_clicked");
    if (auto* screen = dynamic_cast<VannicViewController*>(store.get())) {
        screen->setOnBackPageName(String());
        screen->setOnClosePageName(closePage);
    }
    return true;
}

void enterMine(const Ref<MiningResource>& tunnel) {
    if (!tunnel) return;
    if (!isCurrentPage(MiningViewController::kPageName)) PageSupport::switchTo(MiningViewController::kPageName, 13);
    auto* page = dynamic_cast<MiningViewController*>(CallCenter::getInstanceOfViewController(MiningViewController::kPageName).get());
    if (page) page->beginGameWithResource(tunnel, true);
}

void leaveToBoard(uint32_t animation, std::function<void()> then) {
    SoundEffect::playForAction("mineDoor");
    Ref<FullScreenTransitionView> doors = make<FullScreenTransitionView>();
    doors->initWithJsonFileName("MineTransitionDoor.json");
    doors->showWithTransitionBlock([animation, then = std::move(then)] {
        PageSupport::switchTo("GameViewController", animation);
        if (then) then();
    });
}

void drawBoard(bool drawn) {
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), drawn ? "startDrawing" : "stopDrawing");
}

int32_t goalItemsNeeded(const MiningResource& tunnel) {
    if (tunnel.goalItemCount() >= 1) return tunnel.goalItemCount();
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return 0;
    Ref<Array> next = board->nextExpansions();
    if (!next || next->count() == 0) return 0;
    const Value first = (*next)[0];
    const int64_t id = first.as<Expansion>() ? first.as<Expansion>()->id() : first.longLongValue();
    Ref<Dictionary> cost = board->addBlockExpansionCost(id);
    return cost ? cost->intForKey("numPermits") : 0;
}
}  // namespace MiningPages

// ---- the page ----

MiningViewController::MiningViewController() : TouchViewController(kPageName, nullptr) {}

MiningViewController::~MiningViewController() {
    RunLoop::main().cancelPerforms(this);
    for (const Ref<Timer>& running : {timer_, toolAnimationTimer_})
        if (running) running->invalidate();
}

MiningViewController* MiningViewController::existing() {
    return dynamic_cast<MiningViewController*>(CallCenter::currentInstanceOfViewController(kPageName).get());
}

int64_t MiningViewController::numInStorageWithPrizes(const ItemBase* item) {
    if (!item) return 0;
    MiningViewController* page = existing();
    if (page && page->gameState_) return page->gameState_->numInStorageWithPrizes(*item);
    return item->numInStorage();
}

MiningGrid MiningViewController::grid() const {
    MiningGrid g;
    if (gridContainer_) g.frame = gridContainer_->frame();
    if (resource_) {
        g.columns = resource_->gridWidth();
        g.rows = resource_->gridHeight();
    }
    return g;
}

Ref<ItemBase> MiningViewController::toolItem() const {
    if (gameState_ && gameState_->selectedTool()) return gameState_->selectedTool();
    return resource_ ? ItemBase::loadById(resource_->toolItemId()) : Ref<ItemBase>();
}

void MiningViewController::setEnableTaps(bool enable) {
    enableTaps_ = enable;
    if (closeButton_) closeButton_->setEnabled(enable);
}

void MiningViewController::setupWithCell(CellBase* cell) {
    cellItemId_ = cell ? cell->itemId() : 0;
    cellPoint_ = cell ? cell->point() : Vertex{};
    view();
    setRepairOfferHidden();
    if (progressBar_) progressBar_->setHidden(true);
    updateGemButton();
}

void MiningViewController::viewDidLoad() {
    confirmCloseDialogUp_ = false;
    outofMovesDialogUp_ = false;
    if (backgroundImageView_) backgroundImageView_->setImageUrl(ImageUtil::buttonImageUrlWithFileName(backgroundImageName()));
    if (mineHelpButtonBackground_) mineHelpButtonBackground_->setImageUrl(ImageUtil::buttonImageUrlWithFileName("mine_help.png"));
    if (ViewUtil::isTablet()) {
        if (UIView* page = view()) page->setFrame(ScreenMetrics::orientedRect());
        if (backgroundImageView_) backgroundImageView_->setFrame(ScreenMetrics::orientedRect());
        if (gridContainer_) gridContainer_->setFrame(makeRect(100, 120, 750, 500));
    }
    setRepairOfferHidden();
    if (progressBar_) progressBar_->setHidden(true);
    updateGemButton();
    if (animatingTimerImageView_) {
        Ref<Array> frames = Array::mutableArray();
        for (int32_t i = 1; i <= 5; ++i) {
            Ref<UIImage> frame = UIImage::imageNamed(format("mining_timer%d.png", i));
            if (!frame) break;
            frames->addObject(Value(frame));
        }
        animatingTimerImageView_->setAnimationImages(frames);
        animatingTimerImageView_->setAnimationDuration(4.0);
        animatingTimerImageView_->setAnimationRepeatCount(1);
    }
    TouchViewController::viewDidLoad();
}

// ---- rounds ----

void MiningViewController::beginGameWithResource(const Ref<MiningResource>& tunnel, bool newTool) {
    // A tunnel without a grid or moves has no round to play.
    if (!tunnel || !tunnel->isPlayable()) return;
    view();
    if (progressBar_) progressBar_->setHidden(false);
    updateGemButton();
    setEnableTaps(true);
    resource_ = tunnel;
    Ref<ItemBase> tool = ItemBase::loadById(tunnel->toolItemId());
    if (newTool) {
        if (toolImageView_ && tool) toolImageView_->setImageUrl(MiningPages::thumbnail(*tool));
        if (gameState_) addChangeEvent();
        favorUsed_ = 0;
        gameState_ = make<MiningGameState>();
        gameState_->setMovesLeft(tunnel->movesPerItem());
        gameState_->setMaxMoves(tunnel->movesPerItem());
        TavrelApi::instance().startMining(tool ? tool->id() : tunnel->toolItemId(), gameState_->maxMoves(),
                                          TavrelApi::delegateWithTarget(Ref<Object>(this), "didReceiveStartMiningResponse:"));
        setRepairOfferHidden();
        ViewUtilOverlays::setProcessing(true, String("mine_process"));
    }
    if (!gameState_) return;
    gameState_->setSelectedTool(tool);
    if (!gameState_->startGame(*tunnel)) {
        // Every square is dug: the round is over, unless its last move has ended it already.
        if (gameState_->movesLeft() > 0) endRound();
        return;
    }
    const int32_t maxMoves = gameState_->maxMoves();
    setProgressBarWithPercentage(maxMoves > 0 ? 1.f - static_cast<float>(gameState_->movesLeft()) / static_cast<float>(maxMoves) : 1.f);
    if (ViewUtil::isTablet() && animatingView_ && tunnel->iPadAnimationScale() > 0) {
        Rect frame = animatingView_->frame();
        frame.size = {frame.size.width * tunnel->iPadAnimationScale(), frame.size.height * tunnel->iPadAnimationScale()};
        animatingView_->setFrame(frame);
    }
    prizeLocation_ = grid().gamePointFromIndex(gameState_->prizeIndex());
    if (newTool) {
        cleanupGridContainer();
        const MiningGrid g = grid();
        if (animatingViewContainer_) animatingViewContainer_->setFrame(makeRect(0, 0, g.squareWidth(), g.squareHeight()));
    }
}

void MiningViewController::didReceiveStartMiningResponse(const Value& result) {
    Ref<Dictionary> answer = result.as<Dictionary>();
    if (answer && answer->boolForKey("success")) {
        updateGemButton();
        if (auto* quests = dynamic_cast<VannicQuestManager*>(&QuestManagerBase::instance())) quests->startMining();
        Ref<ItemBase> tool = toolItem();
        AchievementUtil::updateUserStat(805, 1, tool.get());
        if (savedPrizeCount() != 0) showIntroView();
        else showMiningMiniTutorial();
        if (UserInfoBase* player = game().userInfo().get(); player && resource_)
            player->unstoreItem(resource_->toolItemId(), resource_->toolQuantity());
    } else if (isCurrentPage(kPageName)) {
        dismissed();
    } else {
        cleanupOnDismissed();
    }
    ViewUtilOverlays::setProcessing(false);
}

// ---- taps and digs ----

void MiningViewController::touchUp(const Point& point) {
    if (!enableTaps_ || !gameState_ || !resource_) return;
    // The page fills the screen, but a scaled page's grid is in its view's coordinates.
    const int32_t index = grid().indexFromPoint(view() ? view()->convertPointFromView(point, nullptr) : point);
    if (index == MiningGrid::kNoSquare) return;
    if (gameState_->noPrizeIndices().count(index) || gameState_->movesLeft() < 1) return;
    if (gameState_->prizeIndices()->containsKey(Value(index))) return;
    setEnableTaps(false);

    if (Ref<Dictionary> animation = resource_->animationForMovesLeft(gameState_->movesLeft()); animation && animatingView_) {
        Ref<Array> frames = framesNamed(animation->stringForKey("prefix"), animation->intForKey("numImages"));
        animatingView_->setCenter(grid().viewPointFromIndex(index));
        if (frames->count() > 0) animatingView_->setImage(frames->lastObject().as<UIImage>());
        animatingView_->setAnimationImages(frames);
        animatingView_->setAnimationDuration(0.8);
        animatingView_->setAnimationRepeatCount(1);
        animatingView_->setHidden(false);
        animatingView_->startAnimating();
        if (gridContainer_ && animatingViewContainer_) gridContainer_->bringSubviewToFront(animatingViewContainer_.get());
    }
    if (gameState_->movesLeft() == 1) setRepairOfferHidden();
    RunLoop::main().perform(this, [this, index] { handleSelfPressed(index); }, kDigDelay);
    if (toolAnimationTimer_) toolAnimationTimer_->invalidate();
    toolAnimationTimer_ = RunLoop::main().scheduleTimer(kToolAnimationSeconds, 0, [this] { cleanupToolAnimation(); }, this);
}

void MiningViewController::handleSelfPressed(int32_t index) {
    if (!gameState_ || !resource_) return;
    const int32_t distance = distanceAndDirectionToPrize(index)->intForKey("distance");
    Ref<Array> prizes = makeMove(index);
    if (!gameState_) return;

    String hint;
    Ref<UIColor> colour = UIColor::whiteColor();
    if (Ref<Dictionary> message = resource_->proximityMessageForDistance(distance)) {
        hint = message->stringForKey("text");
        if (Ref<Dictionary> rgb = message->dictionaryForKey("color"))
            colour = UIColor::colorWithRed(rgb->intForKey("r") / 255.f, rgb->intForKey("g") / 255.f, rgb->intForKey("b") / 255.f, 1);
    }

    const MiningGrid g = grid();
    const Point centre = g.viewPointFromIndex(index);
    if (gridContainer_) {
        Ref<Q7ImageView> crack = make<Q7ImageView>();
        crack->setFrame(makeRect(centre.x - g.squareWidth() / 2, centre.y - g.squareHeight() / 2, g.squareWidth(), g.squareHeight()));
        crack->setImageUrl(ImageUtil::buttonImageUrlWithFileName(format("mine_cracks%u.png", gameRandomUniform(4) + 1)));
        gridContainer_->addSubview(crack.get());
        gridContainer_->sendSubviewToBack(crack.get());
    }

    if (distance < 1 && prizes && prizes->count() > 0) {
        grantPrizes(prizes, index);
        gameState_->prizeIndices()->setObject(Value((*prizes)[0].as<Dictionary>()->intForKey("itemId")), Value(index));
        animateLabelWithText(MiningPages::localized("S_FOUND_PRIZE"), UIColor::whiteColor().get(), centre);
        SoundEffect::playForAction("tapMiningReward");
    } else {
        if (!hint.isEmpty()) animateLabelWithText(hint, colour.get(), centre);
        gameState_->noPrizeIndices().insert(index);
        if (Ref<ItemBase> tool = toolItem(); tool && tool->info()) {
            const String sound = tool->info()->dictionaryForKey("sounds") ? tool->info()->dictionaryForKey("sounds")->stringForKey("miningTap") : String();
            if (!sound.isEmpty()) SoundEffect::playForAction(sound);
        }
    }
    if (gameState_) {
        LOG_DIAG("mining: square %d dug, %d moves left", index, gameState_->movesLeft());
        if (gameState_->movesLeft() > 0) setEnableTaps(true);
    }
}

Ref<Dictionary> MiningViewController::distanceAndDirectionToPrize(int32_t index) const {
    const PrizeHint hint = prizeHint(grid().gamePointFromIndex(index), prizeLocation_);
    return Dictionary::with({{"distance", hint.distance}, {"direction", String(hint.direction)}});
}

Ref<Array> MiningViewController::makeMove(int32_t index) {
    cleanupTutorialHand();
    Ref<Array> result = gameState_->makeMove(index, *resource_);
    const int32_t maxMoves = gameState_->maxMoves();
    const int32_t left = gameState_->movesLeft();
    setProgressBarWithPercentage(maxMoves > 0 ? 1.f - static_cast<float>(left) / static_cast<float>(maxMoves) : 1.f);
    checkRepairOffer();
    if (left == maxMoves / 3) SoundEffect::playForAction("mineWhistle");
    if (left == 0) {
        endRound();
    } else if (result && gameState_->aggregatedPrizes()->count() == 1) {
        RunLoop::main().perform(this, [this] { showIntroView(); }, 0.5);
    }
    return result;
}

void MiningViewController::grantPrizes(const Ref<Array>& prizes, int32_t index) {
    int32_t line = 1;
    for (const Value& element : *prizes) {
        const Dictionary* record = element.ptr<Dictionary>();
        if (!record || record->longLongForKey("quantity") <= 0) continue;
        showPrize(record->intForKey("itemId"), index, line++, record->intForKey("quantity"));
    }
    beginGameWithResource(resource_, false);
}

void MiningViewController::showPrize(int32_t itemId, int32_t index, int32_t line, int32_t quantity) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item || !gridContainer_) return;
    Ref<AnimatedRewardItemView> popUp = AnimatedRewardItemView::showViewWithItem(item.get(), quantity);
    if (!popUp) return;
    const Point centre = grid().viewPointFromIndex(index);
    const bool tablet = ViewUtil::isTablet();
    if (!tablet) {
        Rect frame = popUp->frame();
        frame.size = {frame.size.width / 2, frame.size.height / 2};
        popUp->setFrame(frame);
    }
    popUp->setCenter({centre.x, centre.y + line * (tablet ? 70 : 35)});
    gridContainer_->addSubview(popUp.get());
    AnimUtils::jiggle(popUp.get(), 1.0, 0);
    UIView::animateWithDuration(2.0, 1.0, 0, [popUp] {
        popUp->setCenter({popUp->center().x, popUp->center().y - 100});
    }, nullptr);
    RunLoop::main().perform(this, [popUp] { popUp->removeFromSuperview(); }, 3.0);
}

void MiningViewController::animateLabelWithText(const String& text, UIColor* color, const Point& point) {
    if (!gridContainer_) return;
    Ref<AnimatedTextLabelView> label = make<AnimatedTextLabelView>();
    label->init();
    label->setupWithText(text, color, point);
    gridContainer_->addSubview(label.get());
    gridContainer_->bringSubviewToFront(label.get());
    UIView::animateWithDuration(1.0, 0, 0, [label] {
        label->setTransform(AffineTransform::makeScale(5, 5));
        label->setAlpha(0);
    }, nullptr);
    RunLoop::main().perform(this, [label] { label->removeFromSuperview(); }, 1.0);
}

void MiningViewController::setProgressBarWithPercentage(float fraction) {
    if (!progressFill_ || !progressBackground_) return;
    const double width = progressBackground_->frame().size.width;
    Rect frame = progressFill_->frame();
    frame.origin = {-std::trunc(fraction * width), 0};
    UIView::animateWithDuration(0.2, 0, 0, [fill = progressFill_, frame] { fill->setFrame(frame); }, nullptr);
    progressFill_->setHighlighted(gameState_ && resource_ && gameState_->movesLeft() <= resource_->showUpsellThreshold());
}

void MiningViewController::updateGemButton() {
    UserInfoBase* player = game().userInfo().get();
    if (gemButton_ && player) gemButton_->setTitle(StringFormats::stringWithAmount(player->displayFavor() - favorUsed_), UIControl::StateNormal);
    if (gemSaleOverlay_) gemSaleOverlay_->setHidden(!(StoreManager::instance().hasProductsOnSale() && !MiningPages::isInTutorial()));
}

void MiningViewController::cleanupGridContainer() {
    if (!gridContainer_) return;
    for (const Ref<UIView>& subview : std::vector<Ref<UIView>>(gridContainer_->subviews()))
        if (subview != animatingViewContainer_) subview->removeFromSuperview();
}

void MiningViewController::cleanupToolAnimation() {
    toolAnimationTimer_ = nullptr;
    if (!animatingView_) return;
    animatingView_->stopAnimating();
    animatingView_->setHidden(true);
}

void MiningViewController::cleanupTutorialHand() {
    if (!tapHand_ || !tapHand_->superview()) return;
    tapHand_->layer()->removeAllAnimations();
    tapHand_->removeFromSuperview();
    tutorialHandRetired_ = true;
}

// ---- banner and tutorial ----

void MiningViewController::showIntroView() {
    showIntroView(MiningPages::localized(gameState_ && gameState_->hasMadeMoves() ? "S_HEADER_KEEP_MINING" : "S_XIB_HEADER_BEGIN_MINING"));
}

void MiningViewController::showIntroView(const String& text) {
    if (!introView_) return;
    if (introViewLabel_) introViewLabel_->setText(text);
    introView_->layer()->removeAllAnimations();
    AnimUtils::scalePopIn(introView_.get(), 0.2, 0.2);
    introView_->layer()->setOpacity(1);
    introView_->setAlpha(1);
    if (UIView* page = view(); page && introView_->superview() != page) page->addSubview(introView_.get());
    introView_->setHidden(false);
    RunLoop::main().perform(this, [this] { dismissIntroView(); }, 1.4);
}

void MiningViewController::dismissIntroView() {
    if (!introView_ || introView_->isHidden()) return;
    MiningAnimations::fadeOutFromFull(introView_.get(), 0.2);
    RunLoop::main().perform(this, [intro = introView_] { intro->setHidden(true); }, 0.2);
    if (savedPrizeCount() == 0 && tapHand_ && !tutorialHandRetired_) {
        tapHand_->setHidden(false);
        AnimUtils::tapping(tapHand_.get(), tapHand_->center());
    }
}

void MiningViewController::showMiningMiniTutorial() {
    auto* tutorials = dynamic_cast<MiniTutorialManagerBase*>(ClassFactory::instance().objectWithName("MiniTutorialProtocol").get());
    if (!tutorials) return;
    if (resource_ && resource_->tutorialData()) {
        tutorials->showMiniTutorialWithDictionary(resource_->tutorialData());
        return;
    }
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (Ref<CellBase> cell = board ? board->cellAtPoint(cellPoint_) : Ref<CellBase>()) tutorials->showMiniTutorialForCell(cell);
}

// ---- entering and leaving ----

void MiningViewController::didJumpIntoPage() {
    TouchViewController::didJumpIntoPage();
    updateGemButton();
    if (resource_ && !resource_->musicFileName().isEmpty()) {
        MusicController& music = MusicController::instance();
        if (music.playState() != 1) {
            if (music.secondaryFilename().contains(resource_->musicFileName())) music.setPlayState(1);
            else music.playBGMusic(resource_->musicFileName());
        }
    }
    if (!outofMovesDialogUp_) setEnableTaps(true);
    storeObserver_ = NotificationCenter::defaultCenter().observe("ProcessedTransactionResponseNotification", nullptr,
                                                                 [this](const Notification&) { refresh(); });
    // The mine covers the whole screen.
    MiningPages::drawBoard(false);
}

void MiningViewController::didJumpOutOfPage() {
    dismissIntroView();
    cleanupTutorialHand();
    confirmCloseDialogUp_ = false;
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    ViewControllerBase* now = root ? root->currentViewController() : nullptr;
    const std::string_view shown = now ? std::string_view(now->className()) : std::string_view();
    const bool toStore = shown == "StoreViewController" || shown == "ExpressStoreViewController";
    if (!toStore) {
        setEnableTaps(false);
        if (gameState_) addChangeEvent();
        gameState_ = nullptr;
        MusicController::instance().setPlayState(0);
        cleanupGridContainer();
        MiningPages::drawBoard(true);
    }
    RunLoop::main().cancelPerforms(this);
    TouchViewController::didJumpOutOfPage();
}

void MiningViewController::addChangeEvent() {
    if (!gameState_) return;
    Ref<CollectMinePrizeWithProratedRepairsChangeEvent> event = make<CollectMinePrizeWithProratedRepairsChangeEvent>();
    event->time = game().now();
    event->x = static_cast<int32_t>(cellPoint_.x * 120);
    event->z = static_cast<int32_t>(cellPoint_.z * 120);
    event->itemId = cellItemId_;
    event->rewards = gameState_->aggregatedPrizes();
    event->repairs = gameState_->repairs();
    event->toolItemId = gameState_->selectedTool() ? gameState_->selectedTool()->id() : 0;
    game().addChangeEvent(*event);
    UserInfoBase* player = game().userInfo().get();
    if (player) player->adjustFavorAmount(favorUsed_);
    if (game().appConstantForKey("isDeterministicLootEnabled").boolValue()) {
        Ref<BoardBase> board = BoardBase::ownBoard();
        if (Ref<CellBase> cell = board ? board->exactCellAtPoint(cellPoint_) : Ref<CellBase>()) cell->setLootedCount(cell->lootedCount() + 1);
    }
    for (const Dictionary::Entry& entry : *gameState_->aggregatedPrizes()) {
        const Array* records = entry.value.ptr<Array>();
        if (!records) continue;
        for (const Value& element : *records) {
            const Dictionary* record = element.ptr<Dictionary>();
            const int64_t quantity = record ? record->longLongForKey("quantity") : 0;
            if (quantity <= 0) continue;
            BoardManagerBase::instance().storeItem(record->intForKey("itemId"), quantity);
            Ref<ItemBase> item = ItemBase::loadById(record->intForKey("itemId"));
            auto* quests = dynamic_cast<VannicQuestManager*>(&QuestManagerBase::instance());
            if (item && !item->isConstructable() && quests) quests->gainItem(item.get(), quantity);
        }
    }
    favorUsed_ = 0;
}
