#include "vannic/framework/Board/OnBoardExpansion.h"

#include <limits>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardActionSupport.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Scene/SceneGeometry.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

DEFINE_CLASS(OnBoardExpansion)
DEFINE_CLASS(OnBoardBlockExpansion)
DEFINE_CLASS(OnBoardTimingExpansion)
DEFINE_CLASS(BlockExpansionReward)

using namespace board_detail;

namespace {

// The current board's expansion under way, or nil.
Ref<UserExpansion> expansionUnderWay() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->incompleteUserExpansion() : Ref<UserExpansion>();
}

}  // namespace

// ---- the item kind ----

Ref<OnBoardExpansion> OnBoardExpansion::onBoardExpansionWithExpansionId(int64_t expansionId) {
    if (config().C_USE_BLOCK_EXPANSION()) return make<OnBoardBlockExpansion>(expansionId);
    if (config().C_USE_TIMING_EXPANSION()) return make<OnBoardTimingExpansion>();
    return make<OnBoardExpansion>();
}

Ref<Array> OnBoardExpansion::nextExpansion() const {
    int32_t bestWidth = std::numeric_limits<int32_t>::max();
    int32_t bestHeight = std::numeric_limits<int32_t>::max();
    int32_t coinsId = 0;
    int32_t premiumId = 0;
    const BoardManagerBase& manager = BoardManagerBase::instance();
    const int32_t allowedWidth = manager.allowedWidth();
    const int32_t allowedHeight = manager.allowedHeight();
    if (Ref<Dictionary> items = context().items()) {
        for (const Dictionary::Entry& entry : *items) {
            auto* item = entry.value.ptr<ItemBase>();
            if (!item || item->rewardType() != 1) continue;
            const int32_t width = item->rewardValue();
            const int32_t height = item->rewardValue2();
            const bool enlarges = width > allowedWidth || height > allowedHeight;
            if (!enlarges || width > bestWidth || height > bestHeight) continue;
            (item->cost() > 0 ? coinsId : premiumId) = item->id();
            bestWidth = width;
            bestHeight = height;
        }
    }
    if (coinsId == 0) return {};
    Ref<ItemBase> premium = ItemBase::loadById(premiumId);
    if (premium && playerLevel() < premium->minLevel()) return {};
    return Array::with({Value(coinsId), Value(premiumId)});
}

Ref<DriveStar> OnBoardExpansion::driveStarInstanceForThisModel() {
    return board_detail::driveStarNamed(*this, "OnBoardExpansionDriveStar");
}

Ref<DriveStar> OnBoardBlockExpansion::driveStarInstanceForThisModel() {
    return board_detail::driveStarNamed(*this, "OnBoardBlockExpansionDriveStar");
}

Ref<DriveStar> OnBoardTimingExpansion::driveStarInstanceForThisModel() {
    return board_detail::driveStarNamed(*this, "OnBoardTimingExpansionDriveStar");
}

bool OnBoardExpansion::shouldShowArrow() const {
    if (!services().expandAllowed() || !context().isCurrentBoardHome() || !nextExpansion()) return false;
    if (services().marketTabMode() || services().isInScreenShotMode()) return false;
    return services().showExpansionArrows();
}

bool OnBoardExpansion::expand() {
    Ref<Array> next = nextExpansion();
    if (!next || next->count() < 2) return false;
    services().showItemExpansionDialog((*next)[0].intValue(), (*next)[1].intValue());
    return true;
}

bool OnBoardExpansion::touchIntersectsWithExpansion(const Point& screenPoint) {
    const double scale = ScreenMetrics::scale();
    const Line ray = services().rayThroughScreenPoint(Point{screenPoint.x * scale, screenPoint.y * scale});
    Ref<DriveStar> view = associatedView();
    return view && view->isIntersectingWithRay(ray);
}

bool OnBoardExpansion::expandIfNeeded(const Point& screenPoint) {
    services().clearDialogHold();
    const bool arrow = shouldShowArrow();
    if (!arrow && !shouldShowConstruction()) return false;
    if (!touchIntersectsWithExpansion(screenPoint)) return false;
    return arrow ? expand() : complete();
}

// ---- blocks ----

Ref<Expansion> OnBoardBlockExpansion::expansion() const { return expansionWithId(expansionId_); }

Ref<UserExpansion> OnBoardBlockExpansion::userExpansion() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->userExpansion(expansionId_) : Ref<UserExpansion>();
}

Ref<Array> OnBoardBlockExpansion::nextExpansion() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<Array> next = board ? board->nextExpansions() : Ref<Array>();
    return next && next->count() >= 1 ? next : Ref<Array>();
}

