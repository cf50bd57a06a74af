#pragma once
// For programs without a test fixture that run scenes with scripts (fuzz targets, benchmarks):
// a fresh folder under /tmp that holds the user data, the caches and the main bundle (where
// the scripts are read), the classes of scenes and scripts registered, and the log silenced.

#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "base/PAL/PAL.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/EntityComponent/EntityComponent.h"
#include "vannic/framework/Lua/Lua.h"

// The folder's path; aborts when none can be made.
inline std::string scriptedSceneFolder(const char* name) {
    std::string folder = std::string("/tmp/") + name + "_XXXXXX";
    if (!::mkdtemp(folder.data())) std::abort();
    Files::setUserDataDirectory(folder);
    Files::setCachesDirectory(folder);
    Bundle::setMainBundlePath(folder);
    registerFoundationClasses();
    registerPALClasses();
    registerEntityComponentClasses();
    registerLuaClasses();
    Log::setSink([](std::string_view) {});
    return folder;
}
