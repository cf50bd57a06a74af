#include "vannic/framework/Items/ItemServices.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/DefinitionMap.h"

DEFINE_CLASS(ItemServices)

namespace {
const DefinitionMap* filled(const DefinitionMap* map) { return map && !map->empty() ? map : nullptr; }
}  // namespace

const DefinitionMap* ItemServices::filledItemMap() const { return filled(itemDefinitionMap()); }

const DefinitionMap* ItemServices::filledCraftMap() const { return filled(craftDefinitionMap()); }
