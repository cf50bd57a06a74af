#include "vannic/framework/Board/Expansion.h"

#include <unordered_set>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(Expansion)
DEFINE_CLASS(ExpansionCost)
DEFINE_CLASS(UserExpansion)

using board_detail::context;
using board_detail::decimalKey;

// ---- Expansion ----

Vertex Expansion::position() const {
    Vertex v;
    vertexFromServerUnits(v, static_cast<float>(x_), 0, static_cast<float>(z_));
    return v;
}

Vertex Expansion::centerPoint() const {
    return Vertex{static_cast<float>(x_ + width_ / 2), 0, static_cast<float>(z_ + height_ / 2)};
}

Vertex Expansion::displayOffset() const {
    Vertex offset;
    Ref<Dictionary> data = context().driveStarData();
    if (Ref<Dictionary> overlays = data ? data->dictionaryForKey("foliageOverlays") : Ref<Dictionary>()) {
        offset.x = overlays->floatForKey("offsetX");
        offset.z = overlays->floatForKey("offsetZ");
    }
    if (displayInfo_) {
        if (const float x = displayInfo_->floatForKey("imageOffsetX"); x != 0) offset.x = x;
        if (const float z = displayInfo_->floatForKey("imageOffsetZ"); z != 0) offset.z = z;
    }
    return offset;
}

bool Expansion::hasReward() const {
    if (!reward_) return false;
    return reward_->containsKey("cash") || reward_->containsKey("exp") || reward_->containsKey("item");
}

bool Expansion::isAspirational() const {
    if (!reward_) return false;
    for (const char* key : {"aspirationalObject", "aspirationalObjects", "foliage", "monsters"})
        if (reward_->arrayForKey(key)) return true;
    return false;
}

String Expansion::unlockId() const { return format("expansion%d", id_); }

bool Expansion::isUnlocked() const {
    UserInfoBase* player = board_detail::player();
    return player && player->isItemUnlocked(Value(unlockId()));
}

void Expansion::unlock() const {
    if (UserInfoBase* player = board_detail::player()) player->unlockItem(Value(unlockId()));
}

Ref<Object> Expansion::currentUnlockQuest() {
    if (!isLockedByQuest()) return {};
    Ref<Dictionary> quests = context().quests();
    BoardServices& services = BoardServices::instance();
    if (currentUnlockQuestId_ >= 0) {
        if (currentUnlockQuestId_ <= 0 || !quests) return {};
        Ref<Object> quest = quests->objectForKey(decimalKey(currentUnlockQuestId_)).as<Object>();
        return quest && services.isQuest(*quest) ? quest : Ref<Object>();
    }
    currentUnlockQuestId_ = 0;
    if (!quests) return {};
    Ref<Object> quest;
    for (const Dictionary::Entry& entry : *quests) {
        Object* candidate = entry.value.object();
        if (candidate && services.isQuest(*candidate) && services.rewardUnlockExpansionId(*candidate) == id_) {
            quest = Ref<Object>(candidate);
            break;
        }
    }
    // Parents are the server's data: a chain that comes back on itself ends the climb.
    std::unordered_set<const Object*> climbed;
    while (quest) {
        if (!climbed.insert(quest.get()).second) {
            LOG_DIAG("Expansion %d: the quest parents of its unlock quest form a cycle", id_);
            return {};
        }
        const int32_t questId = services.questId(*quest);
        if (services.isCurrentQuest(questId)) {
            currentUnlockQuestId_ = questId;
            return quest;
        }
        quest = quests->objectForKey(decimalKey(services.singleParentId(*quest))).as<Object>();
    }
    return {};
}

// ---- UserExpansion ----

Ref<UserExpansion> UserExpansion::userExpansionWithId(int64_t expansionId, int32_t matureTime, int32_t state) {
    Ref<UserExpansion> expansion = make<UserExpansion>();
    expansion->setExpansionId(expansionId);
    expansion->setMatureTime(matureTime);
    expansion->setState(state);
    return expansion;
}

double UserExpansion::secondsToMaturity() const {
    const double seconds = static_cast<double>(matureTime_) - board_detail::now();
    return seconds < 0 ? 0 : seconds;
}

bool UserExpansion::isComplete() const { return isComplete(board_detail::now()); }

bool UserExpansion::isComplete(int32_t time) const {
    if (state_ != 0) return false;
    if (matureTime_ < 1) return true;
    return time >= matureTime_;
}

Ref<Expansion> UserExpansion::expansion() const {
    Ref<Dictionary> expansions = context().expansions();
    return expansions ? expansions->objectForKey(decimalKey(expansionId_)).as<Expansion>() : Ref<Expansion>();
}
