#include "vannic/lumora/Citizens/CitizenManager.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Motion/MotionSystem.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/BoardObjects/CitizenDriveStar.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Items/Item.h"

DEFINE_CLASS(CitizenManager)

namespace {

// A server path longer than this is cut: the line is drawn in one go on the main thread.
constexpr size_t kMostPathVertices = 4096;
// The figure's layer during custom steps, their particles' layer and the usual one.
constexpr int32_t kCustomStepLayer = 101;
constexpr int32_t kCustomParticleLayer = 102;
constexpr int32_t kFigureLayer = 100;

Vertex vertexIn(const Dictionary& entry) { return {entry.floatForKey("x"), entry.floatForKey("y"), entry.floatForKey("z")}; }

// The cell item's custom steps; nil for none.
Ref<Dictionary> customActionsOf(const CellBase* cell) {
    Ref<ItemBase> building = cell ? cell->item() : Ref<ItemBase>();
    return building && building->info() ? building->info()->dictionaryForKey("customActions") : Ref<Dictionary>();
}

double constant(std::string_view name) { return items_detail::appConstant(name).doubleValue(); }

// Whether v has not yet reached e going in direction d (below 1: decreasing).
bool notReached(double v, double e, int32_t d) { return d < 1 ? v > e : v < e; }
// v held at the end e.
double clampAtEnd(int32_t d, double v, double e) { return d < 1 ? std::max(v, e) : std::min(v, e); }
double stepTowards(double v, int32_t d, double chunk) { return d < 1 ? v - chunk : v + chunk; }

// The index drawn by weight: the first whose running total exceeds a draw below the total,
// so that a weight of 0 never wins; a negative weight counts as 0; the first without any
// weight.
size_t weightedIndex(const std::vector<int64_t>& weights) {
    int64_t total = 0;
    for (const int64_t w : weights) total += std::max<int64_t>(w, 0);
    if (total <= 0) return 0;
    const int64_t draw = board_detail::randomUInt32() % total;
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += std::max<int64_t>(weights[i], 0);
        if (running > draw) return i;
    }
    return 0;
}

CreatureCitizenDriveStar* figureOf(CitizenBase& citizen) {
    return dynamic_cast<CreatureCitizenDriveStar*>(citizen.associatedView().get());
}

// The motion of a timing is held by the motion system; asking starts fetching it. A timing
// without a file names no motion.
bool motionLoaded(const CreatureCitizen& citizen, const Dictionary* timing) {
    const String file = timing ? timing->stringForKey("file") : String();
    if (file.isEmpty()) return false;
    const String base = citizen.animationBaseName();
    if (base.isNil()) return false;
    return MotionSystem::instance().compInfoFromFile(String(base.str() + file.str()), base, base, nullptr, {}, String()) != nullptr;
}

}  // namespace

const std::vector<Vertex>& CitizenManager::storedPath(int32_t citizenId) const {
    static const std::vector<Vertex> none;
    auto found = citizenPathDict_.find(citizenId);
    return found == citizenPathDict_.end() ? none : found->second;
}

// ---------------------------------------------------------------- placing

void CitizenManager::initializeGraphicsPathsForCitizens() {
    citizenPathDict_.clear();
    CreatureBoardManager::instance().updateCitizenLocations();
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (!board) return;
    for (const Ref<CellBase>& cell : board->cells()) {
        auto* creatureCell = dynamic_cast<CreatureCell*>(cell.get());
        if (!creatureCell || !creatureCell->citizens()) continue;
        Ref<Array> ids = creatureCell->citizens()->copy();
        for (const Value& id : *ids)
            if (Ref<CitizenBase> citizen = board->findCitizen(id.intValue())) initializeGraphicsPathForCitizen(*citizen, cell.get());
    }
}

