#pragma once
// The creature genre's cell: which citizens stand in it and live in it, a habitat's booked
// income, and the genre's answers about its buildings (gift trees, roosts, foliage,
// powered buildings). The game's leaf class is Cell. Main thread only.

#include "vannic/framework/Board/CellBase.h"

// Any of these may also arrive in a serialized cell's data object.
#define CREATURE_CELL_FIELDS(F, G, S, A)                 \
    F(Mutable<Array>, citizens, setCitizens)             \
    F(Mutable<Array>, homeCitizens, setHomeCitizens)     \
    F(Mutable<Dictionary>, storedIncome, setStoredIncome) \
    F(int32_t, creationTime, setCreationTime)            \
    F(int32_t, poweredTime, setPoweredTime)              \
    F(int32_t, poweredCount, setPoweredCount)            \
    F(int32_t, fertilizedTime, setFertilizedTime)        \
    F(int32_t, tradeId, setTradeId)                      \
    F(bool, isBoostedBreed, setIsBoostedBreed)           \
    F(bool, pathInUse, setPathInUse)

class CreatureCell : public CellBase {
    DECLARE_SHELL_MODEL(CreatureCell, CellBase, CREATURE_CELL_FIELDS)
public:
    CreatureCell();

    // Empty citizen lists and stored income unless the data brought them; the creation and
    // power clocks start with the cell.
    void initWithX(int32_t x, int32_t z, int32_t itemId, int32_t secondaryItemId, int64_t state, int32_t startTime,
                   int32_t flags, int32_t cellBoardType, const Dictionary* data) override;

    // ---- citizens (ids) ----
    bool isCurrentCell(int32_t citizenId) const;
    bool isHomeCell(int32_t citizenId) const;
    bool hasCitizen(int32_t citizenId) const { return isCurrentCell(citizenId) || isHomeCell(citizenId); }
    // A habitat also takes the id as a resident while citizens keep their own cells.
    void addCitizen(int32_t citizenId);
    // Without per-citizen cells a habitat's list stands for its residents: it changes only
    // when the citizen leaves home.
    void removeCitizen(int32_t citizenId, bool fromHome);
    void removeAllCitizens();

    // ---- power ----
    bool isPoweredCell() const;
    bool isUnpowered() const;
    bool isUnpowered(int32_t time) const;
    bool isRepowered() const { return creationTime() > 0 && poweredTime() > 0 && creationTime() != poweredTime(); }

    // ---- what the cell yields ----
    using CellBase::income;
    // A gift tree yields its harvested item per grown cycle, up to its own income.
    int64_t income(int32_t time) const override;
    // The texture to draw, within the item's textures; records it and refreshes the view
    // when it changed.
    int32_t frameId() const override;

    // ---- finishing early ----
    int64_t fertilizeContractCost(int32_t time) const;
    int64_t fertilizeFoliageCost(int32_t time) const;

    bool canBeRepowered() const;

    // ---- room for a creature or an egg ----
    bool canAddEgg() const;
    bool canBreed() const;
    // The egg in gestation is due (or was finished early).
    bool canCollectBreeding() const;
    bool canCollectBreeding(int32_t time) const;
    // The gestation time of the held egg, shortened by the cave's discount.
    int32_t getCreatureMaturityRegardingBreedingCave() const;
    bool canAddToMetamorphosisCave() const;
    bool canAddToStorageCave() const;
    bool canMoveToHabitat() const;
    String description() const override;

    // ---- rules of the genre's buildings (the cell's clock and flags; now in server seconds) ----
    double poweredTimeRemaining() const;
    // A gem tree lives its item's life span; a world event's building dies with its event.
    bool isDead() const override;
    bool canHarvest() const override;
    // Flag 4 asks canHarvest; a visitor cannot harvest what never grows old.
    bool flagIsSet(int32_t flag) const override;
    bool canHarvestContract() const override;
    bool canFeed() const;
    bool isWaterable() const override;
    bool canClean() const override { return false; }
    // canShowActions stays the framework's: a tap is the player's way back to the finish
    // offer of a building being built and to the construction page of one waiting for parts.
    int32_t cleanedItemId() const override { return 0; }
    int32_t harvestExperience(int32_t time) const override { return 0; }
    bool canMove() const override;
    bool canTransitionToItemId(int32_t itemId) const override;
    bool canShowMarket() const override;
    bool canStore() const override;
    bool canSell() const override;

    // The egg in the roost may hatch (its time is up, or it was finished early).
    bool canHatchEgg() const;
    bool isRoostNursing() const;
    bool hasStartedBreeding() const;
    bool hasGestation() const;
    float getCreatureMaturityBaseCompleteCostRegardingBreedingCave() const;

    bool canAddToNextStageMetamorphosisCave(const CreatureCell* from) const;
    bool isMorphing() const;
    int32_t morphingMaturity() const;
    bool canCollectMetamorphosis() const;
    bool canCollectMetamorphosis(int32_t time) const;

    bool canAddToHospital() const;
    bool isInHospital() const;
    bool canCollectHospital() const { return canCollectHospital(0); }
    bool canCollectHospital(int32_t) const { return true; }
    bool isAdventuring() const;
    bool canShowArena() const;
    using CellBase::harvestExperience;
    virtual bool canShowArena(int32_t time) const { return true; }
    virtual bool canShowArenaParticle() const { return canShowArena(); }

    bool canAddToTradingPost() const;
    bool canCollectTrade() const;
    bool canCollectTrade(int32_t time) const;

    // What the item's kind has ready to collect.
    bool canCollect() const;
    // Seconds the running product takes, by the item's kind.
    int64_t getMaturityTime() const;
    bool canFertilizeContract() const;
    int64_t fertilizeMetamorphosisCost(int32_t time) const;
    int64_t fertilizeTradeCost(int32_t time) const;
    int64_t fertilizeHospitalCost(int32_t) const { return 0; }
    virtual int64_t fertilizeArenaCost(int32_t) const { return 0; }

    bool canStartFoliageRemoval() const;
    bool canFertilizeFoliageRemoval(int32_t time) const;
    bool canCompleteFoliageRemoval(int32_t time) const;

    // The first citizen in the cell is busy with a custom act.
    bool citizenInCustomAction() const;

    // Ground tiles, foliage, decorations and the genre's buildings.
    Ref<DriveStar> driveStarInstanceForThisModel() override;
    // The views of the citizens standing in the cell (a habitat's only while home).
    std::vector<Ref<DriveStar>> additionalAssociatedViewList() const override;
};
