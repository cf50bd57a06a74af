#pragma once
// The game's context: the class of the one live game context, with this game's fields.

#include "vannic/framework/Shell/GameContextBase.h"

class AppConstants;

#define GAME_CONTEXT_FIELDS(F, G, S, A)                                     \
    S(Mutable<Dictionary>, savedNotices, setSavedNotices)                   \
    F(Ref<Dictionary>, fightAnimationData, setFightAnimationData)           \
    F(Mutable<Array>, vuriraTutorialData, setVuriraTutorialData)            \
    F(Ref<Dictionary>, eventsInOtherBoards, setEventsInOtherBoards)         \
    F(Ref<Dictionary>, roostCostMap, setRoostCostMap)                       \
    F(Ref<Dictionary>, breedingCaveCostMap, setBreedingCaveCostMap)         \
    F(Ref<Dictionary>, metamorphosisCaveCostMap, setMetamorphosisCaveCostMap) \
    F(Ref<Dictionary>, regions, setRegions)                                 \
    F(Ref<Dictionary>, levels, setLevels)                                   \
    F(Ref<Dictionary>, creatureTypes, setCreatureTypes)

class GameContext : public GameContextBase {
    DECLARE_SHELL_MODEL(GameContext, GameContextBase, GAME_CONTEXT_FIELDS)
public:
    GameContext() = default;
    static GameContext& instance() { return SingletonSlot<RootGameContext>::instanceAs<GameContext>(); }
    // The server constants as the game's class; nil before any arrived.
    static const AppConstants* gameConstants();

    // Hands every legacy particle scheme of the game data to the particle scheme manager.
    void setUpParticleSystem();
};
