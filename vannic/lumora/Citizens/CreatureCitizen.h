#pragma once
// The creature layer of a citizen: its growth, health and exhaustion, and where it is
// (the building it is at, its home and current cells, the world it belongs to).

#include "vannic/framework/Citizens/CitizenBase.h"

class CellBase;
class CreatureCell;

// Setting the experience or the morph marks the level for recomputation.
#define CREATURE_CITIZEN_FIELDS(F, G, S, A)       \
    S(int32_t, experience, setExperience)         \
    S(bool, justMorphed, setJustMorphed)          \
    F(int32_t, customState, setCustomState)       \
    F(int32_t, hitPoints, setHitPoints)           \
    F(int32_t, boardVersion, setBoardVersion)     \
    F(int32_t, location, setLocation)             \
    F(int32_t, exhaustedTime, setExhaustedTime)   \
    F(bool, miniBoss, setMiniBoss)                \
    F(int32_t, homeCellId, setHomeCellId)         \
    F(int32_t, currentCellId, setCurrentCellId)   \
    F(int32_t, tradeId, setTradeId)

class CreatureCitizen : public CitizenBase {
    DECLARE_SHELL_MODEL(CreatureCitizen, CitizenBase, CREATURE_CITIZEN_FIELDS)
public:
    // Full health, the home world.
    CreatureCitizen();

    // Feedings over the feedings per level; held at a morphing level until the creature
    // has morphed. Kept until the experience or the morph changes.
    int32_t level() const;
    // With per-citizen cells: standing in its home; otherwise: standing in a habitat.
    bool isHome() const;
    bool isHome(bool perCitizenCells) const;
    // Home in the habitat (both cell ids); with none, a citizen of another world is
    // placed in that world's default location.
    void setLocationToHabitat(const CellBase* habitat);
    // What its kind yields per maturity period at its level.
    double incomeRateWithItem() const;
    // It belongs to the own board's world.
    bool isInBoard() const;
    // The item of the cell it is in; nil when nowhere.
    Ref<ItemBase> locationItem() const;
    // Its current cell on the current board; nil when it stands in none there.
    Ref<CreatureCell> cell() const;
    // A tap on it selects the cell it stands in.
    Ref<CellBase> tappedCell() const;
    // Only the creature carrying the game controller's advertisement answers taps.
    bool isTappable() const override;
    // Its cell's point plus its own position; its own position without a cell.
    Vertex worldPosition() const override;
    // Its growth stage for drawing: one stage every three levels.
    virtual int32_t stageForScaling() const { return (level() - 1) / 3 + 1; }
    bool swimming() const { return swimming_; }
    void setSwimming(bool swimming) { swimming_ = swimming; }
    virtual bool isExhausted() const { return hitPoints() < 1; }
    virtual int32_t getMaxHP() const { return 100; }
    // The item's "maxDragonLevel" when custom levels are on, else the server's maximum.
    virtual int32_t getMaxLevel() const;
    // Fed up to the level past a morphing level, rested, and not the special creature.
    bool canMorph() const;
    // ---- needs and abilities (CreatureCitizenRules.cpp) ----
    // The food one feeding costs at its level: the level's entry
    // of the item's "foodSchedule", else the game's, over the feedings per level.
    int32_t foodNeededAtCurrentLevel() const;
    // Rested, grown enough and offered for a trade.
    bool canBeTraded() const;
    // Rested, and its creature does not stay out of adventures.
    bool canAdventure() const;

    // ---- fighting ----
    // No hit points left.
    virtual void setExhausted() { setHitPoints(0); }
    virtual bool canBattleInArena() const { return !isExhausted(); }
    // The tournament round it stands for: its id in the genre.
    virtual int32_t citizenTournamentRound() const { return citizenId(); }

private:
    bool swimming_ = false;
    mutable int32_t cachedLevel_ = -1;
    mutable bool levelDirty_ = true;
};
