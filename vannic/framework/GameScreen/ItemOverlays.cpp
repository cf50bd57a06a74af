#include "vannic/framework/GameScreen/ItemOverlays.h"

#include <algorithm>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIViewController.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/ItemScreens/ConfirmSellDialogView.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/ProfileInfo.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"

BEGIN_METHODS(ItemDetailsViewBase)
CLASS_METHOD("instance", &ItemDetailsViewBase::instance)
METHOD("cell", &ItemDetailsViewBase::cell)
METHOD("updateWithCell:", static_cast<void (ItemDetailsViewBase::*)(const Ref<CellBase>&)>(&ItemDetailsViewBase::updateWithCell))
METHOD("updateWithCell:onlyDetails:", static_cast<void (ItemDetailsViewBase::*)(const Ref<CellBase>&, bool)>(&ItemDetailsViewBase::updateWithCell))
METHOD("refresh", &ItemDetailsViewBase::refresh)
METHOD("canRefresh", &ItemDetailsViewBase::canRefresh)
METHOD("detailsShouldShow", &ItemDetailsViewBase::detailsShouldShow)
METHOD("refreshData", &ItemDetailsViewBase::refreshData)
METHOD("timeSinceLastUpdate", &ItemDetailsViewBase::timeSinceLastUpdate)
METHOD("showWithDelay:", &ItemDetailsViewBase::showWithDelay)
METHOD("show", &ItemDetailsViewBase::show)
METHOD("showing", &ItemDetailsViewBase::showing)
METHOD("hide", &ItemDetailsViewBase::hide)
METHOD("updatePosition", &ItemDetailsViewBase::updatePosition)
METHOD("panBeforeShow", &ItemDetailsViewBase::panBeforeShow)
METHOD("canShowWithConfirmView", &ItemDetailsViewBase::canShowWithConfirmView)
END_METHODS

BEGIN_METHODS(ItemModifyViewBase)
CLASS_METHOD("instance", &ItemModifyViewBase::instance)
METHOD("cell", &ItemModifyViewBase::cell)
CLASS_METHOD("instanceCreated", &ItemModifyViewBase::instanceCreated)
METHOD("updateWithCell:", static_cast<void (ItemModifyViewBase::*)(const Ref<CellBase>&)>(&ItemModifyViewBase::updateWithCell))
METHOD("updateWithCell:onlyDetails:", static_cast<void (ItemModifyViewBase::*)(const Ref<CellBase>&, bool)>(&ItemModifyViewBase::updateWithCell))
METHOD("refresh", &ItemModifyViewBase::refresh)
METHOD("updatePosition", &ItemModifyViewBase::updatePosition)
METHOD("show", &ItemModifyViewBase::show)
METHOD("hide", &ItemModifyViewBase::hide)
METHOD("showing", &ItemModifyViewBase::showing)
METHOD("timeSinceLastUpdate", &ItemModifyViewBase::timeSinceLastUpdate)
METHOD("detailsShouldShow", &ItemModifyViewBase::detailsShouldShow)
METHOD("rotateCell", &ItemModifyViewBase::rotateCell)
METHOD("storeCell", &ItemModifyViewBase::storeCell)
METHOD("sellCell", &ItemModifyViewBase::sellCell)
METHOD("moveCell", &ItemModifyViewBase::moveCell)
END_METHODS

BEGIN_METHODS(ItemMoveViewBase)
CLASS_METHOD("instance", &ItemMoveViewBase::instance)
METHOD("cell", &ItemMoveViewBase::cell)
METHOD("updateWithCell:", &ItemMoveViewBase::updateWithCell)
METHOD("updateWithCell:info:", &ItemMoveViewBase::updateWithCellInfo)
METHOD("refresh", &ItemMoveViewBase::refresh)
METHOD("updatePosition", &ItemMoveViewBase::updatePosition)
METHOD("show", &ItemMoveViewBase::show)
METHOD("hide", &ItemMoveViewBase::hide)
METHOD("showing", &ItemMoveViewBase::showing)
METHOD("timeSinceLastUpdate", &ItemMoveViewBase::timeSinceLastUpdate)
METHOD("detailsShouldShow", &ItemMoveViewBase::detailsShouldShow)
METHOD("confirmAction", &ItemMoveViewBase::confirmAction)
METHOD("cancelAction", &ItemMoveViewBase::cancelAction)
METHOD("rotateCell", &ItemMoveViewBase::rotateCell)
END_METHODS

