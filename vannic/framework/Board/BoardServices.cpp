#include "vannic/framework/Board/BoardServices.h"

#include "vannic/framework/Board/CellBase.h"

DEFINE_CLASS(BoardServices)

Ref<CellBase> BoardServices::selectedCell() const { return {}; }
Ref<CellBase> BoardServices::cursorAttachedCell() const { return {}; }
Ref<CellBase> BoardServices::confirmAttachedCell() const { return {}; }