void CitizenManager::initializeGraphicsPathForCitizen(CitizenBase& citizen, CellBase* cell) {
    auto* creature = dynamic_cast<CreatureCitizen*>(&citizen);
    if (!creature) return;
    if (!cell) {
        creature->setCell({});
        return;
    }
    if (!creature->animationTimings()) {
        // A kind without motions stays where it was drawn; one of another world is not drawn.
        if (!creature->isInBoard()) creature->setCell({});
        return;
    }
    Ref<ItemBase> building = cell->item();
    // Creatures in these buildings are not drawn, nor at the home they left.
    if (building && (building->isMetamorphosisCave() || building->isStorageCave() || building->isAdventureBuilding() || building->isHospital())) {
        creature->setCell({});
        return;
    }
    if (building && building->isHabitat() && !CreatureBoardManager::instance().isCitizenHome(creature->citizenId())) return;

    creature->setCell(Ref<DriveModel>(cell));
    creature->update();
    creature->setDelegate(this);
    if (CreatureCitizenDriveStar* figure = figureOf(*creature)) {
        figure->resetMotionBillboardCacheItem();
        figure->resetMotionBillboardScale();
    }
    std::vector<Vertex> line = pathForCell(*cell, *creature);
    creature->updateAnimationTimings();

    Ref<Array> paths = building && building->info() ? building->info()->arrayForKey("paths") : Ref<Array>();
    const auto index = static_cast<size_t>(std::max(creature->graphicsPathIndex(), 0));
    Ref<Dictionary> path = paths && index < paths->count() ? (*paths)[index].as<Dictionary>() : Ref<Dictionary>();
    if (Ref<Item> kind = cast<Item>(building); kind && kind->isGMDHabitat()) {
        startCustomActs(*creature, cell);
        return;
    }
    const bool water = path && path->intForKey("water") >= 1;
    creature->setPosition(line[board_detail::randomUInt32() % line.size()]);
    if (DriveScene* scene = SingletonSlot<DriveScene>::existing()) scene->dirtyBillboardSort();
    creature->setSwimming(false);

    String walk;
    if (!water && creature->canWalk()) walk = "a3";
    else if (water && creature->canSwim()) walk = "b3";
    else if (AppDelegateBase::isHighEndDevice()) walk = "c1";
    else walk = creature->canWalk() ? "a3" : "b3";
    if (walk.view() == "b3") creature->setSwimming(true);

    creature->moveOnPath(line, walk);
    std::reverse(line.begin(), line.end());
    citizenPathDict_[creature->citizenId()] = std::move(line);
}

std::vector<Vertex> CitizenManager::pathForCell(CellBase& cell, CreatureCitizen& citizen) {
    // How many creatures walk each path; path 0 takes any number.
    std::map<int32_t, int32_t> walking;
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (auto* creatureCell = dynamic_cast<CreatureCell*>(&cell); creatureCell && creatureCell->citizens() && board)
        for (const Value& id : *creatureCell->citizens()) {
            if (!CreatureBoardManager::instance().isCitizenHome(id.intValue())) continue;
            Ref<CreatureCitizen> other = cast<CreatureCitizen>(board->findCitizen(id.intValue()));
            if (other && other->cell() && other->graphicsPathIndex() != 0) ++walking[other->graphicsPathIndex()];
        }

    Ref<ItemBase> building = cell.item();
    Ref<Array> paths = building && building->info() ? building->info()->arrayForKey("paths") : Ref<Array>();
    Ref<ItemBase> kind = citizen.item();
    const bool flies = kind && kind->info() && kind->info()->boolForKey("useFlyingAnimation");
    const int32_t room = items_detail::appConstant("maximumAnimatingOnSamePath").intValue();
    std::vector<int32_t> preferred, others;
    for (size_t i = 0; paths && i < paths->count(); ++i) {
        const auto index = static_cast<int32_t>(i);
        if (walking[index] >= room) continue;
        Ref<Dictionary> path = (*paths)[i].as<Dictionary>();
        const bool flying = path && path->boolForKey("flying");
        (flying == flies ? preferred : others).push_back(index);
    }
    const std::vector<int32_t>& from = !preferred.empty() ? preferred : others;
    const int32_t chosen = from.empty() ? 0 : from[board_detail::randomUInt32() % from.size()];

    Ref<Dictionary> path = paths && static_cast<size_t>(chosen) < paths->count() ? (*paths)[static_cast<size_t>(chosen)].as<Dictionary>()
                                                                                  : Ref<Dictionary>();
    double x = -1, z = 1, xEnd = 1, zEnd = -1;
    if (path && path->containsKey("x")) {
        x = path->doubleForKey("x");
        z = path->doubleForKey("z");
        xEnd = path->doubleForKey("xEnd");
        zEnd = path->doubleForKey("zEnd");
    }
    const auto dx = static_cast<int32_t>(std::clamp(xEnd - x, -2e9, 2e9));
    const auto dz = static_cast<int32_t>(std::clamp(zEnd - z, -2e9, 2e9));
    const int32_t rx = dz != 0 ? dx / dz : 0;
    const int32_t rz = dx != 0 ? std::abs(dz / dx) : 0;
    const double chunk = constant("randomAnimationPathChunkSize");
    const double maxXOverZ = constant("maximumXOverZPathAngle"), maxZOverX = constant("maximumZOverXPathAngle");

    auto vertexAt = [&] {
        return Vertex{static_cast<float>(clampAtEnd(dx, x, xEnd)), 0, static_cast<float>(clampAtEnd(dz, z, zEnd))};
    };
    std::vector<Vertex> line{vertexAt()};
    citizen.setGraphicsPathIndex(chosen);
    // Without a positive step no line would end: the creature walks straight from start to end.
    if (!(chunk > 0)) {
        LOG_DIAG("CitizenManager: randomAnimationPathChunkSize %f is not positive; the line runs straight", chunk);
        line.push_back(Vertex{static_cast<float>(xEnd), 0, static_cast<float>(zEnd)});
        return line;
    }
    while (notReached(x, xEnd, dx) || notReached(z, zEnd, dz)) {
        if (line.size() >= kMostPathVertices) {
            LOG_DIAG("CitizenManager: path %d of item %d cut at %zu vertices", chosen, building ? building->id() : 0, line.size());
            break;
        }
        bool alongX;
        if (!notReached(z, zEnd, dz)) alongX = true;
        else if (!notReached(x, xEnd, dx)) alongX = false;
        else if (dz != 0 && std::abs(static_cast<float>(rx)) > maxXOverZ) alongX = true;
        else if (dx == 0) alongX = false;
        else if (rz > maxZOverX) alongX = false;
        else alongX = (board_detail::randomUInt32() & 1) == 1;
        if (alongX) x = static_cast<float>(stepTowards(x, dx, chunk));
        else z = static_cast<float>(stepTowards(z, dz, chunk));
        line.push_back(vertexAt());
    }
    return line;
}