namespace item_overlays {

Ref<Object> sharedOverlay(const char* className, const ClassInfo& base) {
    const ClassInfo* cls = ClassRegistry::classNamed(className);
    Ref<Object> made = (cls && cls->isSubclassOf(base) ? cls : &base)->createInstance();
    if (auto* view = dynamic_cast<XibView*>(made.get())) {
        view->init();
        view->setAutoresizingMask(0);
    }
    return made;
}

Point originAbove(const Point& screen, const Size& size) {
    const int64_t width = static_cast<int64_t>(size.width), height = static_cast<int64_t>(size.height);
    return Point{screen.x - static_cast<double>(width / 2), screen.y - static_cast<double>(height)};
}

Ref<CellBase> liveCell(const CellBase* cell) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board && cell ? board->exactCellAtPoint(cell->point(), cell->itemId()) : Ref<CellBase>();
}

double now() { return Clock::current()->now(); }

}  // namespace item_overlays

namespace {
constexpr int32_t kPlowedLandId = 2;
constexpr int32_t kItemThreeId = 3;

Ref<Object> gameScreen() { return CallCenter::getInstanceOfViewController("GameViewController"); }

// Overlays go onto a view already loaded; showing one never loads a page.
UIView* gameScreenView() {
    auto* screen = dynamic_cast<UIViewController*>(gameScreen().get());
    return screen && screen->isViewLoaded() ? screen->view() : nullptr;
}

UIView* currentPageView() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    UIViewController* page = root ? root->currentViewController() : nullptr;
    return page && page->isViewLoaded() ? page->view() : nullptr;
}

Point projected(const Vertex& anchor) {
    const DriveScene* scene = DriveEngine::currentScene();
    return scene ? scene->screenCoordinatesForVertex(anchor) : Point{};
}

// Item offset x and z, the detail offset above the cell's point.
Vertex overlayAnchor(const CellBase& cell) {
    const ItemBase* item = cell.itemPointer();
    const Vertex o = item ? item->offset() : Vertex{};
    const float d = item ? item->offsetDetail() : 0;
    const Vertex p = cell.point();
    return Vertex{p.x + o.x, d + p.y + o.y, p.z + o.z};
}

// The highest an overlay may stand: below the game screen's tool caption while it shows (it
// lies in front of the overlays), so the caption is read whole and never lies on their controls.
double topClearOfToolCaption(const Rect& bounds) {
    auto* screen = dynamic_cast<GameViewControllerBase*>(gameScreen().get());
    const UILabel* caption = screen ? screen->toolLabel().get() : nullptr;
    if (!caption || caption->isHidden() || caption->alpha() < 0.01 || caption->text().isEmpty() || !screen->isViewLoaded() ||
        caption->superview() != screen->view())
        return bounds.origin.y;
    const Rect c = caption->frame();
    return std::max(bounds.origin.y, c.origin.y + c.size.height);
}

// Above the cell, but inside the game screen: at the board's edge the overlay's buttons
// would otherwise lie past the window, out of a finger's reach.
void placeAbove(UIView& overlay, const CellBase& cell) {
    const Rect frame = overlay.frame();
    Point origin = item_overlays::originAbove(projected(overlayAnchor(cell)), frame.size);
    if (const UIView* screen = gameScreenView()) {
        const Rect b = screen->bounds();
        origin.x = std::max(b.origin.x, std::min(origin.x, b.origin.x + b.size.width - frame.size.width));
        origin.y = std::max(topClearOfToolCaption(b), std::min(origin.y, b.origin.y + b.size.height - frame.size.height));
    }
    overlay.setFrame(Rect{origin, frame.size});
}

