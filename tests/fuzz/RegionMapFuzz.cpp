// Arbitrary game data as a campaign region's curves ("placementCurves" of its level
// placement), its levels and the scene presets ("driveStarData"): the icons are placed,
// their badges, texts, rewards and rings made, pulsed and poked, and the map rebuilt. Nothing
// may crash, divide by zero, hang on a cycle or leak.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"
#include "vannic/lumora/Combat/RegionMap.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = [] {
        registerGameModelClasses();
        AppInit::setUpClassFactory();
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
        Log::setSink([](std::string_view) {});
        DriveModel::setCanRenderItemsHook([] { return true; });
        return true;
    }();
    (void)ready;
    Ref<Dictionary> data = JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    if (!data) return 0;
    // The curves alone, as the placement reads them.
    RegionMap::curvePlacement(data->dictionaryForKey("placementCurves").get(), 12);
    GameContext::instance().update(data);
    for (int32_t region = 0; region <= 3; ++region) {
        Ref<RegionMap> map = make<RegionMap>();
        map->initWithRegion(RegionBase::loadById(region));
        map->startLevelPulses();
        for (int i = 0; i < 40; ++i) map->pulseNextLevelIcon();
        for (int32_t level = 0; level <= 20; ++level) {
            LevelIconDriveModel* icon = map->iconForLevel(level);
            LevelIconDriveStar* star = icon ? icon->levelIconDriveStar() : nullptr;
            if (!star) continue;
            star->updateProgress(static_cast<float>(level) / 10 - 0.5f);
            star->pokeAnimal();
            star->animationStopped(star->endRewardBillboard());
            star->setHidden(true);
            star->setHidden(false);
            star->recreateIconBillboardForDownload();
        }
        map->firstLevelPosition();
        map->destructMap();
        map->loadMap();
    }
    GameContext::instance().update(JsonParser::parseWithString(R"({"levels": {}, "regions": {}, "driveStarData": {}})").as<Dictionary>());
    return 0;
}
