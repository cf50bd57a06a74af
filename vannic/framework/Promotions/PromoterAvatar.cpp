#include "vannic/framework/Promotions/PromoterAvatar.h"

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/Board/PathFinder.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

// The game controller binds, tells and dismisses its promoter by name; the dialog reports
// its closing by name.
BEGIN_METHODS(PromoterAvatar)
METHOD("setAssociatedBoard:", &PromoterAvatar::bindBoard)
METHOD("setState:", &PromoterAvatar::setState)
METHOD("goAway", &PromoterAvatar::goAway)
METHOD("dialogDidClose:", &PromoterAvatar::dialogDidClose)
END_METHODS
DEFINE_CLASS(PromoterAvatarDriveStarBase)
DEFINE_CLASS(PromoterAvatarDriveStar)

namespace {

constexpr int32_t kServerUnitsPerGrid = 120;
constexpr int kDestinationTries = 99;
// Shown above the head while it carries an ad.
constexpr int32_t kCarryingEmotion = 5;

LegacyWallFeature* wallsOf(const Ref<BoardBase>& board) {
    return board ? dynamic_cast<LegacyWallFeature*>(board->boardFeatureForType(static_cast<int32_t>(BoardFeatureType::Wall)).get())
                 : nullptr;
}

LegacyWallFeature* currentWalls() { return wallsOf(BoardBase::currentBoard()); }

bool isDoorDecoration(int32_t decorationId) {
    if (decorationId < 1) return false;
    Ref<ItemBase> item = ItemBase::loadById(decorationId);
    return item && item->isDoor();
}

void setDoorOpen(LegacyWall& wall, int32_t index, bool open) {
    if (LegacyWallTile* tile = wall.tileAtX(index)) tile->setOpenDoor(open);
}

}  // namespace

PromoterAvatar::~PromoterAvatar() {
    if (Ref<PromotionAdDialogView> dialog = std::move(currentlyShowingDialog_)) dialog->dismissed(nullptr);
}

void PromoterAvatar::initWithAd(const Ref<PromotionAdAvatar>& ad) {
    setHide(true);
    setReachedDestination(true);
    // It always walks, so it always shows its walking pictures.
    setAction("walk");
    ad_ = ad;
    currentlyShowingDialog_ = nullptr;
}

void PromoterAvatar::bindBoard(const Ref<Object>& board) { setAssociatedBoard(cast<BoardBase>(board)); }

PathFinder* PromoterAvatar::pathFinder() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->pathFinder() : nullptr;
}

bool PromoterAvatar::enter() {
    if (!currentWalls() || state() != kWandering) return false;
    Ref<BoardBase> own = associatedBoard() ? associatedBoard() : BoardBase::currentBoard();
    LegacyWallFeature* walls = wallsOf(own);
    Ref<Door> door = walls ? walls->findARandomUsableDoor() : Ref<Door>();
    if (!door) {
        setHide(true);
        return false;
    }
    doorLocation_ = LegacyWallFeature::locationForDoor(*door);
    setX(doorLocation_.x);
    setZ(doorLocation_.z);
    openDoorToEnter(true);
    setHide(false);
    justEntered_ = true;
    setEmotionState(kCarryingEmotion);
    refreshView();
    return true;
}

void PromoterAvatar::openDoorToEnter(bool entering) {
    LegacyWallFeature* walls = currentWalls();
    if (!walls) return;
    const int32_t atX = static_cast<int32_t>(x());
    if (z() == 0 && isDoorDecoration(walls->wallx()->decorationItemIdAtX(atX))) {
        setAvatarOrientation(entering ? 0 : 2);
        setDoorOpen(*walls->wallx(), atX, true);
    } else {
        setAvatarOrientation(entering ? 1 : 3);
        setDoorOpen(*walls->wallz(), static_cast<int32_t>(z()), true);
    }
    walls->refreshView();
    setDoorIsOpen(true);
}

void PromoterAvatar::closeDoor() {
    LegacyWallFeature* walls = currentWalls();
    if (!walls) return;
    const int32_t atX = static_cast<int32_t>(doorLocation_.x);
    if (isDoorDecoration(walls->wallx()->decorationItemIdAtX(atX))) setDoorOpen(*walls->wallx(), atX, false);
    else setDoorOpen(*walls->wallz(), static_cast<int32_t>(doorLocation_.z), false);
    walls->refreshView();
    setDoorIsOpen(false);
}

void PromoterAvatar::setHide(bool hide) {
    if (hide && doorIsOpen()) closeDoor();
    AvatarBase::setHide(hide);
}

