// How far a creature grows, what it eats on the way, and what it may take part in.

#include <algorithm>
#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardRandom.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Citizens/CreatureRecords.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Items/CreatureItem.h"

int32_t CreatureCitizen::foodNeededAtCurrentLevel() const {
    const int32_t perLevel = items_detail::appConstant("numberOfFeedingPerLevel").intValue();
    Ref<ItemBase> kind = item();
    Ref<Dictionary> schedule =
        kind && kind->info() ? kind->info()->dictionaryForKey("foodSchedule") : Ref<Dictionary>();
    if (!schedule) {
        Ref<Dictionary> schedules = items_detail::context().schedules();
        schedule = schedules ? schedules->dictionaryForKey("foodSchedule") : Ref<Dictionary>();
    }
    if (!schedule || perLevel == 0) return 0;
    return schedule->intForKey(items_detail::decimalKey(level())) / perLevel;
}

namespace citizen_rules {
// The special creature that takes part in nothing.
constexpr int32_t kGmdItemId = 2090;
}  // namespace citizen_rules

bool CreatureCitizen::canBeTraded() const {
    return !isExhausted() && level() >= items_detail::appConstant("minLevelToTrade").intValue() && tradeId() != 0 &&
           itemId() != citizen_rules::kGmdItemId;
}

bool CreatureCitizen::canAdventure() const {
    if (isExhausted() || itemId() == citizen_rules::kGmdItemId) return false;
    Ref<CreatureItem> kind = cast<CreatureItem>(item());
    const Value info = kind ? kind->creatureField("info") : Value();
    const auto* values = info.ptr<Dictionary>();
    return !(values && values->boolForKey("noAdventure"));
}

bool CreatureCitizen::isGMD() const { return itemId() == citizen_rules::kGmdItemId; }

namespace {
int32_t fedLevel(const CreatureCitizen& citizen) {
    const int32_t perLevel = items_detail::appConstant("numberOfFeedingPerLevel").intValue();
    return perLevel != 0 ? citizen.experience() / perLevel : 0;
}
}  // namespace

bool CreatureCitizen::canBreed() const {
    return CreatureBoardManager::instance().isCitizenHome(citizenId()) && !isExhausted() && !isGMD() &&
           level() >= items_detail::appConstant("breedingLevel").intValue();
}

bool CreatureCitizen::canFeed() const { return fedLevel(*this) == level() && !isMaxLevel() && !isGMD(); }

bool CreatureCitizen::canMove() const {
    Ref<ItemBase> kind = item();
    return kind && kind->isMovable() && !isGMD();
}

bool CreatureCitizen::canSell() const {
    Ref<ItemBase> kind = item();
    return kind && kind->isSellable() && !isGMD();
}

bool CreatureCitizen::canStore() const {
    Ref<ItemBase> kind = item();
    return kind && kind->isStorable() && !isGMD();
}

bool CreatureCitizen::canHealed() const { return isExhausted() && !isGMD(); }

namespace {
// The item's picture for a stage: stage 1 keeps it, later stages end in "-<stage>.png".
String thumbnailForStage(const ItemBase* kind, int32_t stage) {
    if (!kind || kind->imagePath().isNil()) return {};
    std::string path = kind->imagePath().str();
    if (stage < 2) return kind->imagePath();
    const size_t at = path.rfind(".png");
    if (at != std::string::npos) path.replace(at, 4, "-" + std::to_string(stage) + ".png");
    return String(path);
}
}  // namespace

String CreatureCitizen::getThumbNailImagePath() const { return thumbnailForStage(item().get(), currentStage()); }

// Stages start at 1, so the next is always 2 or later.
String CreatureCitizen::getThumbNailImagePathForNextStage() const { return thumbnailForStage(item().get(), currentStage() + 1); }

String CreatureCitizen::generateName() const {
    Ref<CreatureItem> kind = cast<CreatureItem>(item());
    std::vector<String> names;
    std::vector<std::string> seen;
    if (kind && kind->types())
        for (const Value& typeName : *kind->types()) {
            const String* text = typeName.stringPtr();
            if (!text || std::find(seen.begin(), seen.end(), text->str()) != seen.end()) continue;
            seen.push_back(text->str());
            Ref<CreatureType> type = CreatureType::loadByName(*text);
            if (!type || !type->defaultNames()) continue;
            for (const Value& name : *type->defaultNames())
                if (const String* candidate = name.stringPtr()) names.push_back(*candidate);
        }
    if (names.empty()) return items_detail::localized("S_DEFAULT_NAME");
    return names[board_detail::randomUInt32() % names.size()];
}
