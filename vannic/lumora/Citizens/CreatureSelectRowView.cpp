#include "vannic/lumora/Citizens/CreatureSelectRowView.h"

#include <initializer_list>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Notices/NoticeServices.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/Shell/UserInfo.h"

BEGIN_METHODS(CreatureSelectRowView)
METHOD("instantRecoverTapped:", &CreatureSelectRowView::instantRecoverTapped)
END_METHODS

namespace {
const AppConstants* appConstants() { return dynamic_cast<const AppConstants*>(GameContextBase::instance().appConstants().get()); }

Ref<CreatureCitizen> liveCitizen(int32_t citizenId) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? cast<CreatureCitizen>(board->findCitizen(citizenId)) : Ref<CreatureCitizen>();
}

void hide(const Ref<UIView>& view, bool hidden) {
    if (view) view->setHidden(hidden);
}

// A row that cannot be picked fades its pictures to this; its texts and the band saying why
// keep their strength, so they still read.
constexpr double kGreyedAlpha = 0.5;

void fadePictures(CreatureSelectRowView& row, double alpha) {
    for (const Ref<UIView>& view : std::initializer_list<Ref<UIView>>{
             row.backgroundImageView(), row.backgroundImageSelectedView(), row.creatureImageView(), row.creatureElement1ImageView(),
             row.creatureElement2ImageView(), row.creatureElement3ImageView(), row.creatureElement4ImageView()})
        if (view) view->setAlpha(alpha);
}
}  // namespace

CreatureSelectRowView::~CreatureSelectRowView() { removeExhaustedTimer(); }

bool CreatureSelectRowView::isTooYoung(int32_t level, const ItemBase* cellItem) {
    const AppConstants* constants = appConstants();
    if (!cellItem || !constants) return false;
    if (cellItem->isBreedingCave()) return level < constants->breedingLevel();
    if (cellItem->isTradeShop()) return level < constants->minLevelToTrade();
    if (cellItem->isArenaBuilding()) return level < constants->combatMinLevel();
    return false;
}

String CreatureSelectRowView::timerFromSeconds(long seconds) {
    const long minutes = seconds / 60, rest = seconds % 60;
    return format("%@%ld:%@%ld", String(minutes < 10 ? "0" : ""), minutes, String(rest < 10 ? "0" : ""), rest);
}

void CreatureSelectRowView::removeExhaustedTimer() {
    if (exhaustedTimer_) exhaustedTimer_->invalidate();
    exhaustedTimer_ = nullptr;
}

void CreatureSelectRowView::removeExhaustedTimers(UITableView* table) {
    if (!table) return;
    for (const Ref<UITableViewCell>& cell : table->visibleCells())
        if (auto* holder = dynamic_cast<XibViewTableCell*>(cell.get()))
            if (auto* row = dynamic_cast<CreatureSelectRowView*>(holder->xibView())) row->removeExhaustedTimer();
}

