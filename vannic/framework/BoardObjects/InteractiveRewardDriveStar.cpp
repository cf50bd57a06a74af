#include "vannic/framework/BoardObjects/InteractiveRewardDriveStar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Random.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/BoardObjects/RewardBillboardPrimitive.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(InteractiveRewardDriveStar)

namespace {
constexpr double kStartStagger = 0.2f;
constexpr float kSelectRadius = 60;
// However a reward is split, it shows at most this many piles; the last takes the rest.
constexpr size_t kMaxPiles = 32;
constexpr char kFallbackItemTexture[] = "treasure_box_small.q7i";

int64_t doubled(int64_t size) {
    return size > std::numeric_limits<int64_t>::max() / 2 ? std::numeric_limits<int64_t>::max() : size * 2;
}

String dataTexture(const char* key) {
    Ref<Dictionary> data = GameContextBase::instance().driveStarData();
    Dictionary* entry = data ? data->objectForKey(key).ptr<Dictionary>() : nullptr;
    return entry ? entry->stringForKey("texture") : String();
}

String itemTexture(int64_t itemId) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return {};
    String texture;
    if (item->id() == GameContextBase::instance().appConstantForKey("streetCredId").longLongValue()) texture = "respect_small.q7i";
    else if (item->isHealthRefill()) texture = dataTexture("dropHarvestHealth");
    else if (item->isEnergyRefill()) texture = dataTexture("dropHarvestEnergy");
    else if (Ref<Dictionary> view = item->itemView()) {
        texture = view->stringForKey("interactiveRewardTexture");
        if (texture.isEmpty()) {
            Array* textures = view->objectForKey("textures").ptr<Array>();
            const int64_t frame = view->longLongForKey("interactiveRewardTextureFrame");
            if (textures && frame >= 0 && static_cast<size_t>(frame) < textures->count())
                texture = textures->objectAtIndex(static_cast<size_t>(frame)).stringValue();
        }
    }
    return texture.isEmpty() ? String(kFallbackItemTexture) : texture;
}

bool contains(const Rect& r, const Point& p) {
    return p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y && p.y <= r.origin.y + r.size.height;
}
bool isEmptyRect(const Rect& r) { return r.size.width <= 0 || r.size.height <= 0; }
}  // namespace

InteractiveRewardDriveStar::InteractiveRewardDriveStar() = default;

InteractiveRewardDriveStar::~InteractiveRewardDriveStar() {
    for (auto& [type, list] : rewardBillboards_)
        for (const auto& billboard : list) billboard->ownerClear();
}

void InteractiveRewardDriveStar::initWithModel(DriveModel* model) {
    DriveStar::initWithModel(model);
    setPosition(Vertex{});
    targetWindow_ = ScreenMetrics::orientedRect();
    blockWindow_ = Rect{};
}

InteractiveReward* InteractiveRewardDriveStar::interactiveReward() const { return dynamic_cast<InteractiveReward*>(model()); }

InteractiveRewardDriveStar::Billboards& InteractiveRewardDriveStar::listFor(int32_t type) { return rewardBillboards_[type]; }

const InteractiveRewardDriveStar::Billboards* InteractiveRewardDriveStar::rewardBillboards(int32_t type) const {
    auto it = rewardBillboards_.find(type);
    return it == rewardBillboards_.end() ? nullptr : &it->second;
}

InteractiveRewardDriveStar::Billboards InteractiveRewardDriveStar::makeBillboards(int32_t type, int64_t value, int64_t quantity,
                                                                                   const Rect& rect, int64_t* labelValue,
                                                                                   int64_t* labelQuantity) {
    Billboards made;
    *labelValue = value;
    *labelQuantity = quantity;
    auto add = [&](int64_t v, int64_t q) { made.push_back(make<RewardBillboardPrimitive>(this, type, v, q, rect)); };
    // Piles of growing size while something is left; the last allowed pile takes the rest.
    auto split = [&](int64_t total, auto nextPile, auto emit) {
        int64_t left = total;
        while (left > 0) {
            const int64_t pile = made.size() + 1 >= kMaxPiles ? left : nextPile(left);
            emit(pile);
            left -= pile;
        }
    };
    if (type == 1 || type == 2) {
        const int64_t first = type == 1 ? InteractiveReward::cashRewardPileAmount() : InteractiveReward::expRewardPileAmount();
        int64_t size = first < 0 ? value : first;
        *labelValue = 0;
        split(value, [&](int64_t left) {
            const int64_t pile = std::min(left, size);
            size = doubled(size);
            return pile;
        }, [&](int64_t pile) { add(pile, quantity); });
    } else if (type == 32) {
        Ref<ItemBase> item = ItemBase::loadById(value);
        if (item && (item->isEnergyRefill() || item->isHealthRefill())) {
            *labelQuantity = 0;
            split(quantity, [](int64_t left) { return left > 3 ? left - 2 : int64_t{1}; }, [&](int64_t n) { add(value, n); });
        } else if (item && ConfigManager::instance().C_USE_DISTINCT_ITEM_INTERACTIVE_REWARDS()) {
            Ref<Dictionary> info = item->info();
            const int64_t pile = std::max<int64_t>(1, info ? info->longLongForKey("pileAmount") : 1);
            const bool hideCount = info && info->boolForKey("hideInteractiveRewardText");
            *labelQuantity = 0;
            split(quantity, [&](int64_t left) { return std::min(pile, left); }, [&](int64_t n) { add(value, hideCount ? 0 : n); });
        } else {
            add(value, quantity);
        }
    } else if (type == 4) {
        // Collection items come from a service this game does not register.
    } else {
        add(value, quantity);
    }
    return made;
}

