#pragma once
// What change events need from subsystems above them: services the game registers by name,
// the social network's access token, and the current board's cells and citizens. The game
// installs its own object at start-up (SingletonSlot<ChangeEventServices>::install), whose
// objectWithName asks the class factory on every call. Until then this default answers as
// a missing receiver would: no service, no token, no cell, 0.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class ChangeEventServices : public Object {
    DECLARE_CLASS(ChangeEventServices, Object)
    DECLARE_SINGLETON(ChangeEventServices)
public:
    ChangeEventServices() = default;

    // The service registered under the name ("LootManagerProtocol"); it is asked by
    // selector text ("selectLootItems:").
    virtual Ref<Object> objectWithName(const String& name) const;

    // The social network's access token, and whether records travel encrypted. Records
    // carry a token only when both hold; otherwise they write "(null)" in its place.
    virtual String socialAccessToken() const;
    virtual bool isTransportEncrypted() const;

    // The current board's cell exactly at x, z (server units) holding the item; nil when
    // there is none. A cell's secondary item; a citizen by id and its creature item id.
    virtual Ref<Object> cellAt(int32_t x, int32_t z, int32_t itemId) const;
    virtual int32_t secondaryItemIdOfCell(const Object& cell) const;
    virtual Ref<Object> citizenWithId(int32_t citizenId) const;
    virtual int32_t itemIdOfCitizen(const Object& citizen) const;
};
