#pragma once
// The creature genre's walking avatar and the game's leaf class. Nothing in the game sets
// an avatar type or spawns one yet (the game controller's avatarsCanSpawn answers NO); a
// concrete avatar derives from Avatar, names its drive star and drives the hooks.

#include "base/platform/foundation/String.h"
#include "vannic/framework/BoardObjects/AvatarBase.h"

class CreatureAvatar : public AvatarBase {
    DECLARE_CLASS(CreatureAvatar, AvatarBase)
public:
    CreatureAvatar() = default;

    // Its figure's kind; "boy…" and "girl…" are drawn smaller.
    const String& avatarType() const { return avatarType_; }
    void setAvatarType(const String& type) { avatarType_ = type; }
    virtual void randomizeType() {}

private:
    String avatarType_;
};

class Avatar : public CreatureAvatar {
    DECLARE_CLASS(Avatar, CreatureAvatar)
public:
    Avatar() = default;
};
