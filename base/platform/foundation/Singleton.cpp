#include "base/platform/foundation/Singleton.h"

#include <cstdlib>
#include <cxxabi.h>

#include "base/platform/foundation/Log.h"

void singletonFailed(const std::type_info& type, const char* why) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    LOG_DIAG("Singleton %s: %s", status == 0 ? name : type.name(), why);
    std::free(name);
    std::abort();
}
