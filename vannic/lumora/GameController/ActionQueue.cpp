#include "vannic/lumora/GameController/ActionQueue.h"

DEFINE_CLASS(CreatureActionQueue)
DEFINE_CLASS(ActionQueue)

double CreatureActionQueue::timeForWrapperCore(const ActionWrapper& action) const {
    return action.action() == 3 || action.action() == 12 ? 0 : ActionQueueBase::timeForWrapperCore(action);
}
