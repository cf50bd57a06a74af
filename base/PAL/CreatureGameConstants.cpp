#include "base/PAL/CreatureGameConstants.h"

#include "base/PAL/GameConstantsPort.h"

DEFINE_CLASS(CreatureGameConstants)

String CreatureGameConstants::gameGuide() const {
    const GameConstantsPort& game = GameConstantsPort::instance();
    return game.disableGameGuideForImage() ? String() : game.playerAvatar();
}

String CreatureGameConstants::guideImagePath() const { return GameConstantsPort::instance().avatarProfileImageWithAvatar(gameGuide()); }
