#include "vannic/lumora/Board/Board.h"

#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/lumora/Items/CreatureItem.h"

DEFINE_CLASS(Board)

void Board::refreshBoardItemCount() {
    if (!boardItemCounts_) boardItemCounts_ = Dictionary::mutableDictionary();
    boardItemCounts_->removeAllObjects();
    auto count = [this](const Dictionary& citizens) {
        for (const Dictionary::Entry& entry : citizens) {
            auto* citizen = entry.value.ptr<CitizenBase>();
            Ref<CreatureItem> kind = citizen ? cast<CreatureItem>(citizen->item()) : Ref<CreatureItem>();
            if (!kind || kind->boardVersion() != boardVersion()) continue;
            const std::string_view key = board_detail::decimalKey(citizen->itemId());
            Ref<Array> list = boardItemCounts_->arrayForKey(key);
            if (!list) {
                list = Array::mutableArray();
                boardItemCounts_->setObject(Value(list), Value(key));
            }
            list->addObject(entry.value);
        }
    };
    count(*citizens());
    count(*storedCitizens());
}

bool Board::isAdjacentExpansion(const Expansion* expansion) const {
    UserInfoBase* player = board_detail::player();
    return CreatureBoard::isAdjacentExpansion(expansion) && player && player->level() >= expansion->minLevel();
}
