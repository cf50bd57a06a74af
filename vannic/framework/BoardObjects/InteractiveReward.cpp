#include "vannic/framework/BoardObjects/InteractiveReward.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/MathUtil.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/BoardObjects/InteractiveRewardDriveStar.h"
#include "vannic/framework/BoardObjects/RewardBillboardPrimitive.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(InteractiveReward)

namespace {
constexpr int64_t kItemKeyOffset = 0x10000;
constexpr int64_t kDefaultPileAmount = 2000;
constexpr double kDefaultShowingPeriod = 15;
constexpr int32_t kCollectAllTypes[] = {1, 2048, 2, 512, 8, 16, 32};
constexpr int32_t kInstantlyCollectOrCancelTypes[] = {1, 2048, 2, 256, 4096, 512, 8, 16, 32};

// The bundle's text of a key, empty (not the key) when it has none.
std::string localizedOrEmpty(const char* key) {
    const String text = StringFormats::localizedString(key);
    return text == key ? std::string() : text.str();
}

// The magnitude of a charge; the most negative value charges the most there is.
int64_t charge(int64_t value) { return value == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -value; }

// The key a reward is summed under, and the amount it adds.
std::pair<int64_t, int64_t> summaryEntry(int32_t type, int64_t value, int64_t quantity) {
    if (type == 4 || type == 32) return {MathUtil::saturatingAdd(value, kItemKeyOffset), quantity};
    if (type == 128) return {128, quantity};
    return {type, value};
}
}  // namespace

InteractiveReward::InteractiveReward()
    : delegate_(&BoardManagerBase::instance()), pendingRewards_(Array::mutableArray()) {}

InteractiveReward::~InteractiveReward() = default;

void InteractiveReward::setDelegate(const Ref<BoardManagerBase>& delegate) { delegate_ = delegate; }

bool InteractiveReward::isEnabled(int32_t type) {
    return (type & GameContextBase::instance().appConstantForKey("rewardEnableFlags").intValue()) != 0;
}

int64_t InteractiveReward::cashRewardPileAmount() {
    const int64_t amount = GameContextBase::instance().appConstantForKey("cashRewardPileAmount").longLongValue();
    return amount == 0 ? kDefaultPileAmount : amount;
}

int64_t InteractiveReward::expRewardPileAmount() {
    const int64_t amount = GameContextBase::instance().appConstantForKey("expRewardPileAmount").longLongValue();
    return amount == 0 ? kDefaultPileAmount : amount;
}

double InteractiveReward::rewardShowingPeriod() {
    const double period = GameContextBase::instance().appConstantForKey("rewardShowingPeriod").doubleValue();
    return period > 0 ? period : kDefaultShowingPeriod;
}

Ref<DriveStar> InteractiveReward::driveStarInstanceForThisModel() {
    auto star = make<InteractiveRewardDriveStar>();
    star->initWithModel(this);
    return star;
}

Ref<InteractiveRewardDriveStar> InteractiveReward::interactiveRewardDriveStar() {
    Ref<DriveStar> view = associatedView();
    return Ref<InteractiveRewardDriveStar>(dynamic_cast<InteractiveRewardDriveStar*>(view.get()));
}

bool InteractiveReward::hasRemainingAnimatingRewards() {
    DriveStar* view = existingAssociatedView();
    auto* star = dynamic_cast<InteractiveRewardDriveStar*>(view);
    return star && star->numberOfRewards() > 0;
}

void InteractiveReward::addReward(int32_t type, int64_t value, const CellBase* cell, int64_t quantity,
                                  bool checkStorageCapacity) {
    Rect rect;
    if (cell) {
        const Vertex point = cell->point();
        Ref<ItemBase> item = cell->item();
        rect = makeRect(point.x, point.z, item ? item->width() / 120.0 : 0, item ? item->height() / 120.0 : 0);
    }
    addReward(type, value, rect, quantity, checkStorageCapacity);
}

void InteractiveReward::addReward(int32_t type, int64_t value, const Rect& rect, int64_t quantity,
                                  bool checkStorageCapacity) {
    if (value == 0 || quantity == 0) return;
    if (!apply(type, value, quantity, checkStorageCapacity)) return;
    if (value > 0 && isEnabled(type)) {
        if (Ref<InteractiveRewardDriveStar> star = interactiveRewardDriveStar()) {
            star->showReward(type, value, quantity, rect);
            return;
        }
    }
    queue(type, value, quantity, rect);
}

void InteractiveReward::queue(int32_t type, int64_t value, int64_t quantity, const Rect& rect) {
    if (pendingRewards_->isEmpty()) {
        const bool centred = ConfigManager::instance().C_CAMERA_VIEW() == 1;
        pendingRewardsPoint_.x = static_cast<float>(centred ? rect.origin.x + rect.size.width * 0.5 : rect.origin.x);
        pendingRewardsPoint_.z = static_cast<float>(centred ? rect.origin.y + rect.size.height * 0.5 : rect.origin.y);
        // Everything one action grants ends up in one summary.
        WeakRef<InteractiveReward> weak(this);
        RunLoop::main().perform([weak] {
            if (Ref<InteractiveReward> self = weak.lock()) self->collectPendingRewards();
        });
    }
    pendingRewards_->addObject(Value(Dictionary::mutableWith({{"type", type}, {"value", value}, {"quantity", quantity}})));
    if (delegate_) delegate_->rewardCollected(type, value);
}