void InteractiveRewardDriveStar::showReward(int32_t type, int64_t value, int64_t quantity, const Rect& rect) {
    Billboards& list = listFor(type);
    int64_t labelValue = 0, labelQuantity = 0;
    const bool counts = ConfigManager::instance().C_USE_OPENGL_INTERACTIVE_REWARD_COUNT();
    for (auto& billboard : makeBillboards(type, value, quantity, rect, &labelValue, &labelQuantity)) {
        list.push_back(billboard);
        if (counts)
            list.push_back(make<RewardBillboardPrimitive2D>(this, type, labelValue, labelQuantity, rect, billboard,
                                                            RewardBillboardPrimitive2D::countText(*billboard)));
    }
    WeakRef<InteractiveRewardDriveStar> weak(this);
    const bool direct = ConfigManager::instance().C_AUTO_COLLECT_INTERACTIVE_REWARDS();
    RunLoop::main().perform([weak, direct] {
        Ref<InteractiveRewardDriveStar> self = weak.lock();
        if (!self) return;
        if (direct) self->startRewardAnimationAutoCollect();
        else self->startRewardAnimation();
    });
}

void InteractiveRewardDriveStar::startRewardAnimation() {
    double delay = 0;
    for (auto& [type, list] : rewardBillboards_) {
        for (const auto& billboard : list) {
            if (billboard->rewarded()) continue;
            billboard->startRewardAnimationWithDelay(delay);
            // A count label pops out with its pile and takes no turn of its own.
            if (billboard->carriesReward()) delay += kStartStagger;
        }
    }
}

void InteractiveRewardDriveStar::startRewardAnimationAutoCollect() {
    const double gap = GameContextBase::instance().appConstantForKey("interactiveRewardInterRewardDelay").doubleValue();
    for (auto& [type, list] : rewardBillboards_) {
        double delay = 0;
        std::map<const RewardBillboardPrimitive*, double> given;
        for (const auto& billboard : list) {
            if (billboard->rewarded()) continue;
            billboard->setRewarded(true);
            if (gap <= 0) {
                billboard->startAutoCollectAnimation();
                continue;
            }
            double when = delay;
            auto* label = dynamic_cast<RewardBillboardPrimitive2D*>(billboard.get());
            auto pile = label ? given.find(label->associatedBillboard().get()) : given.end();
            if (pile != given.end()) {
                when = pile->second;
            } else {
                given[billboard.get()] = delay;
                delay += gap;
            }
            RewardBillboardPrimitive* target = billboard.get();
            RunLoop::main().perform(target, [target] { target->startAutoCollectAnimation(); }, when);
        }
    }
}

bool InteractiveRewardDriveStar::removeCollectedRewards() {
    const bool hadAny = numberOfRewards() > 0;
    for (auto& [type, list] : rewardBillboards_) {
        // A step may credit and drop billboards of this list: walk a copy.
        const Billboards moving = list;
        for (const auto& billboard : moving) billboard->step();
    }
    for (auto& [type, list] : rewardBillboards_) {
        std::erase_if(list, [](const Ref<RewardBillboardPrimitive>& billboard) {
            if (!billboard->canRemove()) return false;
            billboard->ownerClear();
            return true;
        });
    }
    return hadAny && numberOfRewards() == 0;
}

size_t InteractiveRewardDriveStar::numberOfRewards() const {
    size_t count = 0;
    for (const auto& [type, list] : rewardBillboards_) count += list.size();
    return count;
}

void InteractiveRewardDriveStar::animationEnded(RewardBillboardPrimitive& billboard) {
    if (!billboard.collected()) {
        if (billboard.rewarded()) billboard.startCollectAnimation();
        return;
    }
    const Billboards* list = rewardBillboards(billboard.rewardType());
    if (!billboard.carriesReward() || !list || std::find(list->begin(), list->end(), Ref<RewardBillboardPrimitive>(&billboard)) == list->end()) return;
    if (InteractiveReward* reward = interactiveReward()) {
        if (reward->delegate()) reward->delegate()->rewardCollected(billboard.rewardType(), billboard.value());
    }
}

