#include "vannic/lumora/Items/SiloViewController.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/framework/Market/ShopGrid.h"
#include "vannic/lumora/Items/StorageScreenSupport.h"

BEGIN_METHODS(SiloViewController)
    METHOD("refreshSiloView", &SiloViewController::refreshSiloView)
    METHOD("dismissed", &SiloViewController::dismissed)
    METHOD("upgradeSilo", &SiloViewController::upgradeSilo)
    METHOD("enter", &SiloViewController::enter)
    METHOD("exit", &SiloViewController::exit)
END_METHODS
BEGIN_METHODS(SiloItemView)
    METHOD("itemButtonPressed", &SiloItemView::itemButtonPressed)
END_METHODS

namespace {
const char* const kSiloCellIdentifier = "SiloTableViewCell";

// The storage limit the cell's item gives for the type; 0 for other items.
int32_t storageLimitOf(const CellBase* cell, int32_t storageType) {
    const auto* item = cell ? dynamic_cast<const CreatureItem*>(cell->itemPointer()) : nullptr;
    return item ? item->getStorageLimit(storageType) : 0;
}
}  // namespace

SiloViewController::SiloViewController() : VannicViewController(String("SiloViewController"), nullptr) {}

SiloViewController::~SiloViewController() {
    if (siloItemsTableView_) siloItemsTableView_->setDataSource(nullptr);
}

float SiloViewController::fillFraction(int64_t total, int32_t capacity) {
    const float fill = static_cast<float>(total) / static_cast<float>(capacity);
    if (std::isnan(fill) || fill > 1) return 1;
    return fill < 0 ? 0 : fill;
}

double SiloViewController::markerY(float fill, double parentHeight, double markerHeight) {
    return (1.0 - fill) * parentHeight - markerHeight / 2;
}

float SiloViewController::zoomForItemSize(int32_t width, int32_t height) {
    return static_cast<float>((static_cast<double>(width) + height) * 450.0 / 820.0);
}

Vertex SiloViewController::focusOffsetForItemSize(int32_t width, int32_t height) {
    return Vertex{static_cast<float>(width / 120.0 * -0.1), 0, static_cast<float>(height / 120.0 * -1.1)};
}

void SiloViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
    if (siloItemsTableView_) {
        siloItemsTableView_->setDataSource(this);
        siloItemsTableView_->setDelegate(this);
        // The interface file's gap above the first card is in unscaled points.
        const double top = siloItemsTableView_->contentInset().top * ConfigManager::instance().C_SCALING_FACTOR();
        siloItemsTableView_->setContentInset(EdgeInsets{top, 0, 0, 0});
    }
}

void SiloViewController::viewWillAppear(bool animated) {
    VannicViewController::viewWillAppear(animated);
    cell_ = GameControllerBase::instance().selectedCell();
    currentItems_.clear();
    hasList_ = false;
    Ref<SiloItemView> sample = make<SiloItemView>();
    sample->init();
    cachedSiloItemFrameSize_ = sample->frame().size;
    refreshSiloView();
    enter();
}

void SiloViewController::willJumpOutOfPage() {
    VannicViewController::willJumpOutOfPage();
    cell_ = nullptr;
}

void SiloViewController::refreshSiloView() {
    refreshSiloItemsTableView();
    refreshCapacityBar();
    if (capacityLabel_)
        capacityLabel_->setText(format(StringFormats::localizedString("S_SILO_CAPACITY").c_str(), totalSiloItemCount(), siloMaxCapacity()));
    const ItemBase* item = cell_ ? cell_->itemPointer() : nullptr;
    if (upgradeButton_) upgradeButton_->setHidden(!item || !item->upgradedItem());
}

void SiloViewController::setupCurrentItems() {
    currentItems_.clear();
    hasList_ = true;
    Ref<Dictionary> stored = GameContextBase::instance().storedItems();
    if (!stored) return;
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    for (const Dictionary::Entry& entry : *stored) {
        Ref<UserItem> record = entry.value.as<UserItem>();
        if (record && storageLimitOf(cell_.get(), manager.getStorageType(record->itemId())) != 0) currentItems_.push_back(record);
    }
}

void SiloViewController::refreshSiloItemsTableView() {
    setupCurrentItems();
    if (siloItemsTableView_) siloItemsTableView_->reloadData();
}

// Counts are 64-bit: a sum cut to 32 bits would show a full silo as nearly empty.
int64_t SiloViewController::totalSiloItemCount() {
    if (!hasList_) setupCurrentItems();
    int64_t total = 0;
    for (const Ref<UserItem>& record : currentItems_)
        if (__builtin_add_overflow(total, record->count(), &total)) return INT64_MAX;
    return total;
}

int32_t SiloViewController::siloMaxCapacity() {
    cell_ = CreatureBoardManager::instance().firstFinishedCellForItemSelector("isRegularSilo");
    const ItemBase* item = cell_ ? cell_->itemPointer() : nullptr;
    Ref<Dictionary> info = item ? item->info() : Ref<Dictionary>();
    Ref<Dictionary> capacity = info ? info->dictionaryForKey("capacity") : Ref<Dictionary>();
    return capacity ? capacity->objectForKey(kShownStorageType).intValue() : 0;
}

