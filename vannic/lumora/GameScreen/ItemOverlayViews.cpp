#include "vannic/lumora/GameScreen/ItemOverlayViews.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/ItemScreens/ConfirmSellDialogView.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/GameScreen/GameViewController.h"

BEGIN_METHODS(ItemDetailsView)
CLASS_METHOD("instance", &ItemDetailsView::instance)
METHOD("hideTimer:", &ItemDetailsView::hideTimer)
END_METHODS

BEGIN_METHODS(ItemModifyView)
CLASS_METHOD("instance", &ItemModifyView::instance)
CLASS_METHOD("canStoreCell:", &ItemModifyView::canStoreCell)
END_METHODS

BEGIN_METHODS(ItemMoveView)
CLASS_METHOD("instance", &ItemMoveView::instance)
METHOD("trySelectCellAtCurrentPoint", &ItemMoveView::trySelectCellAtCurrentPoint)
END_METHODS

namespace {
constexpr int32_t kMarketMode = 6;
constexpr int32_t kStorageMode = 10;
constexpr int32_t kMoveMode = 11;
constexpr int32_t kUpgradeAndMoveMode = 14;
constexpr int32_t kSecondsPerDay = 86400, kSecondsPerHour = 3600, kSecondsPerMinute = 60;
constexpr double kSelectionRetrySeconds = 0.1;
constexpr int32_t kSelectionRetries = 20;

Ref<GameViewController> gameScreen() { return cast<GameViewController>(CallCenter::getInstanceOfViewController("GameViewController")); }

int32_t gameMode() {
    Ref<GameViewController> screen = gameScreen();
    return screen ? screen->mode() : 0;
}

void setViewHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

// Downloaded texts go through the checked formatter: a stray specifier reads nothing.
String localizedFormat(const char* key, int64_t first, int64_t second) {
    return format(StringFormats::localizedString(key).c_str(), first, second);
}

int32_t& retryCount() {
    static int32_t retries = 0;
    return retries;
}
}  // namespace

// ---------------------------------------------------------------- at rest

namespace {
template <class Overlay>
bool registeredAs(const char* name) {
    return ClassRegistry::hasClassNamed(name) && ClassRegistry::classNamed(name) == &Overlay::staticClassInfo();
}

template <class Overlay>
bool ofClass(const Object* overlay) {
    return overlay && &overlay->classInfo() == &Overlay::staticClassInfo();
}
}  // namespace

// Only overlays already made: the refresh by name makes them. Each class answers "instance"
// with its shared overlay and answers what the refresh asks with the framework's operations;
// the move overlay's answer also depends on the mode, but a hidden one is left alone either way.
bool itemOverlaysAtRest() {
    if (!registeredAs<ItemDetailsView>("ItemDetailsView") || !registeredAs<ItemModifyView>("ItemModifyView") ||
        !registeredAs<ItemMoveView>("ItemMoveView"))
        return false;
    const Ref<ItemMoveViewBase>& move = ItemMoveViewBase::existingInstance();
    if (!ofClass<ItemMoveView>(move.get()) || move->showing()) return false;
    const Ref<ItemDetailsViewBase>& details = ItemDetailsViewBase::existingInstance();
    if (!ofClass<ItemDetailsView>(details.get()) || !details->atRest()) return false;
    const Ref<ItemModifyViewBase>& modify = ItemModifyViewBase::existingInstance();
    return ofClass<ItemModifyView>(modify.get()) && !modify->showing();
}

// ---------------------------------------------------------------- details

bool ItemDetailsView::detailsShouldShow() const {
    if (!cell_) return false;
    if (GameContextBase::instance().isCurrentBoardForeign()) return ItemDetailsViewBase::detailsShouldShow();
    const ItemBase* item = cell_->itemPointer();
    if (!item) return false;
    const bool complete = cell_->percentCompleted() >= 1;
    if (item->isAnimal() && cell_->startTime() >= 1 && !complete) return true;
    if ((item->isTree() || item->isDecoration()) && !complete) return true;
    return item->isBuilding() && (item->maturity() < 1 || !complete);
}

