#pragma once
// The game's citizen: the class of every creature on the board. Adds the arena
// tournament and round it is entered in and the campaign level of a mini boss.

#include <string>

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
    // A CitizenDriveStar.
    Ref<DriveStar> driveStarInstanceForThisModel() override;
    // One stage past each of the item's form-change levels below its level.
    int32_t currentStage() const override;
    int32_t stageForScaling() const override { return currentStage(); }
    // While walking, the direction of the step (0 to 3); the stored facing otherwise.
    int32_t orientation() const override;

    // ---- fighting: the game's citizens rest by their exhaustion time, never by their hit
    // points; after a lost fight one waits out the hospital stay of the player's level ----
    // A mini boss has the hit points of its level, when the level names them.
    int32_t getMaxHP() const override;
    bool isExhausted() const override { return false; }
    // No hit points left, from now.
    void setExhausted() override;
    bool canBattleInArena() const override;
    int32_t citizenTournamentRound() const override { return tournamentRound(); }
    // From the server's citizen level on, a creature needs super food.
    bool isSuperFoodRequired() const;

    // "hud_button_creature_<item>_<stage>.png".
    String hudImageName() const;
    // The creature carrying the advertisement, while it does not fly, opens the first
    // avatar ad of the game data, which is then used up.
    void tapped();

    // ---- orderings: below 0 when this one comes first, 0 when the same, above 0 after ----
    // Higher level first.
    int32_t compareLevel(const Citizen& other) const;
    // Neither exhausted, morphing, breeding, adventuring, stored nor in hospital.
    bool isAvailable() const;
    int32_t compareAvailable(const Citizen& other) const;
    int32_t compareMorphable(const Citizen& other) const;
    // By the server's sort number of its type ("multiple" for several types), 50 without one.
    int32_t compareType(const Citizen& other) const;
    // By its kind's name, lower-cased.
    int32_t compareName(const Citizen& other) const;
    // Type, then name.
    int32_t compareKind(const Citizen& other) const;
    // Level, type, name.
    int32_t compareCitizen(const Citizen& other) const;
    // Level, availability, type, name.
    int32_t compareCitizenWithAvailable(const Citizen& other) const;
    // Those of the own board's world first, then as compareCitizen.
    int32_t compareCitizenWithBoard(const Citizen& other) const;
    // Those orders as values, worked out once when many creatures are sorted: a key before
    // another comes first.
    struct OrderKey {
        int32_t otherWorld = 0;
        int32_t level = 0;
        int32_t type = 0;
        std::string name;
        bool operator<(const OrderKey& other) const;
    };
    // compareCitizen's; compareCitizenWithBoard's also sets otherWorld (0 in the own board's
    // world, else 1).
    OrderKey orderKey() const;
    // The world of the own board; 0 without one.
    static int32_t ownWorld();
    // The type its sort number is looked up by.
    String typeForComparison() const;
};
