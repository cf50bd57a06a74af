#include "vannic/framework/EntityComponent/ESGraphicsComponent.h"

#include <atomic>

#include "base/CoreRender/CoreRender/CRDrawPropertyProxy.h"
#include "base/PAL/ScreenMetrics.h"
#include "vannic/framework/EntityComponent/ESEntity.h"
#include "vannic/framework/EntityComponent/ESTransformComponent.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

DEFINE_CLASS(ESGraphicsComponent)
DEFINE_CLASS(ESBillboardComponent)
DEFINE_CLASS(ESGraphicsSystem)
DEFINE_CLASS(ESDestructComponent)
DEFINE_CLASS(ESDestructionSystem)

namespace {
constexpr int32_t kBuildOpaque = 1;
constexpr int32_t kBuildBlended = 5;
constexpr int32_t kBuildOverlay = 7;

// The device's rating, asked once for the process (again while it is not known: 0 or less).
std::atomic<int64_t> deviceRating{0};
}  // namespace

// Placement fields mark the component only when they change; colour and draw settings
// always do.
#define ES_GRAPHICS_CHANGED_SETTER(type, name, setter)                          \
    type ESGraphicsComponent::name() const { return name##_; }                  \
    void ESGraphicsComponent::setter(type value) {                              \
        if (value == name##_) return;                                           \
        name##_ = value;                                                        \
        isDirty_ = true;                                                        \
    }
#define ES_GRAPHICS_DIRTY_SETTER(type, name, setter)                            \
    type ESGraphicsComponent::name() const { return name##_; }                  \
    void ESGraphicsComponent::setter(type value) {                              \
        name##_ = value;                                                        \
        isDirty_ = true;                                                        \
    }
ES_GRAPHICS_CHANGED_SETTER(float, x, setX)
ES_GRAPHICS_CHANGED_SETTER(float, y, setY)
ES_GRAPHICS_CHANGED_SETTER(float, z, setZ)
ES_GRAPHICS_CHANGED_SETTER(float, xScale, setXScale)
ES_GRAPHICS_CHANGED_SETTER(float, yScale, setYScale)
ES_GRAPHICS_CHANGED_SETTER(float, zScale, setZScale)
ES_GRAPHICS_DIRTY_SETTER(int32_t, layer, setLayer)
ES_GRAPHICS_DIRTY_SETTER(int32_t, priority, setPriority)
ES_GRAPHICS_DIRTY_SETTER(float, r, setR)
ES_GRAPHICS_DIRTY_SETTER(float, g, setG)
ES_GRAPHICS_DIRTY_SETTER(float, b, setB)
ES_GRAPHICS_DIRTY_SETTER(float, a, setA)
ES_GRAPHICS_DIRTY_SETTER(bool, zTest, setZTest)
ES_GRAPHICS_DIRTY_SETTER(bool, zWrite, setZWrite)
ES_GRAPHICS_DIRTY_SETTER(int32_t, blendMode, setBlendMode)
#undef ES_GRAPHICS_CHANGED_SETTER
#undef ES_GRAPHICS_DIRTY_SETTER

String ESGraphicsComponent::sceneLayerName() const { return sceneLayerName_; }
void ESGraphicsComponent::setSceneLayerName(const String& name) {
    if (name.isNil() && sceneLayerName_.isNil()) return;
    if (name.isNil() || sceneLayerName_.isNil() || name.view() != sceneLayerName_.view()) isDirty_ = true;
    sceneLayerName_ = name;
}

ESGraphicsComponent::ESGraphicsComponent() {
    xScale_ = yScale_ = zScale_ = 1;
    r_ = g_ = b_ = a_ = 255;
    blendMode_ = 1;
    isDirty_ = true;
    tappable_ = true;
}

ESGraphicsComponent::~ESGraphicsComponent() = default;

ESSystem& ESGraphicsComponent::system() const { return ESGraphicsSystem::instance(); }

void ESGraphicsComponent::setBillboard(Ref<BillboardPrimitive> billboard) { billboard_ = std::move(billboard); }

void ESGraphicsComponent::updateProperties() {
    if (!billboard_) return;
    CRDrawPropertyProxy& draw = billboard_->drawProperty();
    if (blendMode_ != 0) {
        DrawPropertyBuilder::setUpDrawProperties(draw, zTest_ ? kBuildBlended : kBuildOverlay);
        draw.setBlendMode(blendMode_);
        const float colour[4] = {r_ / 255.0f, g_ / 255.0f, b_ / 255.0f, a_ / 255.0f};
        draw.setFloatArray(CRKey::uniformColor, colour, 4);
    } else {
        DrawPropertyBuilder::setUpDrawProperties(draw, kBuildOpaque);
    }
    billboard_->setSceneLayerName(sceneLayerName_);
    billboard_->setLayer(layer_);
    billboard_->setPriority(priority_);
    // The layer sorts its primitives into render groups only when asked: a new primitive, or
    // one whose group changed, joins its group's queue on the next frame.
    if (SceneLayer* layer = billboard_->sceneLayerPtr()) layer->refreshPrimitiveQueue();
}

Ref<ESTransformComponent> ESGraphicsComponent::cachedTransform() const {
    Ref<ESEntity> entity = parent();
    if (!entity) return {};
    auto* transform = dynamic_cast<ESTransformComponent*>(entity->firstComponentWithType(ESTransformComponent::staticClassInfo()).get());
    return transform ? transform->hierarchicalValue() : Ref<ESTransformComponent>();
}

void ESGraphicsComponent::updateCoordinates(const Vertex& position, const Vertex& angle, const Vertex& scale) {
    if (!billboard_) return;
    Vertex offset{x_, y_, z_};
    if (angle.x != 0 || angle.y != 0 || angle.z != 0) vertexRotateByEulerAngles(offset, angle.x, angle.y, angle.z);
    billboard_->setPosition({offset.x * scale.x + position.x, offset.y * scale.y + position.y, offset.z * scale.z + position.z});
    billboard_->setScale({scale.x * xScale_, scale.y * yScale_, scale.z * zScale_});
}

bool ESGraphicsComponent::deviceSupported() const {
    int64_t rating = deviceRating.load(std::memory_order_relaxed);
    if (rating <= 0) {
        rating = AppDelegateBase::devicePerformanceRating();
        deviceRating.store(rating, std::memory_order_relaxed);
    }
    // Without the server's rating table (not yet, or not at all) the device counts as able,
    // as it does for the high-end test.
    if (rating < 0) return true;
    return rating >= minimumDevicePerformanceRating_;
}

void ESGraphicsComponent::resetDeviceRating() { deviceRating.store(0, std::memory_order_relaxed); }

void ESGraphicsComponent::setActive(bool active) {
    ESComponent::setActive(active);
    if (billboard_) billboard_->setHidden(!active);
}

bool ESGraphicsComponent::internalTouchedAtScreen(int32_t x, int32_t y, float* outDistance) {
    if (!billboard_) return false;
    const double k = ScreenMetrics::scale();
    Line line{};
    SceneLayer* layer = billboard_->sceneLayerPtr();
    if (layer && layer->camera()) line = layer->camera()->getRay(Point{x * k, y * k});
    Vertex hit{};
    if (!billboard_->intersectsWithRay(line, &hit)) return false;
    if (outDistance) *outDistance = vertexDistance(line.start, hit);
    return true;
}

bool ESGraphicsComponent::isTouchedAtScreen(int32_t x, int32_t y) { return internalTouchedAtScreen(x, y, nullptr); }

Ref<ESTouchResponse> ESGraphicsComponent::touchResponse(const ESTouch& touch) {
    Ref<ESTouchResponse> response = make<ESTouchResponse>(false, 0.0f);
    if (!deviceSupported() || !billboard_ || billboard_->hidden()) return response;
    float distance = 0;
    if (internalTouchedAtScreen(touch.x(), touch.y(), &distance)) {
        response->setTouched(true);
        response->setPriority(distance);
    }
    return response;
}

// ---- billboards ----

ESBillboardComponent::ESBillboardComponent() { usesPerPixelSelection_ = true; }

String ESBillboardComponent::imagePath() const { return imagePath_; }
void ESBillboardComponent::setImagePath(const String& path) {
    if (path.isNil() && imagePath_.isNil()) return;
    if (path.isNil() || imagePath_.isNil() || path.view() != imagePath_.view()) isDirty_ = true;
    imagePath_ = path;
}
float ESBillboardComponent::width() const { return width_; }
void ESBillboardComponent::setWidth(float value) {
    width_ = value;
    isDirty_ = true;
}
float ESBillboardComponent::height() const { return height_; }
void ESBillboardComponent::setHeight(float value) {
    height_ = value;
    isDirty_ = true;
}
float ESBillboardComponent::rotation() const { return rotation_; }
void ESBillboardComponent::setRotation(float value) {
    rotation_ = value;
    isDirty_ = true;
}
bool ESBillboardComponent::usesPerPixelSelection() const { return usesPerPixelSelection_; }
void ESBillboardComponent::setUsesPerPixelSelection(bool value) {
    usesPerPixelSelection_ = value;
    isDirty_ = true;
}

void ESBillboardComponent::constructBillboard() {
    if (!billboard_) setBillboard(make<BillboardPrimitive>());
}

void ESBillboardComponent::updateProperties() {
    if (billboard_) {
        billboard_->setTextureFile(imagePath_);
        billboard_->setWidth(width_);
        billboard_->setHeight(height_);
        billboard_->setRotation(rotation_);
        billboard_->setUsesPerPixelSelection(usesPerPixelSelection_);
    }
    ESGraphicsComponent::updateProperties();
}

// ---- the system ----

void ESGraphicsSystem::updateCoordinatesForComponent(ESGraphicsComponent& component) {
    Vertex position{}, angle{}, scale{};
    if (Ref<ESTransformComponent> t = component.cachedTransform()) {
        position = t->nonPropagatablePosition();
        angle = t->nonPropagatableRotation();
        scale = t->nonPropagatableScale();
    }
    component.updateCoordinates(position, angle, scale);
}

bool ESGraphicsSystem::prepareComponent(ESGraphicsComponent& component) {
    if (!component.deviceSupported()) return false;
    if (component.isDirty()) {
        component.constructBillboard();
        component.updateProperties();
        component.setIsDirty(false);
    }
    updateCoordinatesForComponent(component);
    return true;
}

void ESGraphicsSystem::updateWithTimeElapsed(double seconds) {
    for (size_t i = 0; i < componentList_.size(); ++i) {
        auto* component = dynamic_cast<ESGraphicsComponent*>(componentList_[i]);
        if (!component) continue;
        const Ref<ESComponent> held(component);  // a hook may remove it from the list
        if (prepareComponent(*component)) component->updateWithTimeElapsed(seconds);
    }
}

// ---- destruction ----

ESSystem& ESDestructComponent::system() const { return ESDestructionSystem::instance(); }

void ESDestructComponent::onMessage(ESMessage& message) {
    if (!destructMessage_ || message.hashValue() != destructMessage_->hashValue()) return;
    if (Ref<ESEntity> entity = parent()) entity->destroy();
}
