#pragma once
// The game's citizen: the class of every creature on the board. Adds the arena
// tournament and round it is entered in and the campaign level of a mini boss.

#include "vannic/lumora/Citizens/CreatureCitizen.h"

#define CITIZEN_FIELDS(F, G, S, A)                 \
    F(int32_t, tournamentId, setTournamentId)      \
    F(int32_t, tournamentRound, setTournamentRound) \
    F(int32_t, levelId, setLevelId)

class Citizen : public CreatureCitizen {
    DECLARE_SHELL_MODEL(Citizen, CreatureCitizen, CITIZEN_FIELDS)
public:
    Citizen() = default;

    // "id" gives the citizen id, every other member naming a field sets it; a citizen
    // without a name gets the default one. Nil gives a citizen with defaults.
    static Ref<Citizen> citizenWithDictionary(const Dictionary* fields);

    // The game's citizens rest by their exhaustion time, never by their hit points.
    bool isExhausted() const override { return false; }
};
