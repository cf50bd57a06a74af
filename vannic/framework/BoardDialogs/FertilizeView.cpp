#include "vannic/framework/BoardDialogs/FertilizeView.h"

#include <algorithm>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/BoardDialogs/CellDialogSupport.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(FertilizeView)
METHOD("initWithCell:", &FertilizeView::initWithCell)
METHOD("setMaturityTimingLabel", &FertilizeView::setMaturityTimingLabel)
METHOD("setProgressBarWithMaturity:", &FertilizeView::setProgressBarWithMaturity)
METHOD("timeElapsed", &FertilizeView::timeElapsed)
METHOD("buildTimeRemaining", &FertilizeView::buildTimeRemaining)
METHOD("initTimer", &FertilizeView::initTimer)
METHOD("clearTimer", &FertilizeView::clearTimer)
METHOD("setupForTutorial", &FertilizeView::setupForTutorial)
METHOD("completeOrRestore:", &FertilizeView::completeOrRestore)
METHOD("cancelFertilize:", &FertilizeView::cancelFertilize)
END_METHODS

namespace {
using M = FertilizeKind::Maturity;
using Fill = FertilizeKind::Fill;

constexpr FertilizeKind kFertilizeKinds[] = {
    {&ItemBase::isFactory, M::SecondaryItem, "S_FACTORY_STILL_GROWING", Fill::SecondaryName, CellFinish::Contract, false},
    {&ItemBase::isFoliage, M::Item, "S_FOLIAGE_BEING_CLEARED", Fill::ItemName, CellFinish::Foliage, false},
    {&ItemBase::isAdventureBuilding, M::Craft, "S_ADVENTURE_BEING_BUILT", Fill::Nothing, CellFinish::Craft, false},
    {&ItemBase::isCraftShop, M::Craft, "S_CRAFT_BEING_BUILT", Fill::Nothing, CellFinish::Craft, false},
    {&ItemBase::isTradeShop, M::Trade, "S_TRADE_BEING_BUILT", Fill::Nothing, CellFinish::Trade, false},
    {&ItemBase::isArenaBuilding, M::ArenaCooldown, "S_ARENA_STILL_NOT_READY", Fill::ItemName, CellFinish::Arena, false},
    {&ItemBase::isRoost, M::Roost, "S_NEST_STILL_HATCHING", Fill::Dragon, CellFinish::Contract, true},
    {&ItemBase::isMetamorphosisCave, M::Morphing, "S_STILL_EVOLVING", Fill::SecondaryName, CellFinish::Metamorphosis, true},
    {&ItemBase::isBreedingCave, M::BreedingCave, "S_BREEDING_STILL_GROWING", Fill::Dragon, CellFinish::Contract, true},
    {&ItemBase::isHospital, M::Healing, "S_STILL_HEALING", Fill::SecondaryName, CellFinish::Contract, true},
};

bool isBuiltOnTheBoard(const ItemBase& item) { return item.isBuilding() || item.isHabitat() || item.isDecoration(); }

String secondaryName(const CellBase& cell) {
    Ref<ItemBase> held = cell.secondaryItem();
    return held ? held->name() : String("");
}

String descriptionFor(const FertilizeKind& kind, const CellBase& cell) {
    const String text = CellDialogs::localized(kind.key);
    switch (kind.fill) {
        case Fill::Nothing: return text;
        case Fill::ItemName: return format(text.c_str(), cell.itemPointer() ? cell.itemPointer()->name() : String(""));
        case Fill::SecondaryName: return format(text.c_str(), secondaryName(cell));
        case Fill::Dragon: return format(text.c_str(), "Dragon");
    }
    return text;
}
}  // namespace

std::span<const FertilizeKind> FertilizeView::kinds() { return kFertilizeKinds; }

const FertilizeKind* FertilizeView::kindFor(const ItemBase& item) {
    for (const FertilizeKind& kind : kFertilizeKinds)
        if ((item.*kind.is)()) return &kind;
    return nullptr;
}

int32_t FertilizeView::maturityOf(const FertilizeKind& kind, const CellBase& cell) {
    const CellDialogServices& genre = CellDialogServices::instance();
    switch (kind.maturity) {
        case M::SecondaryItem: {
            Ref<ItemBase> held = cell.secondaryItem();
            return held ? held->maturity() : 0;
        }
        case M::Item: return cell.itemPointer() ? cell.itemPointer()->maturity() : 0;
        case M::Craft: {
            Ref<CraftBase> craft = cell.craftId() > 0 ? CraftBase::loadById(cell.craftId()) : Ref<CraftBase>();
            return craft ? craft->maturity() : 0;
        }
        case M::Trade: return genre.workMaturity(cell, CellWork::Trade);
        case M::ArenaCooldown: return GameContextBase::instance().appConstantForKey("arenaCooldownTime").intValue();
        case M::Roost: {
            Ref<ItemBase> held = cell.secondaryItem();
            return held ? held->buildMaturity() : 0;
        }
        case M::Morphing: return genre.workMaturity(cell, CellWork::Morphing);
        case M::BreedingCave: return genre.workMaturity(cell, CellWork::BreedingCave);
        case M::Healing: {
            const UserInfoBase* player = GameContextBase::instance().userInfo().get();
            return player ? static_cast<int32_t>(player->limitAtLevel("hospitalDurationScheduleMap", player->level())) : 0;
        }
    }
    return 0;
}

