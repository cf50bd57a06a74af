#pragma once
// The game's answers to what change events ask: the game's services through the class
// factory, on every call, and the current board's cells and citizens.

#include "vannic/framework/ChangeEvents/ChangeEventServices.h"

class LumoraChangeEventServices : public ChangeEventServices {
    DECLARE_CLASS(LumoraChangeEventServices, ChangeEventServices)
public:
    LumoraChangeEventServices() = default;

    Ref<Object> objectWithName(const String& name) const override;
    // The shared social-network helper's token, when there is one.
    String socialAccessToken() const override;
    // The game server's calls go over https.
    bool isTransportEncrypted() const override;
    Ref<Object> cellAt(int32_t x, int32_t z, int32_t itemId) const override;
    int32_t secondaryItemIdOfCell(const Object& cell) const override;
    Ref<Object> citizenWithId(int32_t citizenId) const override;
    int32_t itemIdOfCitizen(const Object& citizen) const override;
};