void InteractiveRewardDriveStar::setVisible(bool visible) {
    for (auto& [type, list] : rewardBillboards_)
        for (const auto& billboard : list) billboard->setVisible(visible);
}

void InteractiveRewardDriveStar::updateCollectionTarget() {
    for (auto& [type, list] : rewardBillboards_)
        for (const auto& billboard : list) billboard->updateCollectionTarget();
}

void InteractiveRewardDriveStar::collectAll(int32_t type) {
    auto it = rewardBillboards_.find(type);
    if (it == rewardBillboards_.end()) return;
    for (const auto& billboard : it->second) billboard->startCollectAnimation();
}

void InteractiveRewardDriveStar::instantlyCollectAll(int32_t type) {
    auto it = rewardBillboards_.find(type);
    if (it == rewardBillboards_.end()) return;
    const Billboards list = std::move(it->second);
    it->second.clear();
    InteractiveReward* reward = interactiveReward();
    for (const auto& billboard : list) {
        if (reward && reward->delegate() && billboard->carriesReward()) reward->delegate()->rewardCollected(type, billboard->value());
        billboard->ownerClear();
    }
}

void InteractiveRewardDriveStar::cancelAll(int32_t type) {
    auto it = rewardBillboards_.find(type);
    if (it == rewardBillboards_.end()) return;
    for (const auto& billboard : it->second) billboard->ownerClear();
    it->second.clear();
}

Point InteractiveRewardDriveStar::screenPointOf(const RewardBillboardPrimitive& billboard) const {
    const Vertex& position = billboard.position();
    const Vertex offset = billboard.offset();
    const Vertex at{position.x + offset.x, position.y + offset.y, position.z + offset.z};
    return BoardServices::instance().screenCoordinatesForVertex(at);
}

InteractiveRewardDriveStar::Billboards InteractiveRewardDriveStar::selectRewardsNearScreenPoint(const Point& point, int32_t radius,
                                                                                                 float* minRadius) {
    float nearest = std::numeric_limits<float>::max();
    Billboards selected;
    uint32_t types = 0;
    for (auto& [type, list] : rewardBillboards_) {
        for (const auto& billboard : list) {
            if (!billboard->visible() || !billboard->canCollect()) continue;
            const Point at = screenPointOf(*billboard);
            const float d = static_cast<float>(std::hypot(at.x - point.x, at.y - point.y));
            if (d < static_cast<float>(radius)) {
                selected.push_back(billboard);
                types |= static_cast<uint32_t>(billboard->rewardType());
            }
            nearest = std::min(nearest, d);
        }
    }
    if (minRadius) *minRadius = nearest;
    if (!selected.empty()) {
        const char* sound = (types & 64)     ? "collectInteractiveRewardGems"
                            : (types & 2048) ? "collectInteractiveRewardSkill"
                            : (types & 256)  ? "collectInteractiveRewardEnergy"
                            : (types & 1)    ? "collectInteractiveRewardCoins"
                            : (types & 36)   ? "collectInteractiveRewardCollection"
                            : (types & 16)   ? "collectInteractiveRewardFood"
                                             : "collectInteractiveReward";
        BoardServices::instance().playSoundForAction(sound);
    }
    return selected;
}

Ref<RewardBillboardPrimitive> InteractiveRewardDriveStar::selectRewardAtScreenPoint(const Point& point) {
    Ref<RewardBillboardPrimitive> best;
    float nearest = kSelectRadius;
    for (auto& [type, list] : rewardBillboards_) {
        for (const auto& billboard : list) {
            if (!billboard->visible() || !billboard->canCollect()) continue;
            const Point at = screenPointOf(*billboard);
            const float d = static_cast<float>(std::hypot(at.x - point.x, at.y - point.y));
            if (d <= nearest) {
                nearest = d;
                best = billboard;
            }
        }
    }
    return best;
}

bool InteractiveRewardDriveStar::isPointInTargetWindow(const Point& point) const {
    if (isEmptyRect(targetWindow_)) return true;
    Rect moved = targetWindow_;
    moved.origin.x += 1;
    moved.origin.y += 1;
    return contains(moved, point);
}

bool InteractiveRewardDriveStar::isPointInBlockWindow(const Point& point) const {
    if (isEmptyRect(blockWindow_)) return false;
    Rect grown = blockWindow_;
    grown.size.width += 1;
    grown.size.height += 1;
    return contains(grown, point);
}

float InteractiveRewardDriveStar::minRectSizeForTargetPoint() const { return ConfigManager::instance().C_REWARD_RECT_MIN_SIZE(); }