bool InteractiveReward::apply(int32_t type, int64_t value, int64_t quantity, bool checkStorageCapacity) {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return true;
    switch (type) {
        case 1:
        case 512:
            if (value >= 0) player->setCash(MathUtil::saturatingAdd(player->cash(), value), false);
            else player->adjustCashAmount(charge(value), false);
            break;
        case 2:
            player->setExperience(MathUtil::saturatingAdd(player->experience(), value), false);
            BoardServices::instance().playSoundForAction("gainExperience");
            break;
        case 32: {
            if (!ItemBase::loadById(value)) return false;
            if (quantity >= 1) ItemServices::instance().storeItem(static_cast<int32_t>(value), quantity, checkStorageCapacity);
            else player->unstoreItem(static_cast<int32_t>(value), charge(quantity));
            break;
        }
        case 64:
            if (value >= 0) player->setFavorAmount(MathUtil::saturatingAdd(player->favorAmount(), value), false);
            else player->adjustFavorAmount(charge(value), false);
            break;
        // Mastery points: this game keeps no item mastery, so they come to nothing.
        case 128: return false;
        case 256: player->addToEnergy(value, true, false); break;
        case 2048: player->addToSkillScore(quantity, value); break;
        case 4096: player->setHappiness(MathUtil::saturatingAdd(player->happiness(), value)); break;
        default: break;
    }
    return true;
}

void InteractiveReward::collectPendingRewards() {
    Summary amounts;
    for (const Value& element : *pendingRewards_) {
        auto* entry = element.ptr<Dictionary>();
        if (!entry) continue;
        const auto [key, amount] = summaryEntry(entry->intForKey("type"), entry->longLongForKey("value"), entry->longLongForKey("quantity"));
        amounts[key] = MathUtil::saturatingAdd(amounts[key], amount);
    }
    if (!amounts.empty()) {
        if (ConfigManager::instance().C_INTERACTIVE_REWARD_SOUND_ON_UP()) {
            const bool anyItem = amounts.upper_bound(0xFFFF) != amounts.end();
            const char* sound = amounts.count(64)    ? "collectInteractiveRewardGems"
                                : amounts.count(256) ? "collectInteractiveRewardEnergy"
                                : amounts.count(1)   ? "collectInteractiveRewardCoins"
                                : anyItem            ? "collectInteractiveRewardCollection"
                                : amounts.count(16)  ? "collectInteractiveRewardFood"
                                                     : "collectInteractiveReward";
            BoardServices::instance().playSoundForAction(sound);
        }
        const Point at = BoardServices::instance().screenCoordinatesForVertex(pendingRewardsPoint_);
        showImageRewards(amounts, Point{std::round(at.x), std::round(at.y)});
    }
    pendingRewards_->removeAllObjects();
    pendingRewardsPoint_ = Vertex{};
}

void InteractiveReward::collect(const std::vector<Ref<RewardBillboardPrimitive>>& billboards) {
    if (billboards.empty()) return;
    Summary amounts;
    SkillSummary skills;
    std::map<int64_t, std::vector<Point>> points;
    for (const auto& billboard : billboards) {
        if (billboard->canCollect()) {
            billboard->restartAnimationNow();
            billboard->setTapped(true);
        }
        const Point at = BoardServices::instance().screenCoordinatesForVertex(billboard->position());
        const int32_t type = billboard->rewardType();
        const auto [key, amount] = type == 2048 ? std::pair<int64_t, int64_t>{2048, billboard->quantity()}
                                                : summaryEntry(type, billboard->value(), billboard->quantity());
        amounts[key] = MathUtil::saturatingAdd(amounts[key], amount);
        if (type == 2048) skills[billboard->value()] = MathUtil::saturatingAdd(skills[billboard->value()], amount);
        points[key].push_back(at);
    }
    std::map<int64_t, Point> means;
    for (const auto& [key, list] : points) means[key] = averageOfArray(list);
    if (ConfigManager::instance().C_USE_TEXT_INTERACIVE_REWARDS()) {
        // From the lowest on the screen upwards; equal heights keep the key order.
        std::vector<int64_t> ordering;
        for (const auto& [key, mean] : means) {
            const double y = mean.y;
            auto above = std::find_if(ordering.begin(), ordering.end(), [&](int64_t other) { return means[other].y < y; });
            ordering.insert(above, key);
        }
        showTextRewards(amounts, means, ordering, skills);
        return;
    }
    std::vector<Point> centres;
    for (const auto& [key, mean] : means) centres.push_back(mean);
    showImageRewards(amounts, averageOfArray(centres), skills);
}

Point InteractiveReward::averageOfArray(const std::vector<Point>& points) {
    Point mean{};
    if (points.empty()) return mean;
    for (const Point& p : points) {
        mean.x += p.x;
        mean.y += p.y;
    }
    mean.x /= static_cast<double>(points.size());
    mean.y /= static_cast<double>(points.size());
    return mean;
}

