// Arbitrary game data as an adventure building's recipes: their creature parts ("unconsumed"
// with "citizenType" or "itemId"), the species and their types, the player's creatures and
// the constant `adventureCategories`. The page works out what each recipe offers and asks
// for, its tabs, and the creature part's view and select button. Nothing may crash, divide
// by zero or leak.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Adventure/AdventureViewController.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Items/Craft.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        registerGameModelClasses();
        AppInit::setUpClassFactory();
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
        Log::setSink([](std::string_view) {});
        CallCenter::registerViewControllerClass(AdventureViewController::staticClassInfo());
        return true;
    }();
    (void)ready;
    Ref<Dictionary> data = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    if (!data) return 0;
    GameContext::instance().update(data);
    if (Ref<Board> board = cast<Board>(BoardBase::ownBoard())) board->populateCellsWithCitizens();
    CreatureBoardManager::instance().refreshTypeToCitizensMap();
    auto* page = dynamic_cast<AdventureViewController*>(CallCenter::getInstanceOfViewController(AdventureViewController::kPageName).get());
    if (!page) return 0;
    page->createSubcategories();
    for (int32_t craftId = 0; craftId <= 8; ++craftId) {
        page->citizensAvailableForCraft(craftId);
        page->citizensNeededForCraft(craftId);
        Ref<Craft> craft = Craft::loadById(craftId);
        Ref<Array> parts = craft ? craft->parts() : Ref<Array>();
        if (!parts) continue;
        for (const Value& value : *parts) {
            Ref<Dictionary> part = value.as<Dictionary>();
            if (!part) continue;
            Ref<AdventureItemView> view = make<AdventureItemView>();
            view->setupWithUnconsumedPart(part, craftId, 0);
            view->goToSelectDragon();
        }
        page->startCraft(craftId);
    }
    SingletonSlot<ViewUtilOverlays>::reset();
    CallCenter::resetInstance();
    GameContext::instance().update(JsonParser::parseWithString(R"({"crafts": {}, "items": {}})").as<Dictionary>());
    return 0;
}