void FertilizeView::initWithCell(const Ref<CellBase>& cell) {
    init();
    cell_ = cell;
    setMaturityTimingLabel();
    CellDialogs::showThumbnail(itemImageView_.get(), cell_ ? cell_->itemPointer() : nullptr);
    // A view that closed while it was made has nothing to count down.
    if (alreadyDismissed()) return;
    initTimer();
    setupForTutorial();
}

void FertilizeView::initTimer() {
    timer_.start(*this, [](XibDialogView& dialog) { static_cast<FertilizeView&>(dialog).setMaturityTimingLabel(); });
}

void FertilizeView::setupForTutorial() {
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    const bool allowed = tutorial->cancelButtonAllowed();
    if (cancelButton_) cancelButton_->setEnabled(allowed);
    if (closeButton_) closeButton_->setEnabled(allowed);
    if (!tutorial->isUserInTutorial()) return;
    WeakRef<FertilizeView> weak(this);
    RunLoop::main().perform(nullptr, [weak] {
        if (Ref<FertilizeView> view = weak.lock()) view->flashTutorialArrow();
    }, 0);
}

int32_t FertilizeView::timeElapsed() const {
    return cell_ ? CellDialogs::secondsBetween(cell_->startTime(), CellDialogs::now()) : 0;
}

int32_t FertilizeView::buildTimeRemaining() const {
    return cell_ ? CellDialogs::secondsBetween(CellDialogs::now(), cell_->startTime()) : 0;
}

bool FertilizeView::setProgressBarWithMaturity(int32_t maturity) {
    const int32_t remaining = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(maturity) - timeElapsed(), 0, INT32_MAX));
    if (timerLabel_) timerLabel_->setText(StringFormats::stringWithTimeFormat(remaining));
    const double progress = maturity < 1 ? 1.0 : 1.0 - static_cast<double>(remaining) / maturity;
    if (progress >= 1) dismissed(nullptr);
    CellDialogs::setBarFromOrigin(progressBarImageView_.get(), progress);
    return true;
}

void FertilizeView::setMaturityTimingLabel() {
    if (alreadyDismissed()) return;
    const ItemBase* item = cell_ ? cell_->itemPointer() : nullptr;
    if (!item) {
        dismissed(nullptr);
        return;
    }
    if (CellDialogServices::instance().hasFinishedWork(*cell_)) {
        dismissed(nullptr);
        return;
    }
    if (isBuiltOnTheBoard(*item) && cell_->isBeingBuilt()) {
        const int32_t remaining = std::max(0, buildTimeRemaining());
        if (descriptionLabel_) descriptionLabel_->setText(format(CellDialogs::localized("S_BUILDING_BEING_BUILT").c_str(), item->name()));
        if (timerLabel_) timerLabel_->setText(StringFormats::stringWithTimeFormat(remaining));
        const int32_t total = item->buildMaturity();
        const double progress = total < 1 ? 1.0 : 1.0 - static_cast<double>(remaining) / total;
        if (progress >= 1) dismissed(nullptr);
        CellDialogs::setBarFromOrigin(progressBarImageView_.get(), progress);
    } else if (const FertilizeKind* kind = kindFor(*item);
               kind && (!kind->needsCreature || CellDialogServices::instance().holdsCreature(*cell_))) {
        if (descriptionLabel_) descriptionLabel_->setText(descriptionFor(*kind, *cell_));
        setProgressBarWithMaturity(maturityOf(*kind, *cell_));
    } else {
        dismissed(nullptr);
    }
    showCost();
}

void FertilizeView::showCost() {
    const ItemBase* item = cell_->itemPointer();
    CellFinish finish = CellFinish::Contract;
    if (isBuiltOnTheBoard(*item) && cell_->isBeingBuilt()) finish = CellFinish::Building;
    else if (const FertilizeKind* kind = kindFor(*item)) finish = kind->cost;
    const int64_t cost = CellDialogServices::instance().finishCost(*cell_, finish, CellDialogs::now());
    if (fertilizeCostLabel_) fertilizeCostLabel_->setText(StringFormats::stringWithAmount(cost));
    if (coinsView_) ViewArrangement::horizontallyCenterSubviewsWithSpacing(*coinsView_, 5);
}

void FertilizeView::completeOrRestore(Object*) {
    // The finish is paid once, even when the button is tapped again as the view fades.
    if (finished_ || alreadyDismissed() || !cell_) return;
    finished_ = true;
    CellDialogs::sendToGameScreen("completeFertilizationForCell:", {Value(cell_)});
    dismissed(this);
}

void FertilizeView::cancelFertilize(Object*) {
    if (!TutorialHelper::service()->isUserInTutorial()) dismissed(this);
}

void FertilizeView::dismissed(Object* sender) {
    clearTimer();
    TutorialDialogView::dismissed(sender);
}
