#include "vannic/framework/Citizens/CitizenBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Items/ItemBase.h"

DEFINE_CLASS(CitizenBase)

namespace {

// Whether a server value may go into the field as it stands: outside data never sets a
// field of another kind (nor anything that is not a declared data field).
bool fitsField(const FieldInfo& field, const Value& value) {
    const std::string type = field.declaredType();
    if (type.size() == 1 && std::string_view("cCsSiIlLqQfdB").find(type[0]) != std::string_view::npos) return value.isNumber();
    if (type == "NSString") return value.isString();
    if (type == "NSDictionary" || type == "NSMutableDictionary") return value.ptr<Dictionary>() != nullptr;
    if (type == "NSArray" || type == "NSMutableArray") return value.ptr<Array>() != nullptr;
    return false;
}

bool sameVertex(const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A segment this short counts as arrived.
constexpr float kArrived = 0.001f;

// sin(2π·turns), inlined for the walk of every citizen every frame, without branches: whole
// turns are taken off exactly, |the rest| folded into [0, π/2] by sin(π - a) = sin(a), where
// the Taylor series up to a^15 is within 1e-11 of the sine.
[[gnu::always_inline]] inline double sinOfTurns(double turns) {
    // Adding and taking off 1.5·2^52 rounds to a whole number without a library call.
    constexpr double kRounder = 0x1.8p52;
    const double x = std::fabs(turns) < 0x1p51 ? turns - ((turns + kRounder) - kRounder) : turns - std::nearbyint(turns);
    const double a = std::fabs(x);
    const double y = std::min(a, 0.5 - a) * (2 * std::numbers::pi);
    constexpr double c[] = {1.0, -1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880, -1.0 / 39916800, 1.0 / 6227020800.0, -1.0 / 1307674368000.0};
    // Evaluated in pairs (Estrin) to keep the chain of dependent steps short.
    const double z = y * y, z2 = z * z, z4 = z2 * z2;
    const double series = (c[0] + c[1] * z) + (c[2] + c[3] * z) * z2 + ((c[4] + c[5] * z) + (c[6] + c[7] * z) * z2) * z4;
    return std::copysign(y * series, x);
}

// 1/(2π·steps·gait): the step's sine in units of distance, worked out when a walk starts.
double stepReciprocal(int32_t steps, float gait) { return 1 / (2 * std::numbers::pi * steps * gait); }

// pace·(t + sin(-2π·steps·t)/(2π·steps·gait)); multiplying by the step's reciprocal rather
// than dividing after the sine changes nothing a float shows in double precision.
inline float walkedDistance(float pace, int32_t steps, double perTurn, float cycles) {
    const double t = cycles;
    return static_cast<float>(pace * (t - sinOfTurns(t * steps) * perTurn));
}

}  // namespace

void Act::addPointToPath(const Vertex& point) {
    if (path.empty() || !sameVertex(path.back(), point)) path.push_back(point);
}

CitizenBase::CitizenBase() = default;
CitizenBase::~CitizenBase() = default;

// The game's citizen class when it has one; a program without it gets the base.
Ref<CitizenBase> CitizenBase::newCitizen() {
    const ClassInfo* cls = ClassRegistry::hasClassNamed("Citizen") ? ClassRegistry::classNamed("Citizen") : nullptr;
    Ref<CitizenBase> citizen = cls ? cast<CitizenBase>(cls->createInstance()) : Ref<CitizenBase>();
    return citizen ? citizen : make<CitizenBase>();
}

void CitizenBase::initWithDictionary(const Dictionary* fields) {
    setCitizenId(0);
    if (!fields) return;
    for (const Dictionary::Entry& entry : *fields) {
        const String* key = entry.key.stringPtr();
        if (!key) continue;
        if (key->view() == "id") {
            if (entry.value.isNumber()) setCitizenId(entry.value.intValue());
            continue;
        }
        const FieldInfo* field = classInfo().fieldNamed(key->view());
        if (field && field->set && fitsField(*field, entry.value)) field->set(*this, entry.value);
    }
}

Ref<ItemBase> CitizenBase::item() const {
    if (!cachedItem_ || cachedItem_->id() != itemId_) cachedItem_ = ItemBase::loadById(itemId_);
    return cachedItem_;
}

String CitizenBase::description() const {
    return format("Citizen citizenId: %d, itemId: %d, name: %@", citizenId_, itemId_, name_);
}

void CitizenBase::setCell(const Ref<DriveModel>& cell) {
    if (cell == cell_) return;
    cell_ = cell;
    DriveStar* star = existingAssociatedView();
    if (!star) return;
    star->refresh();
    // The figure stands where the new cell is, also when its place in that cell is the one it
    // had in the old.
    star->updatePosition();
}

CitizenView* CitizenBase::castExistingView() {
    DriveStar* star = existingAssociatedView();
    castStar_ = star;
    castView_ = dynamic_cast<CitizenView*>(star);
    return castView_;
}

Ref<DriveStar> CitizenBase::associatedView() {
    Ref<DriveStar> star = DriveModel::associatedView();
    existingView();
    return star;
}

void CitizenBase::clearAssociatedView() {
    castStar_ = nullptr;
    castView_ = nullptr;
    DriveModel::clearAssociatedView();
}

CitizenView* CitizenBase::view() { return associatedView() ? existingView() : nullptr; }

// ---------------------------------------------------------------- timings

Ref<Dictionary> CitizenBase::animationTiming(const String& name) const {
    Ref<ItemBase> kind = item();
    const Dictionary* timings = kind ? kind->animationTimings().ptr<Dictionary>() : nullptr;
    return timings && !name.isNil() ? timings->dictionaryForKey(name) : Ref<Dictionary>();
}

String CitizenBase::animationBaseName() const {
    Ref<ItemBase> kind = item();
    Ref<Dictionary> itemView = kind ? kind->itemView() : Ref<Dictionary>();
    return itemView ? itemView->stringForKey("animationBaseName") : String();
}

// ---------------------------------------------------------------- acts

void CitizenBase::act(const String& animation, int32_t plays, float speedScale) {
    currentActionIndex_ = -1;
    Act next;
    next.animation = animation;
    next.orientation = orientation();
    next.numberOfPlays = plays;
    next.speedScale = speedScale;
    playAct(next);
}

void CitizenBase::moveOnPath(const std::vector<Vertex>& path, const String& animation, float speedScale) {
    if (path.empty()) return;
    currentActionIndex_ = -1;
    Act next;
    next.animation = animation;
    next.orientation = orientation();
    next.path = path;
    next.numberOfPlays = 0;
    next.speedScale = speedScale;
    playAct(next);
}

void CitizenBase::moveToPosition(const Vertex& position, const String& animation, float speedScale) {
    moveOnPath({position}, animation, speedScale);
}

void CitizenBase::play(const std::vector<Act>& script) {
    if (script.empty()) return;
    script_ = script;
    currentActionIndex_ = 0;
    playAct(script_.front());
}

void CitizenBase::playAct(const Act& next) {
    if (next.orientation >= 0) orientation_ = next.orientation;
    currentPathIndex_ = -1;
    lastPosition_ = position_;
    lastPositionCycle_ = 0;
    currentMovingDistance_ = 0;
    steps_ = 1;
    pace_ = 0;
    perTurn_ = stepReciprocal(1, 1);
    animation_ = next.animation;
    int32_t plays = next.numberOfPlays;
    Ref<Dictionary> timing = animationTiming();
    if (!next.path.empty()) {
        path_ = next.path;
        currentPathIndex_ = 0;
        steps_ = std::max(timing ? timing->intForKey("steps") : 0, 1);
        pace_ = timing ? timing->floatForKey("pace") : 0.0f;
        if (next.pace != 0) pace_ = itemId() == 8500000 ? 1.2f : next.pace;
        const float gait = timing ? timing->floatForKey("gait") : 0.0f;
        perTurn_ = stepReciprocal(steps_, gait > 0 ? gait : 1.0f);
        if (!(pace_ > 0)) LOG_DIAG("*** Citizen %d: animation %@ has no positive pace, it steps from vertex to vertex", citizenId_, animation_);
        moveToDestination();
        // A walk loops its animation until the path ends.
        plays = 0;
    } else {
        path_.clear();
    }
    animationStarted_ = false;
    if (CitizenView* shown = view()) shown->startAnimation(timing.get(), animationBaseName(), plays, next.speedScale);
    if (!path_.empty() && currentMovingDistance_ <= kArrived) {
        currentMovingDistance_ = 0;
        reachedCurrentDestination();
    }
}

void CitizenBase::clearAnimation() {
    currentPathIndex_ = -1;
    path_.clear();
    if (CitizenView* shown = view()) shown->stopAnimation();
    lastPosition_ = position_;
    lastPositionCycle_ = 0;
    currentMovingDistance_ = 0;
    steps_ = 1;
    pace_ = 0;
    perTurn_ = stepReciprocal(1, 1);
    animation_ = String();
    orientation_ = 0;
    animationStarted_ = false;
}

void CitizenBase::moveToDestination() {
    lastPosition_ = position_;
    currentMovingDistance_ = 0;
    if (currentPathIndex_ >= 0 && static_cast<size_t>(currentPathIndex_) < path_.size()) {
        const Vertex& target = path_[static_cast<size_t>(currentPathIndex_)];
        currentMovingDistance_ = vertexDistance(lastPosition_, target);
        segment_ = vertexSubtract(target, lastPosition_);
        perDistance_ = 1.0 / currentMovingDistance_;
    }
}

float CitizenBase::nextDistance(float cycles) const { return walkedDistance(pace_, steps_, perTurn_, cycles); }

void CitizenBase::animationUpdated(float cycles) {
    if (!animationStarted_) {
        animationStarted_ = true;
        if (delegate_) {
            if (path_.empty()) delegate_->didStartActing(*this);
            else delegate_->didStartMoving(*this);
        }
    }
    if (currentMovingDistance_ <= 0) return;
    // Without a forward pace the walk would never arrive (or go backwards): each update reaches the next vertex.
    const float distance = pace_ > 0 ? walkedDistance(pace_, steps_, perTurn_, cycles - lastPositionCycle_) : currentMovingDistance_;
    if (distance >= currentMovingDistance_) {
        setPosition(path_[static_cast<size_t>(currentPathIndex_)]);
        currentMovingDistance_ = 0;
        lastPositionCycle_ = cycles;
        reachedCurrentDestination();
        return;
    }
    const float share = static_cast<float>(distance * perDistance_);
    setPosition(vertexAdd(lastPosition_, vertexScale(segment_, share)));
}

void CitizenBase::reachedCurrentDestination() {
    for (;;) {
        if (static_cast<size_t>(currentPathIndex_ + 1) >= path_.size()) {
            if (CitizenView* shown = view()) shown->stopAnimation();
            return;
        }
        ++currentPathIndex_;
        moveToDestination();
        if (CitizenView* shown = view()) shown->updateOrientation();
        if (currentMovingDistance_ > kArrived) return;
        // Coinciding vertices are passed in the same frame.
        currentMovingDistance_ = 0;
    }
}

void CitizenBase::animationStopped() {
    if (currentPathIndex_ < 0 || static_cast<size_t>(currentPathIndex_ + 1) < path_.size()) {
        if (delegate_) delegate_->didEndActing(*this);
    } else {
        // The move ends here, also when the view stopped it short of the last vertex: no
        // later cycle may walk on towards a vertex the index no longer names.
        currentPathIndex_ = -1;
        currentMovingDistance_ = 0;
        if (delegate_) delegate_->didEndMoving(*this);
    }
    // Read after the delegate answered: an act it started has ended the script.
    if (currentActionIndex_ < 0 || script_.empty()) return;
    if (static_cast<size_t>(currentActionIndex_ + 1) < script_.size()) {
        ++currentActionIndex_;
        playAct(script_[static_cast<size_t>(currentActionIndex_)]);
        return;
    }
    currentActionIndex_ = -1;
    if (delegate_) delegate_->didFinishPlay(*this);
}