String ItemDetailsView::timeLeftText(int64_t t) {
    if (t >= kSecondsPerDay) return localizedFormat("S_BASE_DAYS_AND_HOURS", t / kSecondsPerDay, t % kSecondsPerDay / kSecondsPerHour);
    if (t >= kSecondsPerHour) return localizedFormat("S_BASE_HOURS_AND_MINUTES", t / kSecondsPerHour, t % kSecondsPerHour / kSecondsPerMinute);
    if (t >= kSecondsPerMinute) return localizedFormat("S_BASE_MINUTES_AND_SECONDS", t / kSecondsPerMinute, t % kSecondsPerMinute);
    return format(StringFormats::localizedString("S_BASE_SECONDS_ONLY").c_str(), t);
}

void ItemDetailsView::refreshData() {
    const ItemBase* item = cell_ ? cell_->itemPointer() : nullptr;
    if (!item) return;
    String state("");
    if (cell_->isInPreparation() || cell_->isUnderConstruction() || cell_->isBeingAdded())
        state = StringFormats::localizedString("S_BASE_UNDER_CONSTRUCTION");
    else if (item->isTree() || item->isDecoration() || (item->isBuilding() && item->maturity() > 0) || (item->isAnimal() && cell_->startTime() >= 1))
        state = StringFormats::shortTimeRemainingStringByInterval(cell_->secondsToMaturity());
    hideTimer(onlyDetails_);
    setViewHidden(visitorNameLabel_.get(), !onlyDetails_);
    if (nameLabel_) nameLabel_->setText(item->name());
    if (visitorNameLabel_) visitorNameLabel_->setText(item->name());
    if (percentLabel_) percentLabel_->setText(state);
    if (item->maturity() == 0) {
        hideTimer(true);
        setViewHidden(visitorNameLabel_.get(), false);
        return;
    }
    const double left = cell_->secondsToMaturity();
    if (timeLeftLabel_) timeLeftLabel_->setText(timeLeftText(left > 0 ? static_cast<int64_t>(left) : 0));
}

void ItemDetailsView::hideTimer(bool hidden) {
    for (UIView* view : {static_cast<UIView*>(clockImage_.get()), static_cast<UIView*>(timeLeftLabel_.get()),
                         static_cast<UIView*>(collectLabel_.get()), collectView_.get(), static_cast<UIView*>(nameLabel_.get()),
                         static_cast<UIView*>(percentLabel_.get())})
        setViewHidden(view, hidden);
}

void ItemDetailsView::show() {
    ItemDetailsViewBase::show();
    // Above the HUD.
    if (canSeeMe_ && superview()) superview()->bringSubviewToFront(this);
}

void ItemDetailsView::updatePosition() {
    if (!cell_) return;
    const ItemBase* item = cell_->itemPointer();
    const Vertex p = cell_->point(), o = item ? item->offset() : Vertex{};
    const float d = item ? item->offsetDetail() : 0;
    const DriveScene* scene = DriveEngine::currentScene();
    const Point s = scene ? scene->screenCoordinatesForVertex(Vertex{p.x - d + o.x, p.y + o.y, p.z - d + o.z}) : Point{};
    const Rect frame = this->frame();
    setFrame(Rect{item_overlays::originAbove(s, frame.size), frame.size});
}

// ---------------------------------------------------------------- modify

void ItemModifyView::updateWithCell(const Ref<CellBase>& cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    ItemModifyViewBase::updateWithCell(item && item->isFoliage() ? Ref<CellBase>() : cell, false);
}

bool ItemModifyView::canStoreCell(const CellBase* cell) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    return item && cell->isReady() && cell->secondaryItemId() <= 0 && !item->isHabitat() && !item->isBuilding();
}

