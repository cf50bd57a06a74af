#pragma once
// The micro-tappables on the board: a spawn step places one at a random point of the
// board now and then, a one-shot timer on the main run loop removes the expired ones,
// and the board's touch handling finds the one under a touch and collects it, which
// grants its coins and experience and records it for the server. The game installs its
// leaf class. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class MicroTappableBase;
class Timer;

class MicroTappableManagerBase : public Object {
    DECLARE_CLASS(MicroTappableManagerBase, Object)
    DECLARE_SINGLETON(MicroTappableManagerBase)
public:
    using TappableList = std::vector<Ref<MicroTappableBase>>;

    MicroTappableManagerBase();
    ~MicroTappableManagerBase() override;

    // The live micro-tappables in the order placed.
    const TappableList& microTappables() const { return microTappables_; }
    // The absolute time, whole seconds, of the last spawn step that reached placement.
    int32_t previousMicroTappableTime() const { return previousMicroTappableTime_; }
    // The pending expiry check, or nil.
    const Ref<Timer>& microTappableTimer() const { return microTappableTimer_; }

    // The spawn step: at most one every microtappableInterval seconds, up to
    // maxNumberMicroTappable live ones, at the game controller's random point.
    void update();
    // Keeps the point (grid units) microtappableBorderBuffer inside the playable area and
    // places one of a random kind there.
    void setPlacementInfoForPoint(int32_t x, int32_t z);
    void setPlacementInfoForFloatingPoint(float x, float z);
    Ref<MicroTappableBase> addMicroTappable(int32_t rewardIndex, float x, float z);
    // The first one under the screen point, or nil.
    Ref<MicroTappableBase> tappedAtScreenPoint(const Point& screenPoint) const;
    bool hasMicroTappableAt(int32_t x, int32_t z) const;
    // The one that expires first (the earlier placed on a tie), or nil.
    Ref<MicroTappableBase> nextMicroTappableForTimer() const;
    // Drops the ones with less than a second left and arms the timer for the next.
    void updateMicroTappableTimer();
    void collect(Ref<MicroTappableBase> tappable) { collectSingle(std::move(tappable)); }
    void collectSingle(Ref<MicroTappableBase> tappable);
    void refreshView();

protected:
    // A new micro-tappable of the game's class.
    virtual Ref<MicroTappableBase> newMicroTappable() const;

private:
    template <class T>
    void place(T x, T z);
    void remove(const MicroTappableBase* tappable);

    int32_t previousMicroTappableTime_ = 0;
    Ref<Timer> microTappableTimer_;
    TappableList microTappables_;
};
