#include "vannic/lumora/GameController/GameInputEventHandler.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/InputRoad.h"

DEFINE_CLASS(GameInputEventHandler)

void GameInputEventHandler::handleTouchDownAction(const Point& point) {
    Point guided = point;
    Ref<Object> tutorial = InputRoad::tutorial();
    if (InputRoad::isUserInTutorial() && performSelector(tutorial.get(), "advanceContainsAction:", {Value("tapOnScreen")}).boolValue()) {
        const int32_t allowed = performSelector(tutorial.get(), "allowedItemId").intValue();
        if (Ref<BoardBase> own = BoardBase::ownBoard()) {
            for (const Ref<CellBase>& cell : own->cells()) {
                if (cell->itemId() != allowed) continue;
                guided = BoardServices::instance().screenCoordinatesForVertex(cell->point());
                break;
            }
        }
    }
    GameInputEventHandlerBase::handleTouchDownAction(guided);
}
