#include "vannic/framework/GameController/ActionWrapper.h"

#include "vannic/framework/Board/CellBase.h"

DEFINE_CLASS(ActionWrapper)

void ActionWrapper::setCell(const Ref<CellBase>& cell) { cell_ = cell; }