void SiloViewController::refreshCapacityBar() {
    if (!capacityIndicator_) return;
    const float fill = fillFraction(totalSiloItemCount(), siloMaxCapacity());
    UIView* parent = capacityIndicator_->superview();
    const double parentHeight = parent ? parent->bounds().size.height : 0;
    Rect frame = capacityIndicator_->frame();
    frame.origin = Point{0, parentHeight};
    capacityIndicator_->setFrame(frame);
    const double y = markerY(fill, parentHeight, frame.size.height);
    Ref<UIImageView> marker = capacityIndicator_;
    UIView::animateWithDuration(kMarkerSeconds, [marker, y] {
        Rect moved = marker->frame();
        moved.origin.y = y;
        marker->setFrame(moved);
    });
}

void SiloViewController::close() {
    exit();
    GameControllerBase::instance().setSelectedCell(nullptr);
    storage_screens::jump("GameViewController", kCloseAnimation, false);
}

void SiloViewController::dismissed() { close(); }

void SiloViewController::upgradeSilo() {
    if (cell_) storage_screens::askGameScreen("upgradeMenuSelected:", {Value(cell_)});
    close();
}

void SiloViewController::enter() {
    if (!storage_screens::isCurrentPage(this) || !cell_) return;
    GameInputHandler& input = GameInputHandler::instance();
    input.pauseAllInput();
    input.cancelTouch();
    const Vertex point = cell_->point();
    storage_screens::askGameScreen("setSelectedCellPointInDetailsView:", {Value(VertexObj::vertexObjWithVertex(point))});
    storage_screens::askGameScreen("setSelectedItemIdInDetailsView:", {Value(cell_->itemId())});
    DriveScene* scene = DriveEngine::currentScene();
    const ItemBase* item = cell_->itemPointer();
    if (!scene || !item) return;
    if (const VannicCameraBase* camera = scene->camera()) {
        oldZoom_ = camera->zoom();
        oldCameraTarget_ = camera->target();
    }
    const Size bounds = view()->bounds().size;
    scene->zoomToTarget(zoomForItemSize(item->width(), item->height()), Point{bounds.width, bounds.height});
    const Vertex offset = focusOffsetForItemSize(item->width(), item->height());
    GameControllerBase::instance().focusCameraOnPoint(Vertex{point.x + offset.x, point.y, point.z + offset.z});
}

void SiloViewController::exit() {
    if (auto* controller = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance())) controller->refreshContextualMenu();
    storage_screens::askGameScreen("resetSelectedInDetailView");
    if (oldZoom_ <= 0.1f) return;
    if (DriveScene* scene = DriveEngine::currentScene()) {
        const Size bounds = view()->bounds().size;
        scene->zoomToTarget(oldZoom_, Point{bounds.width, bounds.height});
    }
    GameControllerBase::instance().focusCameraOnPoint(oldCameraTarget_);
    oldZoom_ = 0;
    oldCameraTarget_ = Vertex{};
}

long SiloViewController::tableViewNumberOfRowsInSection(UITableView& tableView, long) {
    const ShopGrid grid = ShopGrid::forTable(tableView.bounds().size.width, cachedSiloItemFrameSize_.width,
                                             static_cast<int64_t>(currentItems_.size()));
    return static_cast<long>(grid.rows);
}

double SiloViewController::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return cachedSiloItemFrameSize_.height;
}

Ref<UITableViewCell> SiloViewController::tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {
    Ref<UITableViewCell> cell = tableView.dequeueReusableCellWithIdentifier(kSiloCellIdentifier);
    if (!cell) cell = make<UITableViewCell>(UITableViewCell::StyleDefault, String(kSiloCellIdentifier));
    for (const Ref<UIView>& old : std::vector<Ref<UIView>>(cell->contentView()->subviews())) old->removeFromSuperview();
    const ShopGrid grid = ShopGrid::forTable(tableView.bounds().size.width, cachedSiloItemFrameSize_.width,
                                             static_cast<int64_t>(currentItems_.size()));
    for (int64_t position = 0; position < grid.cardsPerRow; ++position) {
        const int64_t index = grid.recordIndex(indexPath.row, position);
        if (index >= static_cast<int64_t>(currentItems_.size())) break;
        Ref<SiloItemView> card = make<SiloItemView>();
        card->init();
        card->setFrame(Rect{Point{grid.xForPosition(position), 0}, cachedSiloItemFrameSize_});
        card->setupWithUserItem(currentItems_[static_cast<size_t>(index)]);
        cell->contentView()->addSubview(card.get());
    }
    cell->setBackgroundColor(UIColor::clearColor());
    return cell;
}

// ---------------------------------------------------------------- card

void SiloItemView::setupWithUserItem(const Ref<UserItem>& record) {
    userItem_ = record;
    Ref<ItemBase> item = record ? ItemBase::loadById(record->itemId()) : Ref<ItemBase>();
    if (itemNameLabel_) itemNameLabel_->setText(item ? item->name() : String());
    if (quantityLabel_) quantityLabel_->setText(format("x%@", StringFormats::stringWithAmount(record ? record->count() : 0)));
    if (itemImageView_ && item) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    if (itemButton_) itemButton_->setExclusiveTouch(true);
}

void SiloItemView::itemButtonPressed() {
    if (userItem_) storage_screens::showStashDetails(userItem_);
}
