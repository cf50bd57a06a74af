// A tracking preference as the server or the saved user defaults give it, applied to the
// log core's categories: every category ends at one of the nine priorities, the root never
// at NOTSET, and the diagnostic log keeps its own.

#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/Q7Log/Q7Log.h"
#include "base/Q7Log/Q7LogCore.h"
#include "base/Q7Log/Q7LogTrackers.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const int diagPriority = [] {
        Log::setSink([](std::string_view) {});
        char dir[] = "/tmp/log-preference-fuzz-XXXXXX";
        if (!::mkdtemp(dir)) std::abort();
        Files::setUserDataDirectory(dir);
        Files::setCachesDirectory(dir);
        registerFoundationClasses();
        registerPALClasses();
        registerQ7LogClasses();
        Q7LogCore::registerTracker(make<Q7LogIAPTracker>(), "com.tavrel.prod.iapv2");
        Q7LogCore::registerTracker(make<Q7LogGachaTracker>(), "com.tavrel.prod.gacha");
        return log4cpp::Category::getInstance(Log::kCategory).getPriority();
    }();
    Ref<Dictionary> preference = JsonParser::JSONValue(std::string_view(reinterpret_cast<const char*>(bytes), size)).as<Dictionary>();
    if (!preference) return 0;
    Q7LogCore::setupWithLogPreference(preference);
    std::unique_ptr<std::vector<log4cpp::Category*>> categories(log4cpp::Category::getCurrentCategories());
    for (const log4cpp::Category* category : *categories) {
        const int priority = category->getPriority();
        if (priority < 0 || priority > 800 || priority % 100 != 0) std::abort();
    }
    if (log4cpp::Category::getRoot().getPriority() == log4cpp::Priority::NOTSET) std::abort();
    const log4cpp::Category& diag = log4cpp::Category::getInstance(Log::kCategory);
    if (diag.getPriority() != diagPriority || diag.getAdditivity()) std::abort();
    return 0;
}
