#include "vannic/lumora/LumoraBoardServices.h"

#include "base/platform/foundation/Array.h"
#include "vannic/framework/GameController/GameControllerBase.h"

DEFINE_CLASS(LumoraBoardServices)

Ref<CellBase> LumoraBoardServices::selectedCell() const { return GameControllerBase::instance().selectedCell(); }

void LumoraBoardServices::setSelectedCell(const Ref<CellBase>& cell) { GameControllerBase::instance().setSelectedCell(cell); }

void LumoraBoardServices::setUpdateCraftQueueNeeded(bool needed) { GameControllerBase::instance().setUpdateCraftQueueNeeded(needed); }

void LumoraBoardServices::expansionUpdated() { GameControllerBase::instance().expansionUpdated(); }

Ref<Array> LumoraBoardServices::microTappablePoint() { return GameControllerBase::instance().microTappablePoint(); }
