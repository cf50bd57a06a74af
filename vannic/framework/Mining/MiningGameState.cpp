#include "vannic/framework/Mining/MiningGameState.h"

#include <algorithm>
#include <unordered_set>

#include "base/platform/foundation/Random.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Mining/MiningResource.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(MiningGameState)

namespace {
MiningGameState::RandomSource& randomSource() {
    static MiningGameState::RandomSource source;
    return source;
}

uint32_t drawRandom() { return randomSource() ? randomSource()() : gameRandomUInt32(); }

constexpr const char* kSavedPrizeCount = "numMiningPrizes";

Ref<Dictionary> savedState() {
    UserInfoBase* player = GameContextBase::instance().userInfo().get();
    return player ? Ref<Dictionary>(player->savedState()) : Ref<Dictionary>();
}

Ref<Dictionary> prizeRecord(int32_t movesUsed, int32_t itemId, int64_t quantity) {
    return Dictionary::with({{"movesUsed", movesUsed}, {"itemId", itemId}, {"quantity", static_cast<long long>(quantity)}});
}
}  // namespace

void MiningGameState::setRandomSource(RandomSource source) { randomSource() = std::move(source); }

bool MiningGameState::isDug(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < dug_.size() && dug_[static_cast<size_t>(index)];
}

void MiningGameState::markDug(int32_t index) {
    usedIndices_->setObject(Value("1"), Value(index));
    if (index < 0) return;
    if (static_cast<size_t>(index) >= dug_.size()) dug_.resize(static_cast<size_t>(index) + 1, false);
    dug_[static_cast<size_t>(index)] = true;
}

bool MiningGameState::startGame(const MiningResource& tunnel) {
    const int32_t squares = tunnel.squareCount();
    candidates_.clear();
    candidates_.reserve(static_cast<size_t>(squares));
    const size_t dugCount = dug_.size();
    for (int32_t i = 0; i < squares; ++i)
        if (static_cast<size_t>(i) >= dugCount || !dug_[static_cast<size_t>(i)]) candidates_.push_back(i);
    untappedSquares_ = static_cast<int64_t>(candidates_.size());
    movesUsed_ = 0;
    Ref<Dictionary> saved = savedState();
    numPrizes_ = saved ? saved->intForKey(kSavedPrizeCount) : 0;
    // Every square dug: nothing is left to hide the prize under.
    if (candidates_.empty()) {
        prizeIndex_ = kNoSquare;
        return false;
    }
    prizeIndex_ = candidates_[drawRandom() % candidates_.size()];
    return true;
}

Ref<Array> MiningGameState::makeMove(int32_t index, const MiningResource& tunnel) {
    hasMadeMoves_ = true;
    if (movesLeft_ <= 0) return {};
    if (!isDug(index)) {
        markDug(index);
        --movesLeft_;
        ++movesUsed_;
        --untappedSquares_;
    }
    return index == prizeIndex_ ? prize(tunnel) : Ref<Array>();
}

Ref<Array> MiningGameState::prize(const MiningResource& tunnel) {
    GameContextBase& game = GameContextBase::instance();
    const int32_t now = game.now();
    const String hash = format("%d%d%d", now, movesUsed_, numPrizes_);

    std::vector<int32_t> won;
    auto isWon = [&won](int32_t id) { return std::find(won.begin(), won.end(), id) != won.end(); };
    for (const Dictionary::Entry& entry : *aggregatedPrizes_) {
        const Array* records = entry.value.ptr<Array>();
        if (!records) continue;
        for (const Value& record : *records)
            if (const Dictionary* r = record.ptr<Dictionary>(); r && !isWon(r->intForKey("itemId"))) won.push_back(r->intForKey("itemId"));
    }

    BoardManagerBase& board = BoardManagerBase::instance();
    Ref<Dictionary> rolled = board.lootItemIdsFromLootArray(tunnel.lootIds().get(), hash);
    const int32_t limit = game.appConstantForKey("miningBonusRewardTypes").intValue();
    const int32_t goal = tunnel.goalItemId();
    Ref<Array> result = Array::mutableArray();
    if (rolled) {
        for (const Dictionary::Entry& entry : *rolled) {
            const int32_t id = entry.key.intValue();
            const int64_t rolledQuantity = entry.value.longLongValue();
            const auto distinct = static_cast<int32_t>(won.size());
            int32_t itemId = 0;
            int64_t quantity = 0;
            if (distinct >= limit && !isWon(goal)) {
                itemId = goal;
                quantity = 1;
            } else if (isWon(id) || distinct <= limit) {
                itemId = id;
                quantity = rolledQuantity;
            } else {
                continue;
            }
            if (itemId == 0 || quantity == 0) continue;
            Ref<ItemBase> item = ItemBase::loadById(itemId);
            if (!item) continue;
            if (item->isConstructablePart()) {
                const int64_t room = std::max<int64_t>(0, board.getMaterialLimit(item.get()) - numInStorageWithPrizes(*item));
                quantity = std::min(quantity, room);
            }
            result->addObject(Value(prizeRecord(movesUsed_, itemId, quantity)));
            if (!isWon(itemId)) won.push_back(itemId);
            ++numPrizes_;
        }
    }
    if (result->count() == 0) {
        result->addObject(Value(prizeRecord(movesUsed_, goal, 1)));
        ++numPrizes_;
    }

    // Two finds in the same second share the key: the second joins the first.
    const Value key(format("%d", now));
    if (Ref<Array> earlier = aggregatedPrizes_->objectForKey(key).as<Array>()) {
        Ref<Array> joined = earlier->mutableCopy();
        for (const Value& record : *result) joined->addObject(record);
        aggregatedPrizes_->setObject(Value(joined), key);
    } else {
        aggregatedPrizes_->setObject(Value(result), key);
    }
    if (Ref<Dictionary> saved = savedState()) saved->setInt(numPrizes_, kSavedPrizeCount);
    return result;
}

int64_t MiningGameState::numInStorageWithPrizes(const ItemBase& item) const {
    int64_t count = item.numInStorage();
    for (const Dictionary::Entry& entry : *aggregatedPrizes_) {
        const Array* records = entry.value.ptr<Array>();
        if (!records) continue;
        for (const Value& record : *records)
            if (const Dictionary* r = record.ptr<Dictionary>(); r && r->intForKey("itemId") == item.id())
                count += r->longLongForKey("quantity");
    }
    return count;
}

Ref<Dictionary> MiningGameState::prizeTotals() const {
    Ref<Dictionary> totals = Dictionary::mutableDictionary();
    for (const Dictionary::Entry& entry : *aggregatedPrizes_) {
        const Array* records = entry.value.ptr<Array>();
        if (!records) continue;
        for (const Value& record : *records) {
            const Dictionary* r = record.ptr<Dictionary>();
            if (!r || r->longLongForKey("quantity") <= 0) continue;
            const Value id(format("%d", r->intForKey("itemId")));
            totals->setObject(Value(totals->longLongForKey(id) + r->longLongForKey("quantity")), id);
        }
    }
    return totals;
}