bool OnBoardBlockExpansion::shouldShowArrow() const { return OnBoardExpansion::shouldShowArrow() && !expansionUnderWay(); }

bool OnBoardBlockExpansion::shouldShowConstruction() const {
    Ref<UserExpansion> underWay = expansionUnderWay();
    return underWay && underWay->expansionId() == expansionId_;
}

bool OnBoardBlockExpansion::expand() {
    Ref<Expansion> expansion = this->expansion();
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!expansion || !board) return false;
    Ref<Dictionary> cost = board->addBlockExpansionCost(expansionId_);
    if (playerLevel() < expansion->minLevel()) {
        services().showFailureMessage(
            formatWithOneInteger(items_detail::localized("S_ERRORL_EXPANSON_MIN_LEVE").view(), expansion->minLevel()));
        return true;
    }
    if (expansion->isLockedByQuest()) {
        handleExpansionWithQuest(*expansion);
        return true;
    }
    if (config().C_USE_LAND_EXPANSION()) {
        if (services().shouldShowExpansionDialogView(expansionId_)) services().showLandExpansionDialog(expansionId_);
        else if (services().shouldAddLandBlockExpansionWithNoDialog(expansionId_)) services().addExpansion(expansionId_);
        return true;
    }
    if (board->permitItemId(expansion.get()) != 0 && cost->intForKey("numPermits") != 0)
        services().showPermitExpansionDialog(expansionId_);
    else
        services().showBlockExpansionDialog(expansionId_);
    return true;
}

void OnBoardBlockExpansion::handleExpansionWithQuest(Expansion& expansion) {
    // An unlocked block costs nothing.
    if (expansion.isUnlocked()) {
        services().addExpansion(expansion.id());
        return;
    }
    Ref<Object> quest = expansion.currentUnlockQuest();
    if (quest && !services().isQuestCompleted(*quest)) services().showBlockExpansionQuestView(*quest);
}

bool OnBoardBlockExpansion::complete() {
    Ref<UserExpansion> underWay = expansionUnderWay();
    if (!underWay || !context().isCurrentBoardHome()) return false;
    services().showOnBoardBlockExpansionCompleteDialog(underWay);
    return true;
}

bool OnBoardBlockExpansion::touchIntersectsWithExpansion(const Point& screenPoint) {
    if (!config().C_BLOCK_EXPANSION_USE_BOUNDING_BOX()) return OnBoardExpansion::touchIntersectsWithExpansion(screenPoint);
    const Vertex point = services().worldPointFromScreenPoint(screenPoint);
    Ref<Expansion> expansion = this->expansion();
    if (!expansion) return false;
    const Vertex corner = expansion->position();
    const float width = static_cast<float>(expansion->width() / 120);
    const float height = static_cast<float>(expansion->height() / 120);
    return point.x >= corner.x && point.x < corner.x + width && point.z >= corner.z && point.z < corner.z + height;
}

// ---- the timed expansion ----

bool OnBoardTimingExpansion::shouldShowArrow() const { return OnBoardExpansion::shouldShowArrow() && !expansionUnderWay(); }

bool OnBoardTimingExpansion::shouldShowConstruction() const { return static_cast<bool>(expansionUnderWay()); }

bool OnBoardTimingExpansion::complete() {
    Ref<UserExpansion> underWay = expansionUnderWay();
    if (!underWay || !context().isCurrentBoardHome()) return false;
    if (underWay->isComplete()) {
        services().setProcessing(true);
        TavrelApi::instance().expandTimingExpansion(
            underWay->expansionId(),
            TavrelApi::delegateWithTarget(Ref<Object>(&BoardManagerBase::instance()), "receiveExpandBoardResponse:"));
    } else {
        services().showExpansionFinishDialog(underWay->expansionId());
    }
    return true;
}

// ---- a block's reward marker ----

Rect BlockExpansionReward::rewardRect() const {
    Ref<Expansion> expansion = expansionWithId(expansionId_);
    if (!expansion) return Rect{};
    return makeRect(expansion->x() / 120, expansion->z() / 120, expansion->width() / 120, expansion->height() / 120);
}

Ref<DriveStar> BlockExpansionReward::driveStarInstanceForThisModel() {
    return board_detail::driveStarNamed(*this, "BlockExpansionRewardDriveStarBase");
}

bool BlockExpansionReward::showRewardInfo(const Point& screenPoint) {
    Ref<DriveStar> view = associatedView();
    return view && view->wasTapped(screenPoint);
}