bool PromoterAvatar::act() {
    switch (state()) {
        case kWandering:
            if (reachedDestination()) {
                if (justEntered_) {
                    justEntered_ = false;
                    closeDoor();
                }
                setStepProgress(0);
                pickNewPromotionDestination();
            }
            return false;
        case kLeaveRequested:
            walkOut();
            return false;
        case kWalkingOut:
            if (!reachedDestination()) return false;
            // Arrived: the door opens for a tick, then shuts behind it.
            if (!doorIsOpen() && x() == doorLocation_.x && z() == doorLocation_.z) {
                openDoorToEnter(false);
                return true;
            }
            leaveThroughDoor();
            return false;
        default:
            return AvatarBase::act();
    }
}

void PromoterAvatar::leaveThroughDoor() {
    if (doorIsOpen()) closeDoor();
    setHide(true);
    setState(kGone);
    refreshView();
    clearAssociatedView();
}

void PromoterAvatar::pickNewPromotionDestination() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    PathFinder* finder = pathFinder();
    if (!board || !finder) return;
    const int32_t columns = board->width() / kServerUnitsPerGrid;
    const int32_t rows = board->height() / kServerUnitsPerGrid;
    if (columns <= 0 || rows <= 0) return;
    const Vertex from{x(), 0, z()};
    for (int attempt = 0; attempt < kDestinationTries; ++attempt) {
        const auto column = static_cast<float>(board_detail::randomUInt32() % static_cast<uint32_t>(columns));
        const auto row = static_cast<float>(board_detail::randomUInt32() % static_cast<uint32_t>(rows));
        if (setPathBetween(from, Vertex{column, 0, row}, *finder)) break;
    }
    // One step short of the chosen cell.
    DLList<PathPoint>& points = path().points;
    if (points.num > 0) {
        PathPoint* last = points.first();
        while (last->next) last = last->next;
        points.erase(last);
    }
    setReachedDestination(false);
}

void PromoterAvatar::tapped() {
    if (!ad_ || !ad_->dialog()) return;
    ViewUtilOverlays::instance().setDontShowDialogsUntil(0);
    Ref<PromotionAdDialogView> dialog = make<PromotionAdDialogView>();
    dialog->initWithAdModel(ad_->dialog());
    currentlyShowingDialog_ = dialog;
    dialog->showWithDelegate(this);
    ad_ = nullptr;
    const Ref<Dictionary> ads = GameContextBase::instance().ads();
    const Ref<Dictionary> section = ads ? ads->dictionaryForKey("avatar") : Ref<Dictionary>();
    if (Ref<Array> list = section ? section->arrayForKey("ads") : Ref<Array>(); list && !list->isEmpty() && list->isMutable())
        list->removeObjectAtIndex(0);
    GameControllerBase::instance().sawPromotionAd();
}

void PromoterAvatar::dialogDidClose(Object*) {
    setState(kLeaveRequested);
    currentlyShowingDialog_ = nullptr;
}

bool PromoterAvatar::walkOut() {
    if (state() != kLeaveRequested) return false;
    if (!currentWalls()) {
        setHide(true);
        setState(kGone);
        refreshView();
        clearAssociatedView();
        return true;
    }
    setHide(false);
    setReachedDestination(false);
    setStepProgress(0);
    PathFinder* finder = pathFinder();
    const bool found = finder && setPathBetween(Vertex{x(), 0, z()}, doorLocation_, *finder);
    if (x() == doorLocation_.x && z() == doorLocation_.z) {
        setReachedDestination(true);
        openDoorToEnter(false);
    } else if (!found) {
        setReachedDestination(true);
    }
    setState(kWalkingOut);
    return true;
}

void PromoterAvatar::goAway() {
    reset();
    setHide(true);
    refreshView();
    clearAssociatedView();
}

Ref<DriveStar> PromoterAvatar::driveStarInstanceForThisModel() {
    Ref<PromoterAvatarDriveStar> star = make<PromoterAvatarDriveStar>();
    star->initWithModel(this);
    return star;
}

// ---- PromoterAvatarDriveStarBase ----

void PromoterAvatarDriveStarBase::updateAvatarStatusBillboard() {
    auto* promoter = dynamic_cast<PromoterAvatar*>(avatar());
    if (promoter && promoter->hide()) {
        avatarStatusBillboard()->setHidden(true);
        return;
    }
    if (!promoter || !promoter->ad()) {
        AvatarDriveStarBase::updateAvatarStatusBillboard();
        return;
    }
    const String& url = promoter->ad()->iconImageUrl();
    if (url == currentIconUrl_) return;
    currentIconUrl_ = url;
    BillboardPrimitive* icon = avatarStatusBillboard();
    icon->setTextureFile(url);
    icon->setOffset(statusOffset());
    icon->setPriority(1);
    icon->setLayer(avatarBillboard()->layer());
    icon->setHidden(false);
}