void CreatureSelectRowView::setWithCreature(const CreatureCitizen* citizen, bool selected, int32_t itemId) {
    Ref<ItemBase> building = ItemBase::loadById(itemId);
    removeExhaustedTimer();
    citizenId_ = citizen ? citizen->citizenId() : 0;
    for (const Ref<UIView>& overlay : {overlayTooYoung_, overlayMorphNotReady_, overlayIsMorphing_, overlayIsBreeding_,
                                       overlayIsAdventuring_, overlayIsInStorage_, overlayIsInHospital_, overlayIsExhausted_})
        hide(overlay, true);
    if (!citizen) return;

    CreatureBoardManager& manager = CreatureBoardManager::instance();
    const bool storageCave = building && building->isStorageCave();
    if (manager.isCitizenMorphing(citizen)) hide(overlayIsMorphing_, false);
    else if (manager.isCitizenBreeding(citizen)) hide(overlayIsBreeding_, false);
    else if (manager.isCitizenAdventuring(citizen)) hide(overlayIsAdventuring_, false);
    else if (manager.isCitizenInStorage(citizen) && !storageCave) hide(overlayIsInStorage_, false);
    else if (manager.isCitizenInHospital(citizen)) hide(overlayIsInHospital_, false);
    else if (isTooYoung(citizen->level(), building.get())) hide(overlayTooYoung_, false);
    else if (!citizen->canBattleInArena() && building && building->isArenaBuilding()) {
        // The timer holds the row weakly: a row gone from the screen stops its countdown.
        WeakRef<CreatureSelectRowView> weak(this);
        exhaustedTimer_ = RunLoop::main().scheduleTimer(1.0, 1.0, [weak] {
            if (Ref<CreatureSelectRowView> row = weak.lock()) row->updateExhaustedTime();
        });
        updateExhaustedTime();
    } else if (building && building->isMetamorphosisCave() && !(citizen->canMorph() && manager.isCitizenHome(citizen->citizenId()))) {
        hide(overlayMorphNotReady_, false);
    }

    if (creatureImageView_)
        if (const auto* game = dynamic_cast<const Citizen*>(citizen))
            creatureImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(game->hudImageName()));
    Ref<Item> kind = cast<Item>(citizen->item());
    if (creatureRarityLabel_) {
        const auto* info = kind ? kind->creature().ptr<Dictionary>() : nullptr;
        const auto* stage = info ? info->objectForKey("stage1").ptr<Dictionary>() : nullptr;
        creatureRarityLabel_->setText(stage ? stage->stringForKey("rarity") : String());
    }
    if (creatureNameLabel_) creatureNameLabel_->setText(citizen->name());
    if (creatureTypeLabel_) creatureTypeLabel_->setText(format("%@", kind ? kind->name() : String()));
    if (creatureLevelLabel_) creatureLevelLabel_->setText(format("%d", citizen->level()));
    populateTypeIcons(citizen);
    if (selected) showSelectedState();
    else showDefaultState();
}

void CreatureSelectRowView::showDefaultState() {
    hide(backgroundImageSelectedView_, true);
    hide(backgroundImageView_, false);
    fadePictures(*this, 1.0);
}

void CreatureSelectRowView::showSelectedState() {
    hide(backgroundImageSelectedView_, false);
    hide(backgroundImageView_, true);
    fadePictures(*this, 1.0);
}

void CreatureSelectRowView::showDisabledState() {
    showDefaultState();
    fadePictures(*this, kGreyedAlpha);
}

void CreatureSelectRowView::populateTypeIcons(const CreatureCitizen* citizen) {
    Ref<Array> icons = Array::mutableArray();
    for (const Ref<Q7ImageView>& icon : {creatureElement1ImageView_, creatureElement2ImageView_, creatureElement3ImageView_, creatureElement4ImageView_})
        if (icon) icons->addObject(Value(icon));
    Ref<Item> kind = citizen ? cast<Item>(citizen->item()) : Ref<Item>();
    NoticeServices::instance().populateTraitViewSequence(icons, kind ? kind->typeImages() : Array::array());
}

void CreatureSelectRowView::updateExhaustedTime() {
    Ref<CreatureCitizen> citizen = liveCitizen(citizenId_);
    Ref<UserInfo> player = cast<UserInfo>(GameContextBase::instance().userInfo());
    const long now = static_cast<long>(GameContextBase::instance().now());
    const long duration = player ? static_cast<long>(player->limitAtCurrentLevel(String("hospitalDurationScheduleMap"))) : 0;
    const auto* manager = dynamic_cast<const BoardManager*>(&BoardManagerBase::instance());
    if (citizen && now < duration + citizen->exhaustedTime()) {
        if (exhaustedTimerLabel_) exhaustedTimerLabel_->setText(timerFromSeconds(duration + citizen->exhaustedTime() - now));
        if (exhaustedPriceLabel_) exhaustedPriceLabel_->setText(format("%ld", static_cast<long>(manager ? manager->healCost(*citizen) : 0)));
        hide(overlayIsExhausted_, false);
        return;
    }
    removeExhaustedTimer();
    if (exhaustedTimerLabel_) exhaustedTimerLabel_->setText(String(""));
    hide(overlayIsExhausted_, true);
}

void CreatureSelectRowView::instantRecoverTapped(Object*) {
    if (Ref<CreatureCitizen> citizen = liveCitizen(citizenId_)) CreatureBoardManager::instance().healCitizen(citizen.get());
}
