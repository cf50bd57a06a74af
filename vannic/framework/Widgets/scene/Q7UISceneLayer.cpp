#include "vannic/framework/Widgets/scene/Q7UISceneLayer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Widgets/events/TouchEvent.h"
#include "vannic/framework/Widgets/layout/Layout.h"
#include "vannic/framework/Widgets/scene/CoreRenderLayers.h"
#include "vannic/framework/Widgets/scene/UIResources.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"
#include "vannic/framework/Widgets/widgets/TableView.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/Widgets/core/Localizer.h"
#include "vannic/framework/Widgets/wrappers/GLButton.h"

DEFINE_CLASS(Q7UISceneLayer)

namespace {

Drawing::Layer* makeLayer() { return Core::create<CoreRenderLayer>(); }
Drawing::ImageLayer* makeImageLayer() { return Core::create<CoreRenderImageLayer>(); }
Drawing::TextLayer* makeTextLayer() { return Core::create<CoreRenderTextLayer>(); }
Views::View* makeButton() { return GLButton::makeButtonView(); }
Views::View* makeLabel() { return Widgets::LabelView::create(); }
Views::View* makeImageView() { return Widgets::ImageView::create(); }
std::string localizeKey(const std::string& key) { return std::string(StringFormats::localizedString(String(key.c_str())).view()); }
Views::View* makeLayout() { return Views::Layout::create(); }
Views::View* makeScrollView() { return Core::create<Widgets::ScrollView>(Views::Margin{}, Views::Size{Views::kFitContent, Views::kFitContent}); }
Views::View* makeTableView() { return Widgets::TableView::create(); }

// m x translate(x, y, 0), without a full product: the traversal does it for every view.
void translateXY(Matrix4x4& m, float x, float y) {
    for (int i = 0; i < 4; ++i) m.data[12 + i] += m.data[i] * x + m.data[4 + i] * y;
}

bool isIdentity(const Matrix4x4& m) {
    static const Matrix4x4 identity = Drawing::identityMatrix();
    return std::memcmp(m.data, identity.data, sizeof m.data) == 0;
}

// Toward zero, held to the int range; 0 for what is not a number.
int towardZero(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

}  // namespace

Ref<Q7UISceneLayer> Q7UISceneLayer::layerWithName(const String& name, int64_t priority) {
    Ref<Q7UISceneLayer> layer = make<Q7UISceneLayer>();
    layer->initWithLayerName(name, priority);
    return layer;
}

Q7UISceneLayer* Q7UISceneLayer::initWithLayerName(const String& name, int64_t priority) {
    if (VannicCameraBase* camera = this->camera()) camera->setCameraType(1);
    setLayerName(name);
    setScenePriority(priority);
    setIsUILayer(true);
    Views::setScalingFactor(ConfigManager::instance().C_SCALING_FACTOR());
    installHooks();
    return this;
}

void Q7UISceneLayer::installHooks() {
    Views::viewFactories["GLView"] = &Views::View::create;
    Views::viewFactories["GLLayout"] = &makeLayout;
    Views::viewFactories["GLButton"] = &makeButton;
    Views::viewFactories["GLLabel"] = &makeLabel;
    Views::viewFactories["GLImageView"] = &makeImageView;
    Views::viewFactories["GLScrollView"] = &makeScrollView;
    Views::viewFactories["GLTableView"] = &makeTableView;
    Views::viewFactories["GLPanel"] = &Views::View::create;
    Core::Localizer = &localizeKey;
    Core::ArchiveLoader = &Q7UI::loadArchive;
    Drawing::FontLoader = &Q7UI::loadFont;
    Drawing::ImageLoader = &Q7UI::loadImage;
    Drawing::ImageFileLoader = &Q7UI::loadImageFile;
    Drawing::LayerFactory = &makeLayer;
    Drawing::TextLayerFactory = &makeTextLayer;
    Drawing::ImageLayerFactory = &makeImageLayer;
}

GLView* Q7UISceneLayer::glRootView() {
    if (glRootView_) return glRootView_.get();
    if (DriveScene* scene = DriveEngine::currentScene()) scene->addLayer(this);
    const Size screen = ScreenMetrics::orientedRect().size;
    const double s = Views::scalingFactor();
    glRootView_ = make<GLView>();
    glRootView_->initWithSize(Size{std::round(screen.width / s), std::round(screen.height / s)});
    glRootView_->layer()->size = {static_cast<int>(screen.width), static_cast<int>(screen.height)};
    return glRootView_.get();
}

void Q7UISceneLayer::setupNextFrame(double) {
    VannicCameraBase* camera = this->camera();
    if (!camera) return;
    const Size screen = ScreenMetrics::orientedRect().size;
    CRCameraProperties& properties = camera->cameraProperties();
    // Each step multiplies onto the matrix, as the GL matrix stack does.
    properties.projection.setIdentity();
    properties.projection.rotate(camera->targetAngleForCurrentOrientation(), 0, 0, 1);
    properties.projection.ortho(0, static_cast<float>(screen.width), static_cast<float>(screen.height), 0, -1, 1);
    properties.modelView.setIdentity();
    CoreRenderApi::setCameraProperties(static_cast<uint32_t>(camera->crCameraKey()), &properties);
}

void Q7UISceneLayer::draw(double frameStartTime) {
    Core::Timer::tickAll(frameStartTime);
    Views::View* root = glRootView()->handle();
    const Ref<Views::View> keep(root);
    // The root has no parent to clear its flag, so this holds every frame.
    const bool neededLayout = root->needsLayout();
    root->layoutSubviews();
    if (VannicCameraBase* camera = this->camera()) CoreRenderApi::addCameraToRenderList(static_cast<uint32_t>(camera->crCameraKey()));
    updateView(root, {});
    if (neededLayout) NotificationCenter::defaultCenter().post("Q7UI_initialLayoutFinished");
}

void Q7UISceneLayer::updateView(Views::View* view, Drawing::IntPoint screenOrigin) {
    Drawing::Layer* layer = view->layer();
    if (!layer->visible) return;
    std::vector<Matrix4x4>& matrices = Q7UI::modelMatrixStack();
    std::vector<Q7UI::DrawState>& states = Q7UI::drawStateStack();
    Matrix4x4 top = matrices.back();
    translateXY(top, static_cast<float>(layer->position.x), static_cast<float>(layer->position.y));
    matrices.push_back(top);
    Q7UI::DrawState state = states.back();
    if (layer->clipsToBounds) CoreRenderApi::addGLClearToRenderList(GL_STENCIL_BUFFER_BIT);
    state.alpha *= layer->alpha;
    state.level = Q7UI::combineLevels(state.level, layer->level);
    states.push_back(state);
    const Drawing::IntPoint origin{screenOrigin.x + layer->position.x, screenOrigin.y + layer->position.y};
    drawLayer(layer, origin, Rect{});
    for (const Ref<Views::View>& child : view->subviews()) updateView(child.get(), origin);
    if (layer->clipsToBounds) CoreRenderApi::addGLClearToRenderList(GL_STENCIL_BUFFER_BIT);
    matrices.pop_back();
    states.pop_back();
}

void Q7UISceneLayer::drawLayer(Drawing::Layer* layer, Drawing::IntPoint, const Rect&) {
    // Turning about the pivot by nothing leaves the matrix as it is.
    if (isIdentity(layer->transform)) {
        layer->render(nullptr);
        return;
    }
    const float w = static_cast<float>(layer->size.width), h = static_cast<float>(layer->size.height);
    const float px = w * 0.5f + (static_cast<float>(layer->anchor.x) / 100) * w;
    const float py = h * 0.5f + (static_cast<float>(layer->anchor.y) / 100) * h;
    Matrix4x4& top = Q7UI::modelMatrixStack().back();
    translateXY(top, px, py);
    top.multiply(layer->transform);
    translateXY(top, -px, -py);
    layer->render(nullptr);
}

bool Q7UISceneLayer::dispatchTouch(Events::TouchEvent::Phase phase, const Point& point) {
    if (!glRootView_) return false;
    Core::AutoreleaseScope scope;
    Views::View* root = glRootView_->handle();
    const Drawing::IntPoint at = root->layer()->position;
    // Toward zero, as the platform's points become the tree's whole units.
    Events::TouchEvent event(phase, Views::Point{towardZero(point.x - at.x), towardZero(point.y - at.y)});
    return root->dispatchEvent(event) != nullptr;
}

bool Q7UISceneLayer::touchBeginAtPoint(const Point& point) { return dispatchTouch(&Views::View::touchBegan, point); }
bool Q7UISceneLayer::touchMoveAtPoint(const Point& point) { return dispatchTouch(&Views::View::touchMoved, point); }
bool Q7UISceneLayer::touchEndAtPoint(const Point& point) { return dispatchTouch(&Views::View::touchEnded, point); }
