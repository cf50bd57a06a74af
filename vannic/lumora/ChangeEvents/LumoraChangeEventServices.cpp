#include "vannic/lumora/ChangeEvents/LumoraChangeEventServices.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Api/TavrelApiBase.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Social/FacebookHelper.h"

DEFINE_CLASS(LumoraChangeEventServices)

Ref<Object> LumoraChangeEventServices::objectWithName(const String& name) const {
    return ClassFactory::instance().objectWithName(name);
}

Ref<Object> LumoraChangeEventServices::cellAt(int32_t x, int32_t z, int32_t itemId) const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->exactCellAtServerPoint(x, z, itemId) : Ref<CellBase>();
}

int32_t LumoraChangeEventServices::secondaryItemIdOfCell(const Object& object) const {
    const auto* cell = dynamic_cast<const CellBase*>(&object);
    return cell ? cell->secondaryItemId() : 0;
}

Ref<Object> LumoraChangeEventServices::citizenWithId(int32_t citizenId) const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->findCitizen(citizenId) : Ref<CitizenBase>();
}

int32_t LumoraChangeEventServices::itemIdOfCitizen(const Object& object) const {
    const auto* citizen = dynamic_cast<const CitizenBase*>(&object);
    return citizen ? citizen->itemId() : 0;
}

String LumoraChangeEventServices::socialAccessToken() const { return FacebookHelper::shared().accessToken(); }

bool LumoraChangeEventServices::isTransportEncrypted() const { return TavrelApiBase::isTransportEncrypted(); }
