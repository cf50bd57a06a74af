#pragma once
// Land expansions: the server's definition of each block of land next to a board
// (Expansion), the price rows of flexible-cost purchases by ordinal (ExpansionCost), and
// the player's own state of a bought block (UserExpansion). Positions and sizes are in
// server units, 120 to a grid unit.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "base/PAL/Vertex.h"
#include "base/platform/device/Geometry.h"
#include "vannic/framework/Shell/ShellModel.h"

#define EXPANSION_FIELDS(F, G, S, A)                      \
    F(int32_t, id, setId)                                 \
    F(int32_t, x, setX)                                   \
    F(int32_t, z, setZ)                                   \
    F(int32_t, width, setWidth)                           \
    F(int32_t, height, setHeight)                         \
    F(int32_t, groupSize, setGroupSize)                   \
    F(int32_t, cost, setCost)                             \
    F(int32_t, favorCost, setFavorCost)                   \
    F(int32_t, maturity, setMaturity)                     \
    F(int32_t, fertilizeCost, setFertilizeCost)           \
    F(int32_t, minLevel, setMinLevel)                     \
    F(int32_t, direction, setDirection)                   \
    F(int32_t, numPermits, setNumPermits)                 \
    F(int32_t, flags, setFlags)                           \
    F(int32_t, boardVersion, setBoardVersion)             \
    F(Ref<Array>, neighborExpansions, setNeighborExpansions) \
    F(Ref<Dictionary>, reward, setReward)                 \
    F(Ref<Dictionary>, requirement, setRequirement)       \
    F(Ref<Dictionary>, displayInfo, setDisplayInfo)

class Expansion : public ModelObject {
    DECLARE_SHELL_MODEL(Expansion, ModelObject, EXPANSION_FIELDS)
public:
    Expansion() = default;

    int32_t getBoardVersion() const { return boardVersion_; }
    bool isValid() const { return id_ >= 0; }
    bool isDisabled() const { return (flags_ & 0x1) != 0; }
    bool isLocked() const { return (flags_ & 0x2) != 0; }
    bool isBordered() const { return (flags_ & 0x4) != 0; }
    bool isLockedByQuest() const { return (flags_ & 0x8) != 0; }
    bool hasSign() const { return (flags_ & 0x10) != 0; }
    bool neverHasSign() const { return (flags_ & 0x20) != 0; }
    bool outsideBounds() const { return (flags_ & 0x40) != 0; }

    Rect rect() const { return makeRect(x_, z_, width_, height_); }
    // The corner in grid units.
    Vertex position() const;
    // The middle in server units, each half truncated toward zero.
    Vertex centerPoint() const;
    // The drive-star data's foliage offsets, replaced by non-zero offsets of `displayInfo`.
    Vertex displayOffset() const;
    // A reward of coins, experience or an item.
    bool hasReward() const;
    bool isAspirational() const;

    // "expansion<id>" among the player's unlocked ids.
    String unlockId() const;
    bool isUnlocked() const;
    void unlock() const;
    // The running quest on the chain of parents that leads to the quest unlocking this
    // expansion; nil when the expansion is not locked by a quest or none runs. Looked up
    // once, until resetCurrentUnlockQuest.
    Ref<Object> currentUnlockQuest();
    void resetCurrentUnlockQuest() { currentUnlockQuestId_ = -1; }
    int32_t currentUnlockQuestId() const { return currentUnlockQuestId_; }

private:
    int32_t currentUnlockQuestId_ = -1;  // -1 not looked up, 0 none found
};

#define EXPANSION_COST_FIELDS(F, G, S, A)         \
    F(int32_t, costId, setCostId)                 \
    F(int32_t, groupSize, setGroupSize)           \
    F(int32_t, cost, setCost)                     \
    F(int32_t, favorCost, setFavorCost)           \
    F(int32_t, maturity, setMaturity)             \
    F(int32_t, fertilizeCost, setFertilizeCost)   \
    F(int32_t, numPermits, setNumPermits)

class ExpansionCost : public ModelObject {
    DECLARE_SHELL_MODEL(ExpansionCost, ModelObject, EXPANSION_COST_FIELDS)
public:
    ExpansionCost() = default;
};

#define USER_EXPANSION_FIELDS(F, G, S, A)        \
    F(int64_t, expansionId, setExpansionId)      \
    F(int32_t, matureTime, setMatureTime)        \
    F(int32_t, state, setState)

class UserExpansion : public Object {
    DECLARE_SHELL_MODEL(UserExpansion, Object, USER_EXPANSION_FIELDS)
public:
    UserExpansion() = default;

    static Ref<UserExpansion> userExpansionWithId(int64_t expansionId, int32_t matureTime, int32_t state = 0);

    bool isValid() const { return expansionId_ >= 0; }
    // Seconds until the build finishes at the game's now; never negative.
    double secondsToMaturity() const;
    bool canFertilize() const { return matureTime_ > 0; }
    void fertilize() { matureTime_ = 0; }
    // A state other than 0 keeps it incomplete; else complete once the time reaches
    // `matureTime` (at once without one).
    bool isComplete() const;
    bool isComplete(int32_t time) const;
    // The game data's definition, or nil.
    Ref<Expansion> expansion() const;
};
