#pragma once
// Another player's profile as the server sends it with a visit to that player's board; the
// game context keeps it as foreignProfileInfo while the visit lasts.

#include "base/PAL/ModelObject.h"

#define PROFILE_INFO_FIELDS(F)                                    \
    F(int32_t, accountId, setAccountId)                           \
    F(String, avatar, setAvatar)                                  \
    F(int32_t, level, setLevel)                                   \
    F(String, name, setName)                                      \
    F(String, profileId, setProfileId)                            \
    /* waterings the visitor may still do on this board */        \
    F(int32_t, water, setWater)                                   \
    F(int32_t, happiness, setHappiness)                           \
    F(int32_t, population, setPopulation)                         \
    F(int32_t, rating, setRating)                                 \
    F(int32_t, meterLeft, setMeterLeft)                           \
    F(int32_t, maxMeter, setMaxMeter)                             \
    F(int32_t, meterLastCheckpoint, setMeterLastCheckpoint)       \
    F(int32_t, groupSize, setGroupSize)                           \
    F(Ref<Dictionary>, userSnapshot, setUserSnapshot)             \
    F(String, fbuid, setFbuid)                                    \
    F(bool, acceptInvites, setAcceptInvites)                      \
    F(Ref<Array>, boardVersions, setBoardVersions)

class ProfileInfo : public ModelObject {
    DECLARE_MODEL(ProfileInfo, ModelObject, PROFILE_INFO_FIELDS)
};
