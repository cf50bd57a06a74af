#include "vannic/framework/Promotions/PromotionBillboard.h"

#include <algorithm>

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/InputRoad.h"
#include "vannic/framework/Promotions/PromotionViews.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"

BEGIN_METHODS(PromotionAdBillboardModelBase)
METHOD("gameDataDidUpdate:", &PromotionAdBillboardModelBase::gameDataDidUpdate)
METHOD("dialogDidClose:", &PromotionAdBillboardModelBase::dialogDidClose)
END_METHODS
DEFINE_CLASS(PromotionAdBillboardModel)

namespace {
Ref<PromotionAdBillboardModelBase>& baseInstance() {
    static Ref<PromotionAdBillboardModelBase> shared;
    return shared;
}
Ref<PromotionAdBillboardModel>& gameInstance() {
    static Ref<PromotionAdBillboardModel> shared;
    return shared;
}
constexpr double kGridUnit = 120;
}  // namespace

// ---- PromotionAdBillboardModelBase ----

PromotionAdBillboardModelBase& PromotionAdBillboardModelBase::instance() {
    if (!baseInstance()) baseInstance() = make<PromotionAdBillboardModelBase>();
    return *baseInstance();
}

void PromotionAdBillboardModelBase::resetInstances() {
    baseInstance() = nullptr;
    gameInstance() = nullptr;
}

Ref<Array> PromotionAdBillboardModelBase::billboardAds() {
    const Ref<Dictionary> ads = GameContextBase::instance().ads();
    const Ref<Dictionary> section = ads ? ads->dictionaryForKey("billboard") : nullptr;
    return section ? section->arrayForKey("ads") : nullptr;
}

Ref<PromotionAdBillboard> PromotionAdBillboardModelBase::ad() {
    if (!cachedAd_) {
        const Ref<Array> list = billboardAds();
        if (list && !list->isEmpty() && GameControllerBase::instance().needsPromotionAd())
            cachedAd_ = list->objectAtIndex(0).as<PromotionAdBillboard>();
    }
    return cachedAd_;
}

bool PromotionAdBillboardModelBase::shouldShow() {
    Ref<PromotionAdBillboard> shown = ad();
    return shown && shown->isReady();
}

Ref<PromotionAdDialogView> PromotionAdBillboardModelBase::popAd() {
    Ref<PromotionAdDialogView> dialog;
    if (cachedAd_ && cachedAd_->adDialog()) {
        dialog = make<PromotionAdDialogView>();
        dialog->initWithAdModel(cachedAd_->adDialog());
    }
    if (Ref<Array> list = billboardAds(); list && !list->isEmpty() && list->isMutable()) list->removeObjectAtIndex(0);
    cachedAd_ = nullptr;
    GameControllerBase::instance().sawPromotionAd();
    refreshView();
    return dialog;
}

bool PromotionAdBillboardModelBase::wasTapped(const Point& point) {
    if (!shouldShow()) return false;
    Ref<DriveStar> star = associatedView();
    return star && star->wasTapped(point);
}

// ---- PromotionAdBillboardModel ----

PromotionAdBillboardModel& PromotionAdBillboardModel::instance() {
    if (!gameInstance()) {
        gameInstance() = make<PromotionAdBillboardModel>();
        gameInstance()->init();
    }
    return *gameInstance();
}

// The controller holds the model from then on; the model is shared for the process.
void PromotionAdBillboardModel::init() {
    if (listening_) return;
    listening_ = true;
    GameControllerBase::instance().registerPostGameDataUpdateDelegate("ads", Ref<Object>(this));
}

bool PromotionAdBillboardModel::shouldShow() {
    // A screen that does not answer has no such modes.
    const Ref<Object> screen = CallCenter::currentInstanceOfViewController("GameViewController");
    const auto answers = [&screen](const char* selector, bool otherwise) {
        return respondsToSelector(screen.get(), selector) ? performSelector(screen.get(), selector).boolValue() : otherwise;
    };
    if (answers("inMovingEditingMode", false) || !answers("showPromotionAdBillboard", true)) return false;
    if (GameContextBase::instance().boardType() != 0 || InputRoad::isUserInTutorial()) return false;
    return PromotionAdBillboardModelBase::shouldShow();
}

Vertex PromotionAdBillboardModel::positionBeyond(const Rect& board, std::initializer_list<Rect> pending) {
    double farthest = board.origin.y + board.size.height;
    for (const Rect& r : pending) farthest = std::max(farthest, r.origin.y + r.size.height);
    return Vertex(static_cast<float>((board.origin.x + board.size.width) * 0.5 / kGridUnit), 0,
                  static_cast<float>(farthest / kGridUnit + 1.5));
}

Vertex PromotionAdBillboardModel::getPosition() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return {};
    Rect incomplete{}, next{};
    if (Ref<UserExpansion> building = board->incompleteUserExpansion())
        if (Ref<Expansion> expansion = building->expansion()) incomplete = expansion->rect();
    if (Ref<Expansion> expansion = board->nextExpansion()) next = expansion->rect();
    return positionBeyond(board->boundingBox(), {incomplete, next});
}

void PromotionAdBillboardModel::refreshBoard() {
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->refreshOnBoardExpansionsView();
}

void PromotionAdBillboardModel::gameDataDidUpdate(const String&) {
    cachedAd_ = nullptr;
    refreshBoard();
}

void PromotionAdBillboardModel::dialogDidClose(Object*) { refreshBoard(); }