bool addTo(UIView* parent, UIView& overlay) {
    if (!parent) return false;
    parent->addSubview(&overlay);
    parent->bringSubviewToFront(&overlay);
    if (auto* screen = dynamic_cast<GameViewControllerBase*>(gameScreen().get())) screen->bringMessagesToFront();
    return true;
}
}  // namespace

// ---------------------------------------------------------------- details

namespace {
Ref<ItemDetailsViewBase>& sharedDetailsView() {
    static Ref<ItemDetailsViewBase> shared;
    return shared;
}
}  // namespace

Ref<ItemDetailsViewBase> ItemDetailsViewBase::instance() {
    Ref<ItemDetailsViewBase>& shared = sharedDetailsView();
    if (!shared) shared = cast<ItemDetailsViewBase>(item_overlays::sharedOverlay("ItemDetailsView", staticClassInfo()));
    return shared;
}

const Ref<ItemDetailsViewBase>& ItemDetailsViewBase::existingInstance() { return sharedDetailsView(); }

void ItemDetailsViewBase::updateWithCell(const Ref<CellBase>& cell, bool onlyDetails) {
    cell_ = cell;
    onlyDetails_ = onlyDetails;
    refresh();
}

void ItemDetailsViewBase::refresh() {
    if (!canRefresh() || !detailsShouldShow()) {
        hide();
        return;
    }
    refreshData();
    lastUpdated_ = item_overlays::now();
    updatePosition();
}

bool ItemDetailsViewBase::detailsShouldShow() const {
    if (!cell_) return false;
    const int32_t itemId = cell_->itemId();
    GameContextBase& context = GameContextBase::instance();
    if (context.isCurrentBoardForeign()) {
        auto* visited = dynamic_cast<ProfileInfo*>(context.foreignProfileInfo().get());
        if (cell_->canWater() && visited && visited->water() > 0) return false;
        return itemId != kPlowedLandId && itemId != kItemThreeId;
    }
    if (itemId == kPlowedLandId || itemId == kItemThreeId || cell_->canHarvest()) return false;
    if (cell_->secondaryItemId() != 0 && !(cell_->isPreprocessingCompleted() && cell_->percentCompleted() < 1 && !cell_->isDead()))
        return false;
    return canShowWithConfirmView() || !ConfirmModel::instance().attachedCell();
}

String ItemDetailsViewBase::stateText() const {
    const ItemBase* item = cell_ ? cell_->itemPointer() : nullptr;
    if (!item) return String("");
    if (cell_->percentCompleted() >= 1) return StringFormats::localizedString("S_BASE_ITEM_READY_TO_HARVEST");
    if (cell_->isDead()) return StringFormats::localizedString("S_BASE_ITEM_WITHERED");
    if (item->showsConstruction() && cell_->flagIsSet(8) && cell_->secondsSinceStart() <= 29)
        return StringFormats::localizedString("S_BASE_ITEM_UNDER_CONSTRUCTION");
    if (item->maturity() >= 1) return StringFormats::shortTimeRemainingStringByInterval(cell_->secondsToMaturity());
    return String("");
}

void ItemDetailsViewBase::refreshData() {
    const String state = stateText();
    if (visitorNameLabel_) visitorNameLabel_->setHidden(!onlyDetails_);
    if (nameLabel_) nameLabel_->setHidden(onlyDetails_);
    if (percentLabel_) percentLabel_->setHidden(onlyDetails_);
    const ItemBase* item = cell_ ? cell_->itemPointer() : nullptr;
    const String name = item ? item->name() : String("");
    if (nameLabel_) nameLabel_->setText(name);
    if (visitorNameLabel_) visitorNameLabel_->setText(name);
    if (percentLabel_) percentLabel_->setText(state);
}

