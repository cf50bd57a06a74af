#pragma once
// A level of the campaign map as combat reads it: the enemy's creature and how the fight
// at that level differs from an ordinary one ("critModifier", "damageModifier",
// "enemyDamageModifier", "ultimateDamageModifier", "hitPoints", "enemyLevel",
// "enemyName", "isMiniBoss").

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/ShellModel.h"

#define LEVEL_FIELDS(F, G, S, A)                     \
    F(int32_t, id, setId)                            \
    F(Ref<Dictionary>, battleModifiers, setBattleModifiers) \
    F(int32_t, itemId, setItemId)

class Level : public ModelObject {
    DECLARE_SHELL_MODEL(Level, ModelObject, LEVEL_FIELDS)
public:
    Level() = default;

    // The level of the id, as the campaign knows it; nil when there is none.
    static Ref<Level> loadById(int32_t levelId);
    bool isMiniBossLevel() const;
};
