#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/QuestScreens/QuestIllustrationDialog.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/RewardLabel/AnimatedLabelView.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/Shell/GameContext.h"

DEFINE_CLASS(LumoraGameScreenServices)

bool LumoraGameScreenServices::isOneTapPurchaseEnabled() const {
    const auto* constants = GameContext::gameConstants();
    return constants && constants->isOneTapPurchaseEnabled();
}

void LumoraGameScreenServices::tryToShowQuestIllustrationDialogViewWithQuest(const Ref<Object>& quest) {
    Ref<QuestBase> story = cast<QuestBase>(quest);
    if (!story) return;
    if (Ref<QuestIllustrationDialogView> dialog = QuestIllustrationDialogView::viewWithQuest(story)) dialog->display();
}

namespace {
// Asked from the frame pass too: a screen not made yet is not made here.
const String& gameScreenName() {
    static const String name("GameViewController");
    return name;
}
Ref<GameViewController> gameScreenIfMade() { return cast<GameViewController>(CallCenter::currentInstanceOfViewController(gameScreenName())); }
Ref<GameViewController> gameScreenPage() { return cast<GameViewController>(CallCenter::getInstanceOfViewController(gameScreenName())); }
}  // namespace

int32_t LumoraGameScreenServices::mode() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen ? screen->mode() : 0;
}

bool LumoraGameScreenServices::isInDetailView() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen && screen->isInDetailView();
}

bool LumoraGameScreenServices::isInMovingOrEditingMode() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen && screen->inMovingEditingMode();
}

bool LumoraGameScreenServices::shouldShowCellStatus() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen ? screen->shouldShowCellStatus() : GameScreenServices::shouldShowCellStatus();
}

bool LumoraGameScreenServices::shouldShowCellParticle() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen ? screen->shouldShowCellParticle() : GameScreenServices::shouldShowCellParticle();
}

bool LumoraGameScreenServices::shouldShowCellStatusParticle() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen ? screen->shouldShowCellStatusParticle() : GameScreenServices::shouldShowCellStatusParticle();
}

Vertex LumoraGameScreenServices::detailViewSelectedCellPoint() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen ? screen->selectedCellPointInDetailsView() : Vertex{};
}

int32_t LumoraGameScreenServices::detailViewSelectedItemId() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen ? screen->selectedItemIdInDetailsView() : 0;
}

int32_t LumoraGameScreenServices::shownCitizenDetailsId() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen ? screen->shownCitizenDetailsId() : 0;
}

int32_t LumoraGameScreenServices::displayState() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen ? screen->displayState() : 0;
}

bool LumoraGameScreenServices::selectExpansionMode() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen && screen->selectExpansionMode();
}

bool LumoraGameScreenServices::placingCitizen() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen && screen->placingCitizen();
}

int32_t LumoraGameScreenServices::placeCitizenMode() const {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen ? screen->placeCitizenMode() : 0;
}

void LumoraGameScreenServices::enterPlaceCitizenMode(int32_t mode, int32_t citizenId, int32_t citizenItemId,
                                                     const Ref<Object>& fromCell, const Ref<Object>& targetCell) {
    if (Ref<GameViewController> screen = gameScreenPage())
        screen->enterPlaceCitizenMode(mode, citizenId, citizenItemId, cast<CellBase>(fromCell), cast<CellBase>(targetCell));
}

void LumoraGameScreenServices::setPlacingItemFromStorage(bool fromStorage) {
    if (Ref<GameViewController> screen = gameScreenPage()) screen->setPlacingItemFromStorage(fromStorage);
}

void LumoraGameScreenServices::showNoRoostDialog() {
    if (Ref<GameViewController> screen = gameScreenPage()) screen->showNoRoostDialog();
}

bool LumoraGameScreenServices::shouldShowQuestCompletionNotice(const Ref<Object>& quest) {
    Ref<GameViewController> screen = gameScreenIfMade();
    return !screen || screen->shouldShowQuestCompletionNotice(quest);
}

namespace {
// The screen only once its view is made: the header's places come from its views.
Ref<GameViewController> gameScreenWithView() {
    Ref<GameViewController> screen = gameScreenIfMade();
    return screen && screen->isViewLoaded() ? screen : Ref<GameViewController>();
}
}  // namespace

void LumoraGameScreenServices::showAnimatedLabelWithValuesAndIconPaths(
    const std::vector<std::pair<int64_t, String>>& valuesAndIcons, const Point& screenPoint) {
    // On the board's page, behind its HUD as the text labels are: a dialog covers them.
    Ref<GameViewController> screen = gameScreenWithView();
    if (!screen) return;
    UIView* parent = screen->view();
    Ref<Array> data = Array::mutableArray(valuesAndIcons.size() * 2);
    for (const auto& [value, icon] : valuesAndIcons) {
        data->addObject(Value(static_cast<long long>(value)));
        data->addObject(Value(icon));
    }
    Ref<AnimatedLabelView> label = make<AnimatedLabelView>();
    label->init();
    label->setupWithDataAtScreenPoint(data.get(), screenPoint);
    parent->addSubview(label.get());
    parent->sendSubviewToBack(label.get());
    constexpr float kDuration = 1.25f;
    label->animate(kDuration);
    // Once risen and back at its own size (the reset takes the default 0.2 s).
    RunLoop::main().perform(label.get(), [label] { label->removeFromSuperview(); }, kDuration + 0.25);
}

Size LumoraGameScreenServices::rewardTargetSize(int32_t rewardType, int64_t value) const {
    Ref<GameViewController> screen = gameScreenWithView();
    return screen ? screen->rewardSizeForType(rewardType, value) : Size{-1, -1};
}

Point LumoraGameScreenServices::collectTargetPoint(int32_t rewardType) const {
    Ref<GameViewController> screen = gameScreenWithView();
    return screen ? screen->rewardPositionForType(rewardType) : Point{-1, -1};
}

Size LumoraGameScreenServices::collectTargetSize(int32_t rewardType) const {
    Ref<GameViewController> screen = gameScreenWithView();
    return screen ? screen->collectSizeForType(rewardType) : Size{-1, -1};
}

String LumoraGameScreenServices::nameForRewardType(int64_t rewardType, int64_t value) const {
    return GameViewControllerBase::nameForRewardType(static_cast<int32_t>(rewardType), static_cast<int32_t>(value));
}

Ref<UIColor> LumoraGameScreenServices::textColorForRewardType(int64_t rewardType, int64_t value) const {
    return GameViewControllerBase::textColorForRewardType(static_cast<int32_t>(rewardType), static_cast<int32_t>(value));
}

void LumoraGameScreenServices::showAnimatedLabelWithText(const String& text, const Ref<UIColor>& color, const Point& screenPoint) {
    if (Ref<GameViewController> screen = gameScreenWithView()) screen->showAnimatedLabelWithText(text, color, screenPoint);
}

void LumoraGameScreenServices::questTaskIncremented(int32_t taskType, const ItemBase* item, int64_t value) {
    performSelector(ClassFactory::instance().objectWithName("WorldEventProtocol").get(), "incrementTasksOfType:withOptionalItem:value:",
                    {Value(taskType), item ? Value(Ref<Object>(const_cast<ItemBase*>(item))) : Value(), Value(static_cast<long long>(value))});
}