void ItemDetailsViewBase::showWithDelay(float seconds) {
    const int32_t token = ++showToken_;
    willShow_ = showPending_ = false;
    if (!(seconds > 0)) {
        show();
        return;
    }
    willShow_ = showPending_ = true;
    RunLoop::main().perform(this, [this, token] {
        if (token != showToken_) return;
        showPending_ = false;
        show();
    }, seconds);
}

void ItemDetailsViewBase::show() {
    willShow_ = false;
    if (canSeeMe_ || !canRefresh() || !detailsShouldShow()) return;
    UIView* page = currentPageView();
    if (!page) return;
    page->addSubview(this);
    page->sendSubviewToBack(this);
    canSeeMe_ = true;
}

void ItemDetailsViewBase::hide() {
    ++showToken_;
    willShow_ = showPending_ = false;
    cell_ = {};
    if (!canSeeMe_) return;
    removeFromSuperview();
    canSeeMe_ = false;
}

Vertex ItemDetailsViewBase::offset() const {
    const ItemBase* item = cell_ ? cell_->itemPointer() : nullptr;
    if (!item) return Vertex{};
    const Vertex o = item->offset();
    return Vertex{o.x, o.y + item->offsetDetail(), o.z};
}

void ItemDetailsViewBase::updatePosition() {
    if (!cell_) return;
    const Vertex p = cell_->point(), o = offset();
    const Point s = projected(Vertex{p.x + o.x, p.y + o.y, p.z + o.z});
    const Rect frame = this->frame();
    const int64_t width = static_cast<int64_t>(frame.size.width), height = static_cast<int64_t>(frame.size.height);
    setFrame(Rect{{s.x - static_cast<double>(width / 2), s.y - static_cast<double>(height / 2)}, frame.size});
}

// ---------------------------------------------------------------- modify

namespace {
Ref<ItemModifyViewBase>& sharedModifyView() {
    static Ref<ItemModifyViewBase> shared;
    return shared;
}
}  // namespace

Ref<ItemModifyViewBase> ItemModifyViewBase::instance() {
    Ref<ItemModifyViewBase>& shared = sharedModifyView();
    if (!shared) shared = cast<ItemModifyViewBase>(item_overlays::sharedOverlay("ItemModifyView", staticClassInfo()));
    return shared;
}

bool ItemModifyViewBase::instanceCreated() { return static_cast<bool>(sharedModifyView()); }

const Ref<ItemModifyViewBase>& ItemModifyViewBase::existingInstance() { return sharedModifyView(); }

void ItemModifyViewBase::updateWithCell(const Ref<CellBase>& cell, bool onlyDetails) {
    cell_ = cell;
    onlyDetails_ = onlyDetails;
    refresh();
}

void item_overlays::setControl(UIButton* button, UIView* image, UIView* label, bool enabled) {
    const double alpha = enabled ? 1.0 : kUnusableAlpha;
    if (button) {
        button->setEnabled(enabled);
        button->setAlpha(alpha);
    }
    if (image) image->setAlpha(alpha);
    if (label) label->setAlpha(alpha);
}

void ItemModifyViewBase::refresh() {
    if (!cell_) {
        hide();
        return;
    }
    item_overlays::setControl(rotateButton_.get(), rotateImageView_.get(), rotateLabel_.get(), cell_->isRotatable());
    item_overlays::setControl(storeButton_.get(), storeImageView_.get(), storeLabel_.get(), cell_->canStore());
    item_overlays::setControl(sellButton_.get(), sellImageView_.get(), sellLabel_.get(), cell_->canSell());
    if (!detailsShouldShow()) {
        hide();
        return;
    }
    if (visitorNameLabel_) visitorNameLabel_->setHidden(!onlyDetails_);
    if (nameLabel_) nameLabel_->setHidden(onlyDetails_);
    if (percentLabel_) percentLabel_->setHidden(onlyDetails_);
    lastUpdated_ = item_overlays::now();
    updatePosition();
}

void ItemModifyViewBase::updatePosition() {
    if (cell_) placeAbove(*this, *cell_);
}

