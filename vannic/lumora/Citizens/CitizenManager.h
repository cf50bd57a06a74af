#pragma once
// Brings the board's creatures to life: places each at its cell on one of the cell's
// graphics paths, draws a walking line along it and sets the creature walking; as the
// delegate of every placed creature it chooses, when an act ends, the next one: the line
// walked back, or an animation drawn by weight among those whose motion files are loaded,
// within the limits on how many creatures of a cell show the same one; at a cell whose item
// defines "customActions", the cell's scripted steps instead. Main thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Citizens/CitizenBase.h"

class CellBase;
class CreatureCitizen;

class CitizenManager : public Object, public CitizenDelegate {
    DECLARE_CLASS(CitizenManager, Object)
    DECLARE_SINGLETON(CitizenManager)
public:
    CitizenManager() = default;

    // Every citizen of the current board at the cells that list it.
    void initializeGraphicsPathsForCitizens();
    // Puts the citizen on a path of the cell and sets it walking; nothing without a cell,
    // for a creature in a building that hides it, or for one away from its habitat.
    void initializeGraphicsPathForCitizen(CitizenBase& citizen, CellBase* cell);
    // A staircase from the start to the end of one of the cell's paths with room left
    // (flying paths first for a flying creature); sets the citizen's path index.
    std::vector<Vertex> pathForCell(CellBase& cell, CreatureCitizen& citizen);
    // The next act drawn by weight among the animations that may follow.
    void startNextRandomAct(CreatureCitizen& citizen);
    // A walking animation (its timing has a "pace") walks the stored line, which is then
    // reversed for the way back; any other plays once in place.
    void citizenAct(CreatureCitizen& citizen, const String& animation, const Dictionary* timing);
    // At a cell whose item has "customActions": the citizen's state becomes the given one
    // (1 by default), its animation is cleared and the state's step plays.
    void startCustomActs(CitizenBase& citizen, CellBase* cell, int32_t state = 1);
    // The step of the citizen's custom state; without one the steps end: with the cell's
    // "stopAnimation" the creature stops, otherwise it goes back to random acts.
    void startNextCustomAct(CreatureCitizen& citizen);
    // A key drawn by the int weights under the keys; the first key for weights of 0 or
    // less; "0" for none.
    static String calculateWeightedRandom(const Dictionary* weights);
    // The stored line of a citizen; empty when none.
    const std::vector<Vertex>& storedPath(int32_t citizenId) const;

    void didStartActing(CitizenBase&) override {}
    void didEndActing(CitizenBase& citizen) override;
    void didStartMoving(CitizenBase&) override {}
    void didEndMoving(CitizenBase& citizen) override { didEndActing(citizen); }
    void didFinishPlay(CitizenBase&) override {}

private:
    std::unordered_map<int32_t, std::vector<Vertex>> citizenPathDict_;
};
