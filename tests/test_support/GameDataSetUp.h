#pragma once
// The set-up that fuzz targets and benchmarks reading game data share, done once per process:
// the game's model classes and class factory, silent logs, and the JSON parser making model
// objects by their "type".

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Log.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"

inline void setUpGameData() {
    registerGameModelClasses();
    AppInit::setUpClassFactory();
    Log::setSink([](std::string_view) {});
    JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
}
