#include "vannic/lumora/LumoraBoardServices.h"

#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/GameController/GameControllerBase.h"

DEFINE_CLASS(LumoraBoardServices)

Ref<CellBase> LumoraBoardServices::selectedCell() const { return GameControllerBase::instance().selectedCell(); }

void LumoraBoardServices::setSelectedCell(const Ref<CellBase>& cell) { GameControllerBase::instance().setSelectedCell(cell); }

void LumoraBoardServices::setUpdateCraftQueueNeeded(bool needed) { GameControllerBase::instance().setUpdateCraftQueueNeeded(needed); }

void LumoraBoardServices::expansionUpdated() { GameControllerBase::instance().expansionUpdated(); }

void LumoraBoardServices::addExpansion(int64_t expansionId) {
    if (BoardManagerBase::instance().addExpansion(expansionId, false)) playSoundForAction("buyExpansion");
}
Ref<Array> LumoraBoardServices::microTappablePoint() { return GameControllerBase::instance().microTappablePoint(); }
