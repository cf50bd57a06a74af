#pragma once
// The game data's creature records: the creature data of a creature item (Creature) and one
// creature type with its default names and unlock rule (CreatureType, kept in the game
// context's `creatureTypes`, keyed by the decimal text of its number).

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/ShellModel.h"

#define CREATURE_FIELDS(F, G, S, A)                                       \
    F(int32_t, breedingMaturity, setBreedingMaturity)                     \
    F(int32_t, breedingCost, setBreedingCost)                             \
    F(int32_t, breedingFavorCost, setBreedingFavorCost)                   \
    F(int32_t, breedingInstantCompleteCost, setBreedingInstantCompleteCost) \
    F(String, breedingRarity, setBreedingRarity)                          \
    F(String, animalSoundFileName, setAnimalSoundFileName)                \
    F(int32_t, isParent, setIsParent)                                     \
    F(int32_t, weight, setWeight)                                         \
    F(int32_t, morphingMaturity, setMorphingMaturity)                     \
    F(int32_t, morphingInstantCompleteCost, setMorphingInstantCompleteCost) \
    F(Ref<Dictionary>, info, setInfo)                                     \
    F(int32_t, incomeScheduleId, setIncomeScheduleId)                     \
    G(String, incomeScheduleIdString, setIncomeScheduleIdString)

class Creature : public ModelObject {
    DECLARE_SHELL_MODEL(Creature, ModelObject, CREATURE_FIELDS)
public:
    Creature() = default;
};

#define CREATURE_TYPE_FIELDS(F, G, S, A)              \
    F(int32_t, subcategoryType, setSubcategoryType)   \
    F(String, name, setName)                          \
    F(int32_t, displayOrder, setDisplayOrder)         \
    F(int32_t, flags, setFlags)                       \
    F(Ref<Array>, defaultNames, setDefaultNames)      \
    F(Ref<Array>, combatWeak, setCombatWeak)          \
    F(Ref<Array>, combatStrong, setCombatStrong)      \
    F(Ref<Array>, compositeTypes, setCompositeTypes)  \
    F(String, combatParticleName, setCombatParticleName) \
    F(Ref<Dictionary>, info, setInfo)

class CreatureType : public ModelObject {
    DECLARE_SHELL_MODEL(CreatureType, ModelObject, CREATURE_TYPE_FIELDS)
public:
    CreatureType() = default;

    static Ref<CreatureType> loadByType(int32_t type);
    // By the index of the types present at the first call (a later type of a name wins).
    static Ref<CreatureType> loadByName(const String& name);
    // A new game forgets the index of names.
    static void resetNameIndex();

    // The key under which the player's unlocked items list the type.
    String unlockId() const;
    bool isLocked() const { return (flags_ & 0x2) != 0; }
    bool isUnlocked() const;
    void unlock() const;
};

void registerCreatureRecordClasses();
