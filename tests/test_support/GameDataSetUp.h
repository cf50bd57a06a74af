#pragma once
// The set-up that fuzz targets and benchmarks reading game data share, done once per process:
// the game's model classes and class factory, silent logs, and the JSON parser making model
// objects by their "type".

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UI.h"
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

// The game data set up as above, in a fresh folder named from the prefix ("/tmp/NAME-XXXXXX")
// that holds the data files and, as the main bundle, the interface files of the folders given.
inline void setUpGameWithInterfaceFiles(const char* prefix, std::initializer_list<const char*> folders) {
    std::string dir = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!::mkdtemp(dir.data())) std::abort();
    Files::setUserDataDirectory(dir);
    Files::setCachesDirectory(dir);
    const std::filesystem::path res = std::filesystem::path(dir) / "res";
    std::filesystem::create_directories(res);
    for (const char* folder : folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::copy_file(entry.path(), res / entry.path().filename(), std::filesystem::copy_options::overwrite_existing);
    registerUIClasses();
    setUpGameData();
    Bundle::setMainBundlePath(res.string());
}