void ItemModifyView::refresh() {
    ItemModifyViewBase::refresh();
    if (!cell_) return;
    if (!canStoreCell(cell_.get())) item_overlays::setControl(storeButton_.get(), nullptr, storeLabel_.get(), false);
    const auto* manager = dynamic_cast<const CreatureBoardManager*>(&BoardManagerBase::instance());
    if (manager && !manager->canSellCell(cell_.get())) item_overlays::setControl(sellButton_.get(), nullptr, sellLabel_.get(), false);
}

void ItemModifyView::sellCell() {
    Ref<CellBase> live = item_overlays::liveCell(cell_.get());
    if (live) ConfirmSellDialogView::dialogWithCell(live.get())->show();
}

void ItemModifyView::moveCell() {
    Ref<CellBase> cell = cell_;
    if (!cell) return;
    // No move overlay is handed out while a placed cell moves (mode 11).
    if (Ref<ItemMoveViewBase> moveView = ItemMoveView::instance()) {
        moveView->updateWithCell(cell);
        moveView->show();
    }
    if (Ref<GameViewController> screen = gameScreen()) screen->setMovingItem(true);
    hide();
}

// ---------------------------------------------------------------- move

Ref<ItemMoveViewBase> ItemMoveView::instance() {
    if (gameMode() == kMoveMode) return {};
    return shared();
}

void ItemMoveView::updateWithCellInfo(const Ref<CellBase>& cell, const String& info) {
    updateWithCell(cell);
    info_ = info;
}

void ItemMoveView::refresh() {
    ItemMoveViewBase::refresh();
    if (!cell_ || gameMode() != kMarketMode) return;
    if (!BoardManagerBase::instance().canOccupyCellWithPoint(cell_->point(), cell_->itemId(), cell_.get()))
        item_overlays::setControl(confirmButton_.get(), nullptr, nullptr, false);
}

void ItemMoveView::show() {
    // Each placement's first confirm counts.
    lastConfirmTime_ = -1;
    ItemMoveViewBase::show();
    if (!tutorialArrow_) return;
    if (TutorialHelper::service()->isUserInTutorial()) {
        tutorialArrow_->setHidden(false);
        TutorialHelper::service()->flashArrow(Ref<Object>(tutorialArrow_), 100);
    } else {
        tutorialArrow_->setHidden(true);
    }
}

void ItemMoveView::cancelAction() {
    Ref<GameViewController> screen = gameScreen();
    if (!screen) return;
    screen->cancelMove();
    screen->exitEditMode();
}

void ItemMoveView::confirmAction() {
    Ref<GameViewController> screen = gameScreen();
    Ref<CellBase> cell = cell_;
    if (!screen || !cell) return;
    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    if (lastConfirmTime_ >= 0 && now - lastConfirmTime_ < kConfirmSpacing) return;
    lastConfirmTime_ = now;
    TutorialHelper::service()->tappedOnAcceptButton();
    lastCellPoint_ = cell->point();
    // Read before the placement takes one out of storage.
    Ref<UserItem> stored = UserItem::loadById(cell->itemId());
    const int64_t storedCount = stored ? stored->count() : 0;
    if (screen->mode() == kUpgradeAndMoveMode) {
        performSelector(screen.get(), "completeUpgradeCell:", {Value(cell)});
        screen->exitEditMode();
    } else {
        screen->confirmMoveAtCell(cell.get(), info_);
    }
    const ItemBase* item = cell->itemPointer();
    const int32_t mode = screen->mode();
    if (!(item && item->isStamp()) || (mode == kStorageMode && storedCount < 2) || mode == kMoveMode) {
        hide();
        trySelectCellAtCurrentPoint();
    }
}

int32_t ItemMoveView::selectionRetries() { return retryCount(); }

void ItemMoveView::trySelectCellAtCurrentPoint() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CellBase> found = board ? board->cellAtPoint(lastCellPoint_) : Ref<CellBase>();
    int32_t& retries = retryCount();
    if (found || retries >= kSelectionRetries) {
        retries = 0;
        GameControllerBase::instance().setSelectedCell(found);
        return;
    }
    ++retries;
    RunLoop::main().perform(this, [this] { trySelectCellAtCurrentPoint(); }, kSelectionRetrySeconds);
}