void InteractiveReward::showImageRewards(const Summary& amounts, const Point& screenPoint, const SkillSummary& skills) {
    std::vector<std::pair<int64_t, String>> pairs;
    for (const auto& [key, amount] : amounts) {
        if (amount == 0 || key < 0) continue;
        if (key == 2048 && !skills.empty()) {
            for (const auto& [skillType, points] : skills)
                if (points != 0) pairs.emplace_back(points, imageStringForRewardType(key));
            continue;
        }
        pairs.emplace_back(amount, imageStringForRewardType(key));
    }
    if (!pairs.empty()) GameScreenServices::instance().showAnimatedLabelWithValuesAndIconPaths(pairs, screenPoint);
}

void InteractiveReward::showTextRewards(const Summary& amounts, const std::map<int64_t, Point>& positions,
                                        const std::vector<int64_t>& ordering, const SkillSummary& skills) {
    GameScreenServices& screen = GameScreenServices::instance();
    // Kept once the screen can measure a line.
    if (textLineHeight_ <= 0) textLineHeight_ = screen.animatedTextLabelHeight();
    const double h = textLineHeight_;
    auto line = [](int64_t amount, const String& name) { return format("+%lld %s", static_cast<long long>(amount), name.c_str()); };
    double lastY = 0;
    for (size_t i = 0; i < ordering.size(); ++i) {
        const int64_t key = ordering[i];
        auto at = positions.find(key);
        auto amount = amounts.find(key);
        if (at == positions.end() || amount == amounts.end()) continue;
        const double x = at->second.x;
        double y = at->second.y;
        if (key == 2048) {
            for (const auto& [skillType, points] : skills) {
                if (i > 0) {
                    y = std::min(y, lastY - h);
                    lastY = y;
                }
                screen.startRewardAnimation(skillType, points);
                if (delegate_) delegate_->updateSkillLevel(static_cast<int32_t>(skillType));
                screen.showAnimatedLabelWithText(line(points, screen.nameForRewardType(2048, skillType)),
                                                 screen.textColorForRewardType(2048, points), Point{x, y});
            }
            if (i == 0) lastY = y;
            continue;
        }
        if (i > 0) y = std::min(y, lastY - h);
        lastY = y;
        const int64_t a = amount->second;
        String name;
        Ref<UIColor> color;
        if (key > 0xFFFF) {
            Ref<ItemBase> item = ItemBase::loadById(key - kItemKeyOffset);
            if (item) name = a >= 2 ? item->namePlural() : item->name();
            color = screen.textColorForRewardType(32, a);
        } else {
            name = screen.nameForRewardType(key, a);
            color = screen.textColorForRewardType(key, a);
        }
        screen.showAnimatedLabelWithText(line(a, name), color, Point{x, y});
    }
}

String InteractiveReward::imageStringForRewardType(int64_t key) {
    if (key > 0xFFFF) {
        Ref<ItemBase> item = ItemBase::loadById(key - kItemKeyOffset);
        if (!item) return {};
        if (item->id() == GameContextBase::instance().appConstantForKey("streetCredId").longLongValue()) return "respect_small.png";
        Ref<BoardBase> board = BoardBase::currentBoard();
        if (board && board->itemIsCurrency(item->id())) return "vurira_food_small.png";
        static const bool withNames = ConfigManager::instance().C_USE_INTERACTIVE_ITEM_NAMES();
        std::string icon = localizedOrEmpty("S_ITEM_IMAGE_KEY") + item->imagePath().str();
        if (withNames) icon += localizedOrEmpty("S_ITEM_NAME_KEY") + item->name().str();
        return String(icon);
    }
    switch (key) {
        case 1: return "coins_small.png";
        case 2: return "exp_small.png";
        case 8: return "karma_small.png";
        case 16: return "food_small.png";
        case 64: return "gem_small.png";
        case 128: return "mastery_small.png";
        case 256: return "energy_small.png";
        case 1024: return "health_small.png";
        case 4096: return "happiness_small.png";
        default: return "";
    }
}

void InteractiveReward::collectAll(int32_t type) {
    if (Ref<InteractiveRewardDriveStar> star = interactiveRewardDriveStar()) star->collectAll(type);
}
void InteractiveReward::instantlyCollectAll(int32_t type) {
    if (Ref<InteractiveRewardDriveStar> star = interactiveRewardDriveStar()) star->instantlyCollectAll(type);
}
void InteractiveReward::cancelAll(int32_t type) {
    if (Ref<InteractiveRewardDriveStar> star = interactiveRewardDriveStar()) star->cancelAll(type);
}
void InteractiveReward::collectAll() {
    for (int32_t type : kCollectAllTypes) collectAll(type);
}
void InteractiveReward::instantlyCollectAll() {
    for (int32_t type : kInstantlyCollectOrCancelTypes) instantlyCollectAll(type);
}
void InteractiveReward::cancelAll() {
    for (int32_t type : kInstantlyCollectOrCancelTypes) cancelAll(type);
}
