#include "vannic/framework/GameController/InputRoad.h"

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"

Ref<Object> InputRoad::gameScreen() { return CallCenter::getInstanceOfViewController("GameViewController"); }

Value InputRoad::askGameScreen(std::string_view selector, std::initializer_list<Value> args) {
    return performSelector(gameScreen().get(), selector, args);
}

bool InputRoad::gameScreenAllows(std::string_view selector) {
    Ref<Object> screen = gameScreen();
    return !respondsToSelector(screen.get(), selector) || performSelector(screen.get(), selector).boolValue();
}

void InputRoad::showInfoMessage(const String& text, int32_t animateFrom, int32_t fadeOutIn) {
    askGameScreen("showInfoMessage:animateFrom:fadeOutIn:", {Value(text), Value(animateFrom), Value(fadeOutIn)});
}

Ref<Object> InputRoad::tutorial() { return ClassFactory::instance().objectWithName("TutorialHelper"); }

bool InputRoad::isUserInTutorial() { return performSelector(tutorial().get(), "isUserInTutorial").boolValue(); }

bool InputRoad::tutorialAllows(std::string_view selector, std::initializer_list<Value> args) {
    Ref<Object> service = tutorial();
    return !respondsToSelector(service.get(), selector) || performSelector(service.get(), selector, args).boolValue();
}

void InputRoad::tellTutorial(std::string_view selector, std::initializer_list<Value> args) {
    performSelector(tutorial().get(), selector, args);
}

Ref<Object> InputRoad::itemModifyView() { return sharedInstanceOfClassNamed("ItemModifyView"); }

Ref<Object> InputRoad::itemMoveView() { return sharedInstanceOfClassNamed("ItemMoveView"); }

Value InputRoad::boxed(const Vertex& point) { return Value(Array::with({Value(point.x), Value(point.y), Value(point.z)})); }

Value InputRoad::boxed(const Point& point) { return Value(Array::with({Value(point.x), Value(point.y)})); }

Point InputRoad::unboxedPoint(const Value& boxed) {
    Ref<Array> coordinates = boxed.as<Array>();
    if (!coordinates || coordinates->count() < 2) return {};
    return Point{coordinates->objectAtIndex(0).doubleValue(), coordinates->objectAtIndex(1).doubleValue()};
}

Vertex InputRoad::unboxedVertex(const Value& boxed) {
    if (const VertexObj* vertex = boxed.ptr<VertexObj>()) return vertex->vertex();
    Ref<Array> coordinates = boxed.as<Array>();
    if (!coordinates || coordinates->count() < 3) return {};
    return Vertex{coordinates->objectAtIndex(0).floatValue(), coordinates->objectAtIndex(1).floatValue(), coordinates->objectAtIndex(2).floatValue()};
}

bool InputRoad::quickMove() { return ConfigManager::instance().C_ITEM_QUICK_MOVE(); }
