#include "vannic/framework/Board/MicroTappableManagerBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/MicroTappableBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"

DEFINE_CLASS(MicroTappableManagerBase)

namespace {
int32_t constant(std::string_view name) { return board_detail::appConstant(name).intValue(); }

bool lifeSpansOn() { return constant("microtappableLifespanMin") > 0 && constant("microtappableLifespanMax") > 0; }

// The point kept the border buffer inside the own board's playable area, in grid units;
// NO without a board.
template <class T>
bool clampToBoard(T& x, T& z) {
    Ref<BoardBase> board = BoardBase::ownBoard();
    if (!board) return false;
    const Rect box = board->boundingBox();
    const int32_t buffer = constant("microtappableBorderBuffer");
    auto clamp = [buffer](T& value, double extent) {
        const double far = extent / 120.0 - buffer;
        if (value < buffer) value = static_cast<T>(buffer);
        else if (value > far) value = static_cast<T>(std::trunc(far));
    };
    clamp(x, box.size.width);
    clamp(z, box.size.height);
    return true;
}

int32_t wholeSeconds(double seconds) {
    const double whole = std::trunc(seconds);
    if (!(whole >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return whole > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(whole);
}
}  // namespace

MicroTappableManagerBase::MicroTappableManagerBase() = default;

MicroTappableManagerBase::~MicroTappableManagerBase() {
    if (microTappableTimer_) microTappableTimer_->invalidate();
}

Ref<MicroTappableBase> MicroTappableManagerBase::newMicroTappable() const { return make<MicroTappableBase>(); }

void MicroTappableManagerBase::update() {
    const double t = AppDelegateBase::absoluteTimeGetCurrent();
    if (t - previousMicroTappableTime_ < constant("microtappableInterval")) return;
    if (static_cast<int64_t>(microTappables_.size()) >= constant("maxNumberMicroTappable")) return;
    Ref<Array> point = BoardServices::instance().microTappablePoint();
    if (!point || point->count() < 2) return;
    setPlacementInfoForPoint(point->intAtIndex(0), point->intAtIndex(1));
    previousMicroTappableTime_ = wholeSeconds(AppDelegateBase::absoluteTimeGetCurrent());
}

void MicroTappableManagerBase::setPlacementInfoForPoint(int32_t x, int32_t z) { place(x, z); }

void MicroTappableManagerBase::setPlacementInfoForFloatingPoint(float x, float z) { place(x, z); }

template <class T>
void MicroTappableManagerBase::place(T x, T z) {
    if (!clampToBoard(x, z)) return;
    Ref<Array> rewards = board_detail::context().microTappableRewardInfo();
    if (!rewards || rewards->isEmpty()) return;
    const auto kinds = static_cast<uint32_t>(std::min<size_t>(rewards->count(), std::numeric_limits<uint32_t>::max()));
    addMicroTappable(static_cast<int32_t>(board_detail::randomUInt32() % kinds), static_cast<float>(x), static_cast<float>(z));
    const bool timerPending = microTappableTimer_ && microTappableTimer_->isValid();
    if (!timerPending && lifeSpansOn()) updateMicroTappableTimer();
}

Ref<MicroTappableBase> MicroTappableManagerBase::addMicroTappable(int32_t rewardIndex, float x, float z) {
    Ref<MicroTappableBase> tappable = newMicroTappable();
    tappable->initWithRewardIndex(rewardIndex);
    tappable->setX(x);
    tappable->setZ(z);
    BoardServices::instance().addMicroTappableBillboard(*tappable, rewardIndex, x, z);
    microTappables_.push_back(tappable);
    return tappable;
}

Ref<MicroTappableBase> MicroTappableManagerBase::tappedAtScreenPoint(const Point& screenPoint) const {
    BoardServices& scene = BoardServices::instance();
    for (const Ref<MicroTappableBase>& tappable : microTappables_)
        if (scene.microTappableTappedAtScreenPoint(*tappable, screenPoint)) return tappable;
    return {};
}

bool MicroTappableManagerBase::hasMicroTappableAt(int32_t x, int32_t z) const {
    if (!clampToBoard(x, z)) return false;
    BoardServices& scene = BoardServices::instance();
    return std::any_of(microTappables_.begin(), microTappables_.end(),
                       [&](const Ref<MicroTappableBase>& tappable) { return scene.microTappableBillboardAt(*tappable, x, z); });
}

Ref<MicroTappableBase> MicroTappableManagerBase::nextMicroTappableForTimer() const {
    Ref<MicroTappableBase> next;
    for (const Ref<MicroTappableBase>& tappable : microTappables_) {
        if (!tappable->hasLifeSpan()) continue;
        if (!next || tappable->remainingTime(0) < next->remainingTime(0)) next = tappable;
    }
    return next;
}

void MicroTappableManagerBase::updateMicroTappableTimer() {
    if (microTappableTimer_) microTappableTimer_->invalidate();
    microTappableTimer_ = nullptr;
    const double now = board_detail::context().nowAsDouble();
    // Those without a life span stay until collected.
    std::erase_if(microTappables_, [now](const Ref<MicroTappableBase>& tappable) {
        return tappable->hasLifeSpan() && tappable->remainingTime(now) < 1.0;
    });
    Ref<MicroTappableBase> next = nextMicroTappableForTimer();
    if (!next) return;
    microTappableTimer_ = RunLoop::main().scheduleTimer(next->remainingTime(now), 0, [weak = WeakRef<MicroTappableManagerBase>(this)] {
        if (Ref<MicroTappableManagerBase> self = weak.lock()) self->updateMicroTappableTimer();
    });
}

void MicroTappableManagerBase::remove(const MicroTappableBase* tappable) {
    std::erase_if(microTappables_, [tappable](const Ref<MicroTappableBase>& live) { return live.get() == tappable; });
}

void MicroTappableManagerBase::collectSingle(Ref<MicroTappableBase> tappable) {
    if (!tappable) return;
    GameContextBase& context = board_detail::context();
    Ref<Array> rewards = context.microTappableRewardInfo();
    const int32_t index = tappable->rewardIndex();
    Ref<Dictionary> entry = rewards && index >= 0 && static_cast<size_t>(index) < rewards->count()
                                ? rewards->objectAtIndex(static_cast<size_t>(index)).as<Dictionary>()
                                : Ref<Dictionary>();
    if (!entry) {
        LOG_DIAG("micro-tappables: no reward entry %d; removed without a reward", index);
        remove(tappable.get());
        return;
    }
    const int32_t experience = entry->intForKey("experience");
    const int32_t cash = entry->intForKey("cash");
    if (UserInfoBase* player = board_detail::player()) {
        player->setCash(player->cash() + cash);
        player->setExperience(player->experience() + experience);
    }
    BoardServices& services = BoardServices::instance();
    services.showAnimatedLabel(Array::with({Value(experience), Value("exp_small.png"), Value(cash), Value("coins_small.png")}),
                               services.microTappableDisplayPoint(*tappable));
    Ref<MicroTappableChangeEvent> event = make<MicroTappableChangeEvent>();
    event->time = context.now();
    event->tappableId = entry->intForKey("id");
    context.addChangeEvent(*event);
    services.collectMicroTappable();
    remove(tappable.get());
    services.playSoundForAction("collectMicrotappable");
}

void MicroTappableManagerBase::refreshView() {
    for (const Ref<MicroTappableBase>& tappable : microTappables_) tappable->refreshView();
}
