#include "vannic/lumora/GameController/Confirm.h"

#include "vannic/framework/BoardObjects/ConfirmDriveStar.h"

DEFINE_CLASS(Confirm)

Ref<DriveStar> Confirm::driveStarInstanceForThisModel() {
    auto star = make<ConfirmDriveStar>();
    star->initWithModel(this);
    return star;
}
