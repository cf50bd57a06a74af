#pragma once
// A level of the campaign map: one fight against a fixed enemy, chained to the levels
// before and after it, with the modifiers of its fight ("critModifier", "damageModifier",
// "enemyDamageModifier", "ultimateDamageModifier", "hitPoints", "enemyLevel",
// "enemyName", "isMiniBoss", "isTutorial"), its rewards ("itemIds", "lootIds") and where
// its icon stands (LevelView).

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "base/PAL/VertexMath.h"
#include "vannic/framework/Shell/ShellModel.h"

#define LEVEL_VIEW_FIELDS(F, G, S, A)                     \
    F(int32_t, levelId, setLevelId)                       \
    F(float, x, setX)                                     \
    F(float, y, setY)                                     \
    F(float, width, setWidth)                             \
    F(float, height, setHeight)                           \
    F(Ref<Dictionary>, levelImageData, setLevelImageData)

class LevelView : public ModelObject {
    DECLARE_SHELL_MODEL(LevelView, ModelObject, LEVEL_VIEW_FIELDS)
public:
    LevelView() = default;
    // The icon's offset in the region layer; y runs along the map's depth.
    Vertex position() const { return {x_, 0.0f, y_}; }
};

#define LEVEL_FIELDS(F, G, S, A)                            \
    F(int32_t, id, setId)                                   \
    F(String, name, setName)                                \
    F(Ref<Dictionary>, animations, setAnimations)           \
    F(Ref<Dictionary>, attackData, setAttackData)           \
    F(Ref<Dictionary>, battleModifiers, setBattleModifiers) \
    F(int32_t, itemId, setItemId)                           \
    F(Ref<Dictionary>, rewards, setRewards)                 \
    F(int32_t, regionId, setRegionId)                       \
    F(int32_t, parentId, setParentId)                       \
    F(int32_t, childId, setChildId)                         \
    F(Ref<LevelView>, levelView, setLevelView)

class Level : public ModelObject {
    DECLARE_SHELL_MODEL(Level, ModelObject, LEVEL_FIELDS)
public:
    Level() = default;

    // The level of the id, as the campaign knows it; nil when there is none.
    static Ref<Level> loadById(int32_t levelId);
    // The chain's neighbours; nil at either end (id 0 or the level's own id).
    static Ref<Level> previousLevel(const Level* level);
    static Ref<Level> nextLevel(const Level* level);

    // The region id as decimal text, the key of the region's level list.
    String regionString() const;
    bool isTutorialLevel() const;
    bool isMiniBossLevel() const;
};