// ---------------------------------------------------------------- acts

void CitizenManager::citizenAct(CreatureCitizen& citizen, const String& animation, const Dictionary* timing) {
    if (timing && timing->containsKey("pace")) {
        auto found = citizenPathDict_.find(citizen.citizenId());
        if (found == citizenPathDict_.end()) return;
        const std::vector<Vertex> walk = found->second;
        citizen.moveOnPath(walk, animation);
        // The next walk goes back along the same line.
        std::reverse(found->second.begin(), found->second.end());
        return;
    }
    citizen.act(animation, 1);
}

void CitizenManager::startNextRandomAct(CreatureCitizen& citizen) {
    const int32_t shown = GameScreenServices::instance().shownCitizenDetailsId();
    // While a creature's details are open the others stand still.
    if (shown >= 1 && shown != citizen.citizenId()) return;
    const Ref<Dictionary>& available = citizen.availableNextAnimationTimings();
    if (!available || available->isEmpty()) return;
    Ref<Dictionary> candidates = citizen.nextPossibleAnimations();
    if (candidates->isEmpty()) {
        if (!citizen.animation().isNil()) citizenAct(citizen, citizen.animation(), citizen.animationTiming().get());
        return;
    }

    // Only animations whose motion is loaded; asking fetches the others for a later act.
    CreatureCitizen::removeWhileTwoRemain(*candidates, [&](const String& name) {
        if (!motionLoaded(citizen, candidates->dictionaryForKey(name).get())) return true;
        return !CreatureCitizen::isPrimaryAnimation(name) &&
               !motionLoaded(citizen, citizen.animationTiming(CreatureCitizen::mainAnimation(name)).get());
    });

    Ref<CreatureCell> cell = citizen.cell();
    if (shown >= 1) {
        CreatureCitizen::removeWhileTwoRemain(*candidates, [](const String& name) { return CreatureCitizen::isFlyingAnimation(name); });
    } else if (cell && cell->citizens()) {
        const auto present = static_cast<int32_t>(cell->citizens()->count());
        const int32_t mayContinue = items_detail::appConstant("maximumSameAnimationsAllowedToContinue").intValue();
        const int32_t mayBegin = items_detail::appConstant("maximumSameAnimationsAllowedToBegin").intValue();
        if (present > mayContinue || present > mayBegin) {
            std::map<std::string, int32_t> showing;
            Ref<BoardBase> board = BoardBase::currentBoard();
            for (const Value& id : *cell->citizens()) {
                if (!board || !CreatureBoardManager::instance().isCitizenHome(id.intValue())) continue;
                if (Ref<CreatureCitizen> other = cast<CreatureCitizen>(board->findCitizen(id.intValue())))
                    ++showing[other->mainAnimation().str()];
            }
            const std::string own = citizen.mainAnimation().str();
            for (const auto& [name, count] : showing) {
                const bool excluded = name == own ? count > mayContinue : count >= mayBegin;
                if (!excluded) continue;
                if (candidates->count() < 2) break;
                candidates->removeObjectForKey(name);
                Ref<Array> names = candidates->allKeys();
                for (const Value& other : *names)
                    if (const String* text = other.stringPtr();
                        text && !CreatureCitizen::isPrimaryAnimation(*text) && CreatureCitizen::mainAnimation(*text).view() == name)
                        candidates->removeObjectForKey(other);
            }
        }
    }
    if (candidates->isEmpty()) return;

    std::vector<int64_t> weights;
    for (const Dictionary::Entry& entry : *candidates) {
        const String* name = entry.key.stringPtr();
        weights.push_back(name ? citizen.probabilityWeightForAnimation(*name) : 0);
    }
    const String chosen = candidates->allKeys()->objectAtIndex(weightedIndex(weights)).stringValue();
    if (CreatureCitizenDriveStar* figure = figureOf(citizen))
        figure->setShowAdStatusBillboard((CreatureCitizen::isLandAnimation(chosen) || CreatureCitizen::isSwimmingAnimation(chosen)) &&
                                         chosen.view() != "c1a1");
    citizenAct(citizen, chosen, candidates->dictionaryForKey(chosen).get());
}

