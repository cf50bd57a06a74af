#include "vannic/lumora/Board/MicroTappable.h"

#include "vannic/framework/BoardObjects/MicroTappableDriveStar.h"

DEFINE_CLASS(MicroTappable)
DEFINE_CLASS(MicroTappableManager)

Ref<DriveStar> MicroTappable::driveStarInstanceForThisModel() {
    auto star = make<MicroTappableDriveStar>();
    star->initWithModel(this);
    return star;
}
