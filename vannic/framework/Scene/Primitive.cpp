#include "vannic/framework/Scene/Primitive.h"

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Scene/SceneLayer.h"

DEFINE_CLASS(Primitive)

Primitive::Primitive() = default;
Primitive::Primitive(DriveStar* owner) : owner_(owner) {}
Primitive::~Primitive() = default;

void Primitive::setSceneLayerPtr(SceneLayer* layer) { sceneLayer_ = Ref<SceneLayer>(layer); }

bool Primitive::useOptimizedPrimitiveQueue() {
    static const bool on = ConfigManager::instance().C_USE_OPTIMIZED_PRIMITIVE_QUEUE();
    return on;
}

void Primitive::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (!sceneLayer_) return;
    if (hidden) {
        sceneLayer_->unregisterPrimitive(this);
    } else {
        sceneLayer_->registerPrimitive(this);
    }
}

void Primitive::setLayer(int32_t layer) {
    if (layer == layer_) return;
    layer_ = layer;
    dirtySortAfterKeyChange();
}

void Primitive::setPriority(int32_t priority) {
    if (priority == priority_) return;
    priority_ = priority;
    dirtySortAfterKeyChange();
}

void Primitive::dirtySortAfterKeyChange() {
    if (sceneLayer_ && (renderGroup() == 2 || !useOptimizedPrimitiveQueue())) sceneLayer_->dirtyBillboardSort();
}
