#include "vannic/framework/BoardDialogs/BuildingUpgradeViewControllerBase.h"

#include <algorithm>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/BoardDialogs/CellDialogSupport.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemUpgradeHelper.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"

BEGIN_METHODS(BuildingUpgradeViewControllerBase)
METHOD("refresh", &BuildingUpgradeViewControllerBase::refresh)
METHOD("upgrade:", &BuildingUpgradeViewControllerBase::upgrade)
METHOD("handleUpgradeFail", &BuildingUpgradeViewControllerBase::handleUpgradeFail)
METHOD("requestPart:", &BuildingUpgradeViewControllerBase::requestPart)
METHOD("playTapSound", &BuildingUpgradeViewControllerBase::playTapSound)
METHOD("dismissed:", &BuildingUpgradeViewControllerBase::dismissed)
METHOD("cleanup", &BuildingUpgradeViewControllerBase::cleanup)
METHOD("viewDidUnload", &BuildingUpgradeViewControllerBase::viewDidUnload)
END_METHODS

namespace {
constexpr int32_t kUpgradeGameAction = 36;
constexpr int32_t kCoins = 0;
constexpr int32_t kPremium = 1;

void hide(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}
void setText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}
String timeText(const ItemBase& item) {
    Ref<Array> parts = ItemBase::maturityStrings(item.maturity());
    const String value = parts && parts->count() > 0 ? parts->objectAtIndex(0).stringValue() : String("");
    const String unit = parts && parts->count() > 1 ? parts->objectAtIndex(1).stringValue() : String("");
    return format("%@ %@", value, unit);
}
void jumpToPage(const char* page, int32_t animation) {
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "jumpToPageNamed:withAnimation:",
                    {Value(page), Value(animation)});
}
// A dot view of half the picture's size centred at the point.
Ref<UIImageView> dotView(const Ref<UIImage>& image, const Point& centre) {
    Ref<UIImageView> view = make<UIImageView>();
    const Size size = image ? image->size() : Size{};
    view->setImage(image);
    view->setFrame(makeRect(0, 0, size.width / 2, size.height / 2));
    view->setCenter(centre);
    return view;
}
}  // namespace

BuildingUpgradeViewControllerBase::BuildingUpgradeViewControllerBase()
    : VannicViewController("BuildingUpgradeViewController", nullptr) {}

BuildingUpgradeViewControllerBase::~BuildingUpgradeViewControllerBase() { cleanup(); }

const char* BuildingUpgradeViewControllerBase::dotImageName(bool upgradeRank, bool filled) {
    if (upgradeRank) return filled ? "upgrade_progress_upgrade_fill.png" : "upgrade_progress_upgrade_empty.png";
    return filled ? "upgrade_progress_dot_fill.png" : "upgrade_progress_dot_empty.png";
}

void BuildingUpgradeViewControllerBase::viewDidLoad() {
    VannicViewController::viewDidLoad();
    refresh();
}

void BuildingUpgradeViewControllerBase::viewDidUnload() { cleanup(); }

void BuildingUpgradeViewControllerBase::refresh() {
    if (!cell_) return;
    Ref<ItemBase> item = cell_->item();
    if (!item) return;
    Ref<ItemBase> next = item->upgradedItem();
    ItemUpgradeHelper& chain = ItemUpgradeHelper::instance();
    const int32_t unrotated = item->unrotatedItemId();
    std::set<int32_t> upgradeRanks;
    if (Ref<Array> levels = chain.texUpgradeLevels(unrotated))
        for (const Value& level : *levels) upgradeRanks.insert(level.intValue());
    setBarProgressWithNumberOfRanks(chain.totalUpgradeLevels(unrotated), chain.itemLevel(unrotated), upgradeRanks);

    const int32_t level = chain.itemLevel(unrotated);
    setText(currentEarnRankLabel_.get(), format("%d", level));
    setText(nextEarnRankLabel_.get(), format("%d", level + 1));
    setText(currentNameLabel_.get(), item->name());
    CellDialogs::showThumbnail(currentLevelImage_.get(), item.get());
    setText(currentTimeLabel_.get(), timeText(*item));
    setText(currentEarnLabel_.get(), StringFormats::stringWithAmount(static_cast<long long>(item->adjustedIncome())));
    if (next) {
        setText(nextNameLabel_.get(), next->name());
        CellDialogs::showThumbnail(nextLevelImage_.get(), next.get());
        setText(nextTimeLabel_.get(), timeText(*next));
        setText(nextEarnLabel_.get(), StringFormats::stringWithAmount(static_cast<long long>(next->adjustedIncome())));
    }

    int64_t have = 0, need = 0;
    if (next && next->isConstructable()) {
        BoardManagerBase& manager = BoardManagerBase::instance();
        for (const Dictionary::Entry& entry : *next->parts()) {
            const Ref<Dictionary> part = entry.value.as<Dictionary>();
            const int64_t wanted = part ? part->intForKey("quantity") : 0;
            const int64_t stored = manager.numberOfItemsInStorage(entry.key.intValue());
            need += wanted;
            have += std::min(wanted, stored);
        }
    }

    const bool inCoins = !next || next->favorCost() < 1;
    hide(coinsView_.get(), !inCoins);
    hide(gemsView_.get(), inCoins);
    if (next && inCoins) setText(coinCostLabel_.get(), StringFormats::stringWithAmount(next->cost()));
    if (next && !inCoins) setText(gemCostLabel_.get(), StringFormats::stringWithAmount(next->favorCost()));
    hide(upgradeButton_.get(), false);
    hide(getMaterialButton_.get(), true);
    if (need >= 1) {
        hide(partsView_.get(), false);
        setText(partLabel_.get(), format("%d / %d", have, need));
        if (have < need) {
            hide(upgradeButton_.get(), true);
            hide(getMaterialButton_.get(), false);
        }
    } else {
        hide(partsView_.get(), true);
    }
}