Vertex InteractiveRewardDriveStar::rewardTargetPoint(int32_t type, const Rect& rect) {
    const double m = minRectSizeForTargetPoint();
    const double x = rect.origin.x, y = rect.origin.y;
    const double w = std::max(rect.size.width, m), h = std::max(rect.size.height, m);
    const double rx = (random() % 100) / 200.0;
    const double rz = (random() % 100) / 200.0;
    Vertex board{0, 0, 0};
    switch (type) {
        case 1: case 64: case 256: case 512: case 2048:
            board = Vertex{static_cast<float>(x + w / 2 + w * rx), 0, static_cast<float>(y + h * rz)};
            break;
        case 2: case 8:
            board = Vertex{static_cast<float>(x + w * rx), 0, static_cast<float>(y + h / 2 + h * rz)};
            break;
        case 4: case 16: case 32:
            board = Vertex{static_cast<float>(x + w / 2 + w * rx), 0, static_cast<float>(y + h / 2 + h * rz)};
            break;
        default:
            return Vertex{0, -1, 0};
    }
    BoardServices& services = BoardServices::instance();
    Point s = services.screenCoordinatesForVertex(board);
    bool moved = false;
    if (!isPointInTargetWindow(s)) {
        const Rect& t = targetWindow_;
        const Point clamped{std::clamp(s.x, t.origin.x, t.origin.x + t.size.width), std::clamp(s.y, t.origin.y, t.origin.y + t.size.height)};
        moved = !(clamped == s);
        s = clamped;
    }
    if (isPointInBlockWindow(s)) {
        constexpr double kUnset = std::numeric_limits<float>::max();
        const Rect& b = blockWindow_;
        auto candidate = [&](double low, double high, auto shifted) {
            double chosen = kUnset;
            if (isPointInTargetWindow(shifted(low))) chosen = low;
            if (std::fabs(low) > std::fabs(high) && isPointInTargetWindow(shifted(high))) chosen = high;
            return chosen;
        };
        const double across = candidate((b.origin.x - 1) - s.x, (b.origin.x + b.size.width + 1) - s.x,
                                        [&](double d) { return Point{s.x + d, s.y}; });
        const double along = candidate((b.origin.y - 1) - s.y, (b.origin.y + b.size.height + 1) - s.y,
                                       [&](double d) { return Point{s.x, s.y + d}; });
        if (std::fabs(across) < std::fabs(along)) s.x += across;
        else if (along != kUnset) s.y += along;
        else if (!moved) return board;
    } else if (!moved) {
        return board;
    }
    // A moved point lands on the half-unit grid.
    const Vertex under = services.worldPointFromScreenPoint(s);
    return Vertex{std::floor(under.x * 2) / 2, 0, std::floor(under.z * 2) / 2};
}

String InteractiveRewardDriveStar::textureForRewardType(int32_t type, int64_t value) {
    switch (type) {
        case 1: case 512: return "coins_small.q7i";
        case 2: return "exp_small.q7i";
        case 8: return "karma_small.q7i";
        case 16: return "food_small.q7i";
        case 64: return "gem_small.q7i";
        case 256: return "energy_small.q7i";
        case 4: case 32: return itemTexture(value);
        case 2048: {
            Ref<Dictionary> data = GameContextBase::instance().driveStarData();
            Dictionary* skills = data ? data->objectForKey("skillReward").ptr<Dictionary>() : nullptr;
            Dictionary* skill = skills ? skills->objectForKey(String(std::to_string(value))).ptr<Dictionary>() : nullptr;
            return skill ? skill->stringForKey("texture") : String();
        }
        default: return "empty";
    }
}

Size InteractiveRewardDriveStar::rewardTargetSize(int32_t type, int64_t value) {
    return GameScreenServices::instance().rewardTargetSize(type, value);
}
Point InteractiveRewardDriveStar::collectTargetPoint(int32_t type) { return GameScreenServices::instance().collectTargetPoint(type); }
Size InteractiveRewardDriveStar::collectTargetSize(int32_t type) { return GameScreenServices::instance().collectTargetSize(type); }

double InteractiveRewardDriveStar::rewardAnimationDuration() {
    return ConfigManager::instance().C_REWARD_ANIMATION_DURATION() + (random() % 100) / 500.0;
}

double InteractiveRewardDriveStar::collectAnimationDuration() {
    return ConfigManager::instance().C_REWARD_COLLECTION_DURATION();
}

void InteractiveRewardDriveStar::setRandomSource(std::function<uint32_t()> source) { random_ = std::move(source); }

uint32_t InteractiveRewardDriveStar::random() {
    if (random_) return random_();
    static std::mt19937 generator{gameRandomUInt32()};
    return generator();
}
