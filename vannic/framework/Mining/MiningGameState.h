#pragma once
// One round of the mine: the squares dug, where the prize hides now, the moves left, the
// tool in use, the repairs bought and every prize found. The prize square is drawn among
// the undug squares; a find rolls the tunnel's loot the way the server repeats it and
// keeps the round's limit on distinct bonus types. Squares are numbered row by row from
// the top left. Main thread only.

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/ItemBase.h"

class MiningResource;

class MiningGameState : public Object {
    DECLARE_CLASS(MiningGameState, Object)
public:
    static constexpr int32_t kNoSquare = -1;
    // Draws the prize square; the platform's random source unless a test sets another.
    using RandomSource = std::function<uint32_t()>;
    static void setRandomSource(RandomSource source);

    MiningGameState() = default;

    // Hides the prize among the undug squares; NO (and no prize square) when none is left.
    bool startGame(const MiningResource& tunnel);
    // The prize records when the square holds the prize; nil otherwise or without moves.
    Ref<Array> makeMove(int32_t index, const MiningResource& tunnel);
    // Rolls the prize of the prize square and keeps it in the round.
    Ref<Array> prize(const MiningResource& tunnel);

    // The item held in storage plus what the round has found of it so far.
    int64_t numInStorageWithPrizes(const ItemBase& item) const;
    // Item id text to the total quantity above 0 of every record of the round.
    Ref<Dictionary> prizeTotals() const;

    bool hasMadeMoves() const { return hasMadeMoves_; }
    void setHasMadeMoves(bool made) { hasMadeMoves_ = made; }
    int32_t maxMoves() const { return maxMoves_; }
    void setMaxMoves(int32_t moves) { maxMoves_ = moves; }
    int32_t movesLeft() const { return movesLeft_; }
    void setMovesLeft(int32_t moves) { movesLeft_ = moves; }
    int32_t movesUsed() const { return movesUsed_; }
    void setMovesUsed(int32_t moves) { movesUsed_ = moves; }
    int32_t prizeIndex() const { return prizeIndex_; }
    void setPrizeIndex(int32_t index) { prizeIndex_ = index; }
    int32_t numPrizes() const { return numPrizes_; }
    void setNumPrizes(int32_t count) { numPrizes_ = count; }
    int64_t untappedSquares() const { return untappedSquares_; }
    const Ref<Dictionary>& aggregatedPrizes() const { return aggregatedPrizes_; }
    std::set<int32_t>& noPrizeIndices() { return noPrizeIndices_; }
    const std::set<int32_t>& noPrizeIndices() const { return noPrizeIndices_; }
    const Ref<Dictionary>& prizeIndices() const { return prizeIndices_; }
    const Ref<Array>& repairs() const { return repairs_; }
    const Ref<Dictionary>& usedIndices() const { return usedIndices_; }
    bool isDug(int32_t index) const;
    const Ref<ItemBase>& selectedTool() const { return selectedTool_; }
    void setSelectedTool(const Ref<ItemBase>& tool) { selectedTool_ = tool; }

private:
    void markDug(int32_t index);

    bool hasMadeMoves_ = false;
    int32_t maxMoves_ = 0;
    int32_t movesLeft_ = 0;
    int32_t movesUsed_ = 0;
    int32_t prizeIndex_ = kNoSquare;
    int32_t numPrizes_ = 0;
    int64_t untappedSquares_ = 0;
    Ref<Dictionary> aggregatedPrizes_ = Dictionary::mutableDictionary();
    std::set<int32_t> noPrizeIndices_;
    Ref<Dictionary> prizeIndices_ = Dictionary::mutableDictionary();
    Ref<Array> repairs_ = Array::mutableArray();
    Ref<Dictionary> usedIndices_ = Dictionary::mutableDictionary();
    // The dug squares again, by index, so the draw need not look each one up.
    std::vector<bool> dug_;
    std::vector<int32_t> candidates_;
    Ref<ItemBase> selectedTool_;
};
