#pragma once
// The game's micro-tappable and their manager, the one the board's touch handling asks.

#include "vannic/framework/Board/MicroTappableBase.h"
#include "vannic/framework/Board/MicroTappableManagerBase.h"

class MicroTappable : public MicroTappableBase {
    DECLARE_CLASS(MicroTappable, MicroTappableBase)
public:
    MicroTappable() = default;
    Ref<DriveStar> driveStarInstanceForThisModel() override;
};

class MicroTappableManager : public MicroTappableManagerBase {
    DECLARE_CLASS(MicroTappableManager, MicroTappableManagerBase)
    DECLARE_SINGLETON_SUBCLASS(MicroTappableManager, MicroTappableManagerBase)
public:
    MicroTappableManager() = default;

protected:
    Ref<MicroTappableBase> newMicroTappable() const override { return make<MicroTappable>(); }
};
