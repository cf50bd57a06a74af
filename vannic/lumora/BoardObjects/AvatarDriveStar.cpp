#include "vannic/lumora/BoardObjects/AvatarDriveStar.h"

#include "vannic/lumora/BoardObjects/Avatar.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

DEFINE_CLASS(AvatarDriveStar)

namespace {
int32_t avatarState(const AvatarBase* avatar) { return avatar ? avatar->state() : 0; }
}  // namespace

bool AvatarDriveStar::holdLastFrame() const {
    const int32_t state = avatarState(avatar());
    return state == 3 || state == 4 || state == 5;
}

int32_t AvatarDriveStar::stateRefreshModulo() const { return avatarState(avatar()) == 3 ? 30 : 4; }

Ref<BillboardPrimitive> AvatarDriveStar::newAvatarBillboard() {
    Ref<BillboardPrimitive> billboard = AvatarDriveStarBase::newAvatarBillboard();
    const auto* creature = dynamic_cast<const CreatureAvatar*>(avatar());
    const String type = creature ? creature->avatarType() : String();
    if (type.hasPrefix("boy") || type.hasPrefix("girl")) {
        billboard->setHeight(1.0f);
    } else {
        billboard->setOffset(Vertex{-1, 0, -1});
    }
    return billboard;
}
