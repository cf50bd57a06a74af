#pragma once
// What the server constants ask of the running game (the game context, the game screen,
// the player record, the image utility), all of which live in higher layers. The game
// installs its answers at start-up (SingletonSlot<GameConstantsPort>::install); until
// then every answer is nil or NO, as from a game that has not loaded yet.

#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"

class GameConstantsPort : public Object {
    DECLARE_SINGLETON(GameConstantsPort)
public:
    // The game context's content version.
    virtual String contentVersion() const { return String(); }
    // The game screen's disableGameGuideForImage (creating the screen if it does not exist).
    virtual bool disableGameGuideForImage() const { return false; }
    // The player record's avatar description.
    virtual String playerAvatar() const { return String(); }
    // The image utility's profile image file name for an avatar description.
    virtual String avatarProfileImageWithAvatar(const String& avatar) const { return String(); }
};
