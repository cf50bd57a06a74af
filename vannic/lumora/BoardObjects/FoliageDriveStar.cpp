#include "vannic/lumora/BoardObjects/FoliageDriveStar.h"

#include <algorithm>

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/BoardObjects/ProgressDriveStar.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"

DEFINE_CLASS(FoliageDriveStar)
DEFINE_CLASS(DragonFoliageDriveStar)

using namespace board_objects;

namespace {
constexpr int32_t kFoliageRefreshFrequency = 8;
}

void FoliageDriveStar::initWithModel(DriveModel* model) {
    CreatureBuildingDriveStar::initWithModel(model);
    setRefreshFrequency(kFoliageRefreshFrequency);
    Ref<Dictionary> entry = driveStarEntry(currentBoardVersion() == 2 ? "statusClear_ice" : "statusClear");
    BillboardPrimitive* sign = statusBillboard();
    if (entry) {
        sign->setWidth(entry->floatForKey("width"));
        sign->setHeight(entry->floatForKey("height"));
        sign->setOffset({entry->floatForKey("offsetX"), 0, entry->floatForKey("offsetZ")});
        sign->setTextureFile(entry->stringForKey("texture"));
    }
    sign->setHidden(true);
}

void FoliageDriveStar::selfRefresh() {
    if (!hasTotalBillboardList()) addTotalBillboardList();
    setHidden(GameScreenServices::instance().isInDetailView());
    if (hidden_) return;
    const int32_t now = GameContextBase::instance().now();
    updateStatus(now);
    updateProgressBar(now);
}

void FoliageDriveStar::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    startFadeTimer();
}

bool FoliageDriveStar::checkCanHarvest(int32_t now) {
    const CreatureCell* c = creatureCell();
    return c && isCurrentBoardHome() && CreatureBoardManager::instance().canCompleteFoliageRemovalAtCell(c, now);
}

void FoliageDriveStar::updateStatus() { updateStatus(GameContextBase::instance().now()); }

void FoliageDriveStar::updateStatus(int32_t now) {
    BillboardPrimitive* sign = statusBillboard();
    if (checkCanHarvest(now) && showStatus()) {
        setVisible(sign, true);
        return;
    }
    setVisible(sign, false);
    // A sign hidden during a fade shows at full alpha next time.
    sign->setAlphaMultiplier(1);
}

void FoliageDriveStar::updateProgressBar() { updateProgressBar(GameContextBase::instance().now()); }

void FoliageDriveStar::updateProgressBar(int32_t now) {
    const CreatureCell* c = creatureCell();
    if (!c) return;
    bool visible = false;
    if (!isCurrentBoardHome() || GameScreenServices::instance().displayState() == kMoveAndPlaceDisplayState) {
        if (ProgressBarBillboardPrimitive* bar = existingProgressBillboard()) bar->setHidden(true);
    } else {
        visible = CreatureBoardManager::instance().canFertilizeFoliageRemovalAtCell(c, now);
        if (visible || existingProgressBillboard()) progressBillboard()->setHidden(!visible);
    }
    if (!visible != progressBarIsHidden_) {
        BoardServices::instance().refreshContextualMenu(c);
        progressBarIsHidden_ = !visible;
    }
    if (GameScreenServices::instance().isOneTapPurchaseEnabled()) {
        if (isSelectedCell()) updateProgressBarTime();
        else if (ProgressBarBillboardPrimitive* bar = existingProgressBillboard()) bar->setText("");
    }
}

void FoliageDriveStar::updateProgressBarTime() {
    const ItemBase* i = item();
    if (progressBarIsHidden_ || !i) return;
    setBarTime(std::max<int64_t>(i->maturity() - timeElapsed(), 0), false);
}

float FoliageDriveStar::progress() const {
    const CreatureCell* c = creatureCell();
    const ItemBase* i = item();
    if (!c || !i || i->maturity() == 0) return 0;
    const CreatureBoardManager& manager = CreatureBoardManager::instance();
    if (manager.canStartFoliageRemovalAtCell(c)) return 0;
    const GameContextBase& game = GameContextBase::instance();
    if (!manager.canFertilizeFoliageRemovalAtCell(c, game.now())) return 1;
    return static_cast<float>((game.nowAsDouble() - c->startTime()) / i->maturity());
}

// ---- the game's foliage ----

ProgressBarBillboardPrimitive* DragonFoliageDriveStar::progressBillboard() {
    if (ProgressBarBillboardPrimitive* bar = existingProgressBillboard()) return bar;
    ProgressBarBillboardPrimitive* bar = FoliageDriveStar::progressBillboard();
    bar->setWidth(2.0f);
    bar->setHeight(0.4f);
    ProgressDriveStar::setupProgressBar(*bar, 0.13f, 0.025f, 0.13f, 0.05f);
    return bar;
}

void DragonFoliageDriveStar::placeBarText(ProgressBarBillboardPrimitive& bar) {
    bar.setTextFontSize(8.15f);
    bar.setTextOffset(0, 0.9f);
}

void DragonFoliageDriveStar::selfRefresh() {
    const CellBase* c = cell();
    if (!c) return;
    if (!hasTotalBillboardList()) addTotalBillboardList();
    if (c->expansionId() > 0) {
        const auto* board = dynamic_cast<const BoardBase*>(GameContextBase::instance().currentBoard().get());
        Ref<UserExpansion> expansion = board ? board->userExpansion(c->expansionId()) : Ref<UserExpansion>();
        if (!expansion || !expansion->isComplete()) {
            selfRefreshHideAnimation(totalBillboardList());
            return;
        }
    } else if (GameScreenServices::instance().isInDetailView()) {
        selfRefreshHideAnimation(totalBillboardList());
        return;
    }
    selfRefreshShowAnimation(totalBillboardList());
    updateStatus();
    updateProgressBar();
}