void ItemModifyViewBase::show() {
    if (canSeeMe_ || !detailsShouldShow() || !cell_) return;
    canSeeMe_ = addTo(gameScreenView(), *this);
}

void ItemModifyViewBase::hide() {
    cell_ = {};
    if (!canSeeMe_) return;
    removeFromSuperview();
    canSeeMe_ = false;
}

void ItemModifyViewBase::rotateCell() {
    if (cell_ && cell_->isRotatable()) performSelector(gameScreen().get(), "rotateCell:", {Value(cell_)});
}

void ItemModifyViewBase::storeCell() {
    const ItemBase* item = cell_ ? cell_->itemPointer() : nullptr;
    if (!item || !item->isStorable() || cell_->isInPreparation() || cell_->isUnderConstruction() || cell_->isBeingBuilt()) return;
    performSelector(gameScreen().get(), "storeCell:", {Value(cell_)});
}

void ItemModifyViewBase::sellCell() {
    if (cell_) performSelector(gameScreen().get(), "sellCell:", {Value(cell_)});
}

// ---------------------------------------------------------------- move

namespace {
Ref<ItemMoveViewBase>& sharedMoveView() {
    static Ref<ItemMoveViewBase> shared;
    return shared;
}
}  // namespace

Ref<ItemMoveViewBase>& ItemMoveViewBase::shared() {
    Ref<ItemMoveViewBase>& made = sharedMoveView();
    if (!made) made = cast<ItemMoveViewBase>(item_overlays::sharedOverlay("ItemMoveView", staticClassInfo()));
    return made;
}

const Ref<ItemMoveViewBase>& ItemMoveViewBase::existingInstance() { return sharedMoveView(); }

Ref<ItemMoveViewBase> ItemMoveViewBase::instance() { return shared(); }

void ItemMoveViewBase::updateWithCell(const Ref<CellBase>& cell) {
    if (cell) cell_ = cell;
    refresh();
}

void ItemMoveViewBase::refresh() {
    if (acceptTutorialArrow_) acceptTutorialArrow_->setHidden(true);
    if (cancelButton_) cancelButton_->setEnabled(true);
    if (!cell_) {
        hide();
        return;
    }
    const bool rotatable = !cell_->phantom() && cell_->isRotatable();
    item_overlays::setControl(rotateButton_.get(), nullptr, rotateLabel_.get(), rotatable);
    const bool valid = CursorBase::instance().cursorValidAtCurrentPoint();
    item_overlays::setControl(confirmButton_.get(), nullptr, confirmLabel_.get(), valid);
    if (TutorialHelper::service()->isUserInTutorial() && valid) {
        item_overlays::setControl(rotateButton_.get(), nullptr, rotateLabel_.get(), false);
        item_overlays::setControl(cancelButton_.get(), nullptr, cancelLabel_.get(), false);
        if (acceptTutorialArrow_) acceptTutorialArrow_->setHidden(false);
    }
    lastUpdated_ = item_overlays::now();
    updatePosition();
}

void ItemMoveViewBase::updatePosition() {
    if (cell_) placeAbove(*this, *cell_);
}

void ItemMoveViewBase::show() {
    if (canSeeMe_ || !detailsShouldShow() || !cell_) return;
    canSeeMe_ = addTo(gameScreenView(), *this);
}

void ItemMoveViewBase::hide() {
    cell_ = {};
    if (!canSeeMe_) return;
    removeFromSuperview();
    canSeeMe_ = false;
}

void ItemMoveViewBase::confirmAction() {
    performSelector(gameScreen().get(), "confirmMoveAtCell:", {Value(cell_)});
    hide();
}

void ItemMoveViewBase::cancelAction() {
    performSelector(gameScreen().get(), "cancelMove");
    hide();
}

void ItemMoveViewBase::rotateCell() {
    if (cell_ && cell_->isRotatable()) performSelector(gameScreen().get(), "rotateCell:generateEvent:", {Value(cell_), Value(false)});
}
