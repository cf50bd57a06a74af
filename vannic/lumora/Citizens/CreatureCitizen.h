#pragma once
// The creature layer of a citizen: its growth, health and exhaustion, and where it is
// (the building it is at, its home and current cells, the world it belongs to).

#include <functional>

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
    // The cell it is placed and drawn at; nil while a building it is in hides it.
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
    // At home, rested, grown to the server's breeding level; never the special creature.
    bool canBreed() const;
    // Fed to its level (not held at a morphing level) and not yet at its highest.
    bool canFeed() const;
    bool isMaxLevel() const { return level() >= getMaxLevel(); }
    // What its kind allows; never the special creature.
    bool canMove() const;
    bool canSell() const;
    bool canStore() const;
    bool canHealed() const;
    // The special creature, which takes part in nothing.
    bool isGMD() const;
    // The kind's picture; from stage 2 on the stage's ("-<stage>.png").
    String getThumbNailImagePath() const;
    String getThumbNailImagePathForNextStage() const;
    // One of the default names of its kind's types, drawn at random; the localised default
    // without any.
    String generateName() const;

    // ---- animations (CreatureCitizenAnimations.cpp): a primary animation has a name of
    // under 3 characters whose first letter is the medium ("a" land, "b" water, "c" air); a
    // transition ("a1b1") names the animation it leads to from its third character ----
    // The stage's figure: "<item view's animationBaseName>_<stage>".
    String animationBaseName() const override;
    // The stage's timings: "stage<n>" of the item's animation timings.
    Ref<Dictionary> animationTimings() const;
    Ref<Dictionary> animationTiming(const String& name) const override;
    using CitizenBase::animationTiming;
    static bool isPrimaryAnimation(const String& name) { return name.length() < 3; }
    static String animationFollowingTransitionAnimation(const String& name);
    // The name itself when primary, else the animation it leads to.
    static String mainAnimation(const String& name);
    String mainAnimation() const { return mainAnimation(animation()); }
    bool inPrimaryAnimation() const { return isPrimaryAnimation(animation()); }
    static bool isLandAnimation(const String& name) { return mainAnimation(name).hasPrefix("a"); }
    static bool isSwimmingAnimation(const String& name) { return mainAnimation(name).hasPrefix("b"); }
    static bool isFlyingAnimation(const String& name) { return mainAnimation(name).hasPrefix("c"); }
    // "probabilityWeight" of the animation a name leads to; 0 without its timing.
    static int32_t probabilityWeightForAnimation(const String& name, const Dictionary* timings);
    int32_t probabilityWeightForAnimation(const String& name) const;
    bool canWalk() const;
    bool canSwim() const;
    // The growth stage: one every three levels.
    virtual int32_t currentStage() const { return (level() - 1) / 3 + 1; }
    // Scale and priority for its stage, when it is placed at its cell.
    void update();
    // The stage's animations less those of the other medium of its graphics path (and, on a
    // device that is not high-end, those the server does not list); never fewer than one.
    void updateAnimationTimings();
    const Ref<Dictionary>& availableNextAnimationTimings() const { return availableNextAnimationTimings_; }
    // What may follow the current animation: itself and the transitions leaving it, or the
    // animation a transition leads to; "a2" and "b2" may also go back to "a1" and "b1".
    Ref<Dictionary> nextPossibleAnimations() const;
    // Removes, in the dictionary's order, the animations the rule picks while at least two remain.
    static void removeWhileTwoRemain(Dictionary& animations, const std::function<bool(const String&)>& removes);
    // The index of its cell's graphics path it walks on; -1 before it is placed.
    int32_t graphicsPathIndex() const { return graphicsPathIndex_; }
    void setGraphicsPathIndex(int32_t index) { graphicsPathIndex_ = index; }

    // ---- fighting ----
    // No hit points left.
    virtual void setExhausted() { setHitPoints(0); }
    virtual bool canBattleInArena() const { return !isExhausted(); }
    // The tournament round it stands for: its id in the genre.
    virtual int32_t citizenTournamentRound() const { return citizenId(); }

private:
    bool swimming_ = false;
    int32_t graphicsPathIndex_ = -1;
    Ref<Dictionary> availableNextAnimationTimings_;
    mutable int32_t cachedLevel_ = -1;
    // A creature never fed is at level 0 (not -1, which would offer it a metamorphosis).
    mutable bool levelDirty_ = true;
};
