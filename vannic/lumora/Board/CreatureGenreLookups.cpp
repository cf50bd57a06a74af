// The genre's bookkeeping that its actions ask: the player's food, whether two citizens
// may breed, and the storage kinds that share one material limit.

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/CreatureItem.h"

using board_detail::appConstant;
using board_detail::player;

void CreatureBoardManager::consumeFood(int32_t amount) {
    if (UserInfoBase* user = player()) user->setFood(user->food() - amount);
}

int64_t CreatureBoardManager::getFoodCount() const {
    const UserInfoBase* user = player();
    return user ? user->food() : 0;
}

bool CreatureBoardManager::canBreedWithParent1(int64_t parent1, int64_t parent2) const {
    Ref<BoardBase> current = BoardBase::currentBoard();
    Ref<BoardBase> own = BoardBase::ownBoard();
    if (!current || !own) return false;
    auto inBoard = [&](int64_t id) {
        auto citizen = cast<CreatureCitizen>(current->findCitizen(static_cast<int32_t>(id)));
        return citizen && citizen->boardVersion() == own->boardVersion();
    };
    return inBoard(parent1) && inBoard(parent2);
}

int32_t CreatureBoardManager::getStorageType(int64_t itemId) const {
    Ref<Dictionary> map = appConstant("storageTypeMap").as<Dictionary>();
    return map ? map->intForKey(board_detail::decimalKey(itemId)) : 0;
}

int64_t CreatureBoardManager::getMaterialLimit(const ItemBase* item) const {
    if (!item) return 0;
    if (item->maxAllowed() > 0) return item->maxAllowed();
    const int32_t type = getStorageType(item->id());
    if (type < 1) return appConstant("materialLimit").longLongValue();
    int64_t limit = 0;
    if (Ref<BoardBase> board = BoardBase::ownBoard())
        for (const Ref<CellBase>& cell : board->cells())
            if (const auto* kind = dynamic_cast<const CreatureItem*>(cell->itemPointer()))
                if (const int32_t storage = kind->getStorageLimit(type); storage > 0) limit += storage;
    return limit;
}

bool CreatureBoardManager::hasCitizenForPart(const Dictionary* part) const {
    if (!part) return false;
    auto board = cast<CreatureBoard>(BoardBase::currentBoard());
    Ref<Dictionary> citizens = board ? board->allCitizens() : Ref<Dictionary>();
    // Whether a citizen of the current board has the type and, when asked, the item.
    auto anyCitizen = [&citizens](const Value& type, int32_t itemId) {
        if (!citizens) return false;
        for (const Dictionary::Entry& entry : *citizens) {
            const auto* citizen = entry.value.ptr<CreatureCitizen>();
            auto kind = citizen ? cast<CreatureItem>(citizen->item()) : Ref<CreatureItem>();
            if (!kind || !kind->types() || !kind->types()->containsObject(type)) continue;
            if (itemId == 0 || citizen->itemId() == itemId) return true;
        }
        return false;
    };
    if (part->containsKey("citizenType")) return anyCitizen(part->objectForKey("citizenType"), 0);
    auto item = cast<CreatureItem>(ItemBase::loadById(part->intForKey("itemId")));
    if (!item) return false;
    if (!item->types() || item->types()->isEmpty()) return true;
    return anyCitizen(item->types()->firstObject(), item->id());
}
