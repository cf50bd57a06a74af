#pragma once
// The framework layer of a citizen: one creature standing on the world board, drawn by a
// drive star of its own. The board keeps its citizens by the decimal text of their id;
// the genre and the game add the creature's data (the game's leaf class is Citizen).

#include <cstdint>

#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Shell/ShellModel.h"

class ItemBase;

#define CITIZEN_BASE_FIELDS(F, G, S, A) \
    F(int32_t, citizenId, setCitizenId) \
    F(int32_t, itemId, setItemId)       \
    F(String, name, setName)

class CitizenBase : public DriveModel {
    DECLARE_SHELL_MODEL(CitizenBase, DriveModel, CITIZEN_BASE_FIELDS)
public:
    CitizenBase();
    ~CitizenBase() override;

    // A new, empty citizen of the game's class ("Citizen"), else of this one.
    static Ref<CitizenBase> newCitizen();

    // The definition of `itemId`, cached while the id stays.
    Ref<ItemBase> item() const;
    String description() const override;

private:
    mutable Ref<ItemBase> cachedItem_;
};
