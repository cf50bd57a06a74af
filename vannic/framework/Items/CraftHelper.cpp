#include "vannic/framework/Items/CraftHelper.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"

using namespace items_detail;

DEFINE_CLASS(CraftHelper)

CraftHelper::CraftHelper()
    : craftIdForItemId_(Dictionary::mutableDictionary()), workshopIdForCraftId_(Dictionary::mutableDictionary()) {
    buildCraftMap();
}

void CraftHelper::clear() {
    craftIdForItemId_->removeAllObjects();
    workshopIdForCraftId_->removeAllObjects();
    builtFromItems_ = nullptr;
    builtFromCrafts_ = nullptr;
}

void CraftHelper::buildCraftMap() {
    clear();
    GameContextBase& game = context();
    builtFromItems_ = game.items();
    builtFromCrafts_ = game.crafts();
    if (builtFromItems_) {
        for (const auto& entry : *builtFromItems_) {
            const ItemBase* item = entry.value.ptr<ItemBase>();
            if (!item || item->id() != item->unrotatedItemId() || !item->info()) continue;
            Ref<Array> crafts = item->info()->arrayForKey("craft");
            if (!crafts) continue;
            const String workshop = format("%d", item->id());
            for (const Value& craft : *crafts) {
                const String key = craft.stringValue();
                if (key.isNil()) continue;
                Ref<Set> workshops = workshopIdForCraftId_->objectForKey(key).as<Set>();
                if (!workshops) {
                    workshops = Set::mutableSet();
                    workshopIdForCraftId_->setObject(Value(workshops), Value(key));
                }
                workshops->addObject(Value(workshop));
            }
        }
    }
    if (builtFromCrafts_) {
        for (const auto& entry : *builtFromCrafts_) {
            const CraftBase* craft = entry.value.ptr<CraftBase>();
            if (!craft || craft->productItemId() == 0) continue;
            craftIdForItemId_->setObject(Value(format("%d", craft->id())), Value(format("%d", craft->productItemId())));
        }
    }
}

void CraftHelper::rebuildIfDataChanged() {
    // Game data replace these dictionaries whenever they bring items or crafts.
    GameContextBase& game = context();
    if (game.items() != builtFromItems_ || game.crafts() != builtFromCrafts_) buildCraftMap();
}

const Ref<Dictionary>& CraftHelper::craftIdForItemId() {
    rebuildIfDataChanged();
    return craftIdForItemId_;
}

const Ref<Dictionary>& CraftHelper::workshopIdForCraftId() {
    rebuildIfDataChanged();
    return workshopIdForCraftId_;
}

int32_t CraftHelper::craftIdForProductId(int32_t itemId) { return craftIdForItemId()->intForKey(decimalKey(itemId)); }

Ref<Set> CraftHelper::workShopIdsForCraftId(int32_t craftId) {
    return workshopIdForCraftId()->objectForKey(decimalKey(craftId)).as<Set>();
}

int32_t CraftHelper::workShopIdForCraftId(int32_t craftId) {
    Ref<Set> workshops = workShopIdsForCraftId(craftId);
    return workshops ? workshops->anyObject().intValue() : 0;
}

bool CraftHelper::canCraft(int32_t craftId, int32_t workshopItemId) {
    Ref<Set> workshops = workShopIdsForCraftId(craftId);
    return workshops && workshops->containsObject(decimalKey(workshopItemId));
}
