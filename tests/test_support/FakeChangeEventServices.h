#pragma once
// A scriptable stand-in for the services change events reach (named services, the social
// token, the board's cells and citizens). Installed for the life of the object that
// install() returns; the default services come back afterwards.

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "vannic/framework/ChangeEvents/ChangeEventServices.h"

class FakeChangeEventServices : public ChangeEventServices {
public:
    std::map<std::string, Ref<Object>> services;
    String token;
    bool encrypted = false;
    std::map<std::tuple<int32_t, int32_t, int32_t>, Ref<Object>> cells;
    std::map<const Object*, int32_t> secondaryItems;
    std::map<int32_t, Ref<Object>> citizens;
    std::map<const Object*, int32_t> citizenItems;

    Ref<Object> objectWithName(const String& name) const override {
        auto it = services.find(name.str());
        return it == services.end() ? Ref<Object>() : it->second;
    }
    String socialAccessToken() const override { return token; }
    bool isTransportEncrypted() const override { return encrypted; }
    Ref<Object> cellAt(int32_t x, int32_t z, int32_t itemId) const override {
        auto it = cells.find({x, z, itemId});
        return it == cells.end() ? Ref<Object>() : it->second;
    }
    int32_t secondaryItemIdOfCell(const Object& cell) const override {
        auto it = secondaryItems.find(&cell);
        return it == secondaryItems.end() ? 0 : it->second;
    }
    Ref<Object> citizenWithId(int32_t citizenId) const override {
        auto it = citizens.find(citizenId);
        return it == citizens.end() ? Ref<Object>() : it->second;
    }
    int32_t itemIdOfCitizen(const Object& citizen) const override {
        auto it = citizenItems.find(&citizen);
        return it == citizenItems.end() ? 0 : it->second;
    }

    // Installs a new fake; the returned guard puts the default services back.
    class Installed {
    public:
        explicit Installed(Ref<FakeChangeEventServices> fake) : fake_(std::move(fake)) {
            SingletonSlot<ChangeEventServices>::install(fake_);
        }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
        ~Installed() { SingletonSlot<ChangeEventServices>::reset(); }
        FakeChangeEventServices* operator->() const { return fake_.get(); }

    private:
        Ref<FakeChangeEventServices> fake_;
    };
    static Installed install() { return Installed(make<FakeChangeEventServices>()); }
};
