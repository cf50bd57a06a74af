#include "vannic/framework/Scene/BillboardFactory.h"

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"
#include "vannic/framework/Scene/MeshBillboards.h"

namespace {

constexpr int32_t kTopDownCameraView = 1;

}  // namespace

Ref<BillboardPrimitive> BillboardFactory::newBillboardWithOwner(DriveStar* owner) {
    if (ConfigManager::instance().C_CAMERA_VIEW() == kTopDownCameraView) return make<Billboard2DPrimitive>(owner);
    return make<FarmBillboardPrimitive>(owner);
}
