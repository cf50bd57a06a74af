#pragma once
// The set-up that fuzz targets and benchmarks reading game data share, done once per process:
// the game's model classes and class factory, silent logs, and the JSON parser making model
// objects by their "type".

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Log.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

inline void setUpGameData() {
    registerGameModelClasses();
    AppInit::setUpClassFactory();
    Log::setSink([](std::string_view) {});
    JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
}

// A fuzz input as the server's game data: applied to the game context when it is a JSON object.
inline void applyGameDataBytes(const uint8_t* bytes, size_t size) {
    Ref<Dictionary> data = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    if (data) GameContext::instance().update(data);
}