void CitizenManager::didEndActing(CitizenBase& citizen) {
    auto* creature = dynamic_cast<CreatureCitizen*>(&citizen);
    Ref<CreatureCell> cell = creature ? creature->cell() : Ref<CreatureCell>();
    Ref<ItemBase> building = cell ? cell->item() : Ref<ItemBase>();
    if (!building) return;
    if ((building->isHabitat() || building->isBreedingCave()) && creature->customState() == 0) startNextRandomAct(*creature);
    else if (customActionsOf(cell.get())) startNextCustomAct(*creature);
}

// ---------------------------------------------------------------- custom steps

void CitizenManager::startCustomActs(CitizenBase& citizen, CellBase* cell, int32_t state) {
    auto* creature = dynamic_cast<CreatureCitizen*>(&citizen);
    // The steps follow the cell the creature is at.
    if (!creature || !customActionsOf(cell) || creature->currentCellId() != cell->cellId()) return;
    creature->setCell(Ref<DriveModel>(cell));
    creature->setCustomState(state);
    creature->clearAnimation();
    startNextCustomAct(*creature);
}

void CitizenManager::startNextCustomAct(CreatureCitizen& citizen) {
    Ref<CreatureCell> cell = citizen.cell();
    Ref<Dictionary> steps = customActionsOf(cell.get());
    Ref<Dictionary> step = steps ? steps->dictionaryForKey(format("%d", citizen.customState())) : Ref<Dictionary>();
    CreatureCitizenDriveStar* figure = figureOf(citizen);
    if (!step) {
        if (!cell) return;
        if (steps && steps->boolForKey("stopAnimation")) {
            citizen.setCustomState(0);
            citizen.setCell({});
            if (figure) figure->motionBillboard()->setLayer(kFigureLayer);
            citizen.clearAnimation();
            return;
        }
        startNextRandomAct(citizen);
        return;
    }
    if (figure) figure->motionBillboard()->setLayer(kCustomStepLayer);
    if (Ref<Dictionary> at = step->dictionaryForKey("initialPosition")) citizen.setPosition(vertexIn(*at));
    if (figure && step->boolForKey("hideShadow")) figure->setShowShadowBillboard(false);
    const String particle = step->stringForKey("eventParticle");
    if (figure && !particle.isEmpty()) {
        ParticleRequest request;
        request.scheme = particle;
        request.atPosition = true;
        request.position = vertexAdd(citizen.position(), Vertex{step->floatForKey("eventParticleXOffset"), 0, step->floatForKey("eventParticleZOffset")});
        request.withLayer = true;
        request.layer = kCustomParticleLayer;
        figure->particleDecorator()->showEventParticle(request);
    }
    const String sound = step->stringForKey("sound");
    if (!sound.isEmpty()) SoundEffect::playForAction(sound);
    const String animation = step->stringForKey("animation");
    if (Ref<Dictionary> to = step->dictionaryForKey("moveToPosition")) {
        const float speed = to->floatForKey("speedScale");
        citizen.moveToPosition(vertexIn(*to), animation, speed > 0 ? speed : 1.0f);
    } else {
        if (const int32_t facing = step->intForKey("orientation"); facing != 0) citizen.setOrientation(facing);
        citizen.act(animation, 1);
    }
    Ref<Dictionary> next = step->dictionaryForKey("nextAnimations");
    citizen.setCustomState(next ? calculateWeightedRandom(next.get()).intValue() : citizen.customState() + 1);
}

String CitizenManager::calculateWeightedRandom(const Dictionary* weights) {
    if (!weights || weights->isEmpty()) return "0";
    std::vector<int64_t> each;
    for (const Dictionary::Entry& entry : *weights) each.push_back(entry.value.intValue());
    return weights->allKeys()->objectAtIndex(weightedIndex(each)).stringValue();
}
