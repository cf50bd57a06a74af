#include "bench/json/JsonBenchModels.h"

namespace json_bench {

DEFINE_CLASS(FeatureCollection)
DEFINE_CLASS(Polygon)
DEFINE_CLASS(Feature)
DEFINE_CLASS(CitmArea)
DEFINE_CLASS(CitmSeatCategory)
DEFINE_CLASS(CitmPrice)
DEFINE_CLASS(CitmPerformance)
DEFINE_CLASS(CitmEvent)
DEFINE_CLASS(CitmCatalog)
DEFINE_CLASS(TwitterUser)
DEFINE_CLASS(TwitterStatus)
DEFINE_CLASS(TwitterSearch)

void registerBenchModels() {
    ModelObjectManager& m = ModelObjectManager::instance();
    m.registerClass<FeatureCollection>();
    m.registerClass<Polygon>();
    m.registerClass<Feature>();
    m.registerClass<CitmArea>();
    m.registerClass<CitmSeatCategory>();
    m.registerClass<CitmPrice>();
    m.registerClass<CitmPerformance>();
    m.registerClass<CitmEvent>();
    m.registerClass<CitmCatalog>();
    m.registerClass<TwitterUser>();
    m.registerClass<TwitterStatus>();
    m.registerClass<TwitterSearch>();
}

}  // namespace json_bench
