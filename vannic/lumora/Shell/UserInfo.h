#pragma once
// The game's player record: the class the server's "userInfo" records become. Its own
// values live in the saved state.

#include "vannic/framework/Shell/UserInfoBase.h"

class UserInfo : public UserInfoBase {
    DECLARE_CLASS(UserInfo, UserInfoBase)
public:
    UserInfo() = default;

    bool isSuperFoodUnlocked() const;
    void unlockSuperFood();
    // The context's schedule of that name at the level; farm and habitat limits are kept
    // per board version, and the home board's version is taken.
    int64_t limitAtLevel(const String& limitName, int64_t level) const override;
    int64_t limitAtCurrentLevel(const String& limitName) const { return limitAtLevel(limitName, level()); }
    // The region and the map level the player is at; unset, they read (and are stored as) 1.
    int32_t currentRegionId();
    void setCurrentRegionId(int32_t regionId);
    int32_t currentMapLevel();
    void setCurrentMapLevel(int32_t level);
    int32_t currentTournamentId() const;
    // The saved round of the live tournament, else 1.
    int32_t currentTournamentRound() const;
};