void BuildingUpgradeViewControllerBase::setBarProgressWithNumberOfRanks(int32_t ranks, int32_t completedRanks,
                                                                       const std::set<int32_t>& upgradeRanks) {
    if (!progressBubblesView_) return;
    const std::vector<Ref<UIView>> old = progressBubblesView_->subviews();
    for (const Ref<UIView>& view : old) view->removeFromSuperview();
    // No chain: nothing to draw.
    if (ranks < 1) return;
    const Ref<UIImage> active = nonCachedPngImageNamed(kActiveDotImage);
    const double barWidth = progressImageView_ ? progressImageView_->frame().size.width : 0;
    // A single rank stands at the start: there is no distance between ranks to divide.
    const double step = ranks > 1 ? barWidth / (ranks - 1) : 0;
    const double middle = progressBubblesView_->frame().size.height / 2;
    for (int32_t rank = 1; rank <= ranks; ++rank) {
        const bool upgradeRank = rank != 1 && upgradeRanks.count(rank) > 0;
        const Point centre{step * (rank - 1), middle};
        Ref<UIImageView> dot = dotView(nonCachedPngImageNamed(dotImageName(upgradeRank, rank <= completedRanks)), centre);
        progressBubblesView_->addSubview(dot.get());
        if (rank == completedRanks + 1) {
            Ref<UIImageView> glow = dotView(active, centre);
            progressBubblesView_->insertSubviewBelowSubview(glow.get(), dot.get());
            AnimUtils::glow(glow.get());
        }
    }
    if (!progressImageView_) return;
    const double edge = step * (completedRanks >= ranks ? completedRanks - 1 : completedRanks);
    const Rect frame = progressImageView_->frame();
    progressImageView_->setFrame(makeRect(edge - frame.size.width, frame.origin.y, frame.size.width, frame.size.height));
}

void BuildingUpgradeViewControllerBase::upgrade(Object*) {
    // One upgrade per showing of the page: a second tap must not pay again.
    if (upgraded_ || !cell_) return;
    Ref<ItemBase> item = cell_->item();
    Ref<ItemBase> next = item ? item->upgradedItem() : Ref<ItemBase>();
    if (!next) return;
    PurchaseManagerRoot& purchases = PurchaseManagerRoot::instance();
    if (!purchases.checkIfUserCanAfford(kUpgradeGameAction, next->favorCost(), kPremium, next->id())) return;
    if (!purchases.checkIfUserCanAfford(kUpgradeGameAction, next->cost(), kCoins, next->id())) return;
    upgraded_ = true;
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CellBase> found = board ? board->exactCellAtPoint(cell_->point(), cell_->itemId()) : Ref<CellBase>();
    // The rotation carries over to the upgraded item.
    const int32_t newItemId = next->rotatedItemId(item->rotation());
    if (found && BoardManagerBase::instance().updateCell(found.get(), newItemId)) {
        BoardServices& services = BoardServices::instance();
        services.setSelectedCell({});
        if (services.cursorAttachedCell() == found) services.setCursorAttachedCell({});
        if (services.confirmAttachedCell() == found) services.setConfirmAttachedCell({});
        services.playSoundForAction("upgradeBuilding");
        found->clearAssociatedView();
        found->refreshView();
    } else {
        handleUpgradeFail();
    }
    dismissed(this);
}

void BuildingUpgradeViewControllerBase::handleUpgradeFail() {
    Ref<Dictionary> content = Dictionary::mutableWith({{"title", Value(CellDialogs::localized("S_HEADER_FAILURE"))},
                                                       {"headerImage", Value("header_failure.png")},
                                                       {"description", Value(CellDialogs::localized("S_BUILDING_UPGRADE_DISALLOWED"))}});
    MessageDialogView::viewWithDictionary(content.get())->show();
}

void BuildingUpgradeViewControllerBase::requestPart(Object*) {
    Ref<Object> constructable = CallCenter::getInstanceOfViewController("ConstructableViewController");
    performSelector(constructable.get(), "setupWithCell:onClosePageName:onCloseAnimation:onBackPageName:onBackAnimation:",
                    {Value(cell_), Value("GameViewController"), Value(8), Value("BuildingUpgradeViewController"), Value(11)});
    jumpToPage("ConstructableViewController", 7);
}

void BuildingUpgradeViewControllerBase::playTapSound() {
    performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "playTapSound");
}

void BuildingUpgradeViewControllerBase::dismissed(Object*) {
    cell_ = nullptr;
    upgraded_ = false;
    jumpToPage("GameViewController", 10);
}

void BuildingUpgradeViewControllerBase::cleanup() {
#define BUILDING_UPGRADE_FORGET_OUTLET(type, name, setter) name##_ = nullptr;
    BUILDING_UPGRADE_VIEW_CONTROLLER_OUTLETS(BUILDING_UPGRADE_FORGET_OUTLET)
#undef BUILDING_UPGRADE_FORGET_OUTLET
    cell_ = nullptr;
}
