#include "vannic/lumora/Citizens/Trade.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(Trade)

Ref<Trade> Trade::loadById(int64_t tradeId) {
    Ref<Dictionary> trades = items_detail::context().trades();
    return trades ? trades->objectForKey(items_detail::decimalKey(tradeId)).as<Trade>() : Ref<Trade>();
}
