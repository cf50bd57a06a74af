#include "vannic/framework/Debug/GraphicsDebugManager.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Debug/DebugPages.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Shell/DebugTools.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

DEFINE_CLASS(GraphicsDebugManager)

namespace {
// A list of page and dialog names; anything longer is not one.
constexpr size_t kMaxListFileLength = 1 << 20;
}  // namespace

bool GraphicsDebugManager::graphicsDebugEnabled() const {
    return DebugTools::isEnabled() && ConfigManager::instance().C_ENABLE_GRAPHICS_DEBUG();
}

void GraphicsDebugManager::testShouldEnterDebugMode(const std::vector<RawTouch>& touches, const Point& lastTouch1,
                                                    const Point& lastTouch2) {
    if (inDebugView_ || touches.size() < 2) return;
    const RawInputHandler& input = RawInputHandler::instance();
    const Point first = input.coordForTouch(touches[0]);
    const Point second = input.coordForTouch(touches[1]);
    if (first.x - lastTouch1.x <= kSwipeDistance || second.x - lastTouch2.x <= kSwipeDistance) return;
    if (graphicsDebugEnabled()) enterDebugView();
    // A developer who swipes without the setting learns why nothing opens.
    else if (DebugTools::isEnabled()) LOG_DIAG("GraphicsDebug: the swipe opens nothing while the Graphics setting is off");
}

void GraphicsDebugManager::enterDebugView() {
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    ViewControllerBase* current = root ? root->currentViewController() : nullptr;
    if (DebugPages::openHub(current ? String(current->className()) : String())) inDebugView_ = true;
}

void GraphicsDebugManager::handleTouchDownAtPoint(const Point& point) {
    Ref<Object> delegate = billboardSelectionDelegate();
    auto* listener = dynamic_cast<BillboardDebugSelectionDelegate*>(delegate.get());
    DriveScene* scene = DriveEngine::currentScene();
    if (!listener || !scene) return;
    // Held for the search; a layer the scene lets go of meanwhile is skipped.
    std::vector<Ref<SceneLayer>> layers = scene->layers();
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Ref<SceneLayer>& a, const Ref<SceneLayer>& b) { return a->scenePriority() > b->scenePriority(); });
    for (const Ref<SceneLayer>& layer : layers) {
        const std::vector<Ref<SceneLayer>>& current = scene->layers();
        if (std::find(current.begin(), current.end(), layer) == current.end()) continue;
        if (Ref<BillboardPrimitive> found = checkSelectInLayer(*layer, point)) {
            LOG_DIAG("GraphicsDebug: selected %s in %s", found->className(), layer->layerName());
            listener->billboardSelected(found.get());
            return;
        }
    }
}

Ref<BillboardPrimitive> GraphicsDebugManager::checkSelectInLayer(SceneLayer& layer, const Point& point) {
    const double scale = ScreenMetrics::scale();
    const Line ray = layer.camera() ? layer.camera()->getRay(Point{point.x * scale, point.y * scale}) : Line{};
    // A copy: a hit test must not see the list change under it.
    const std::vector<Primitive*> primitives = layer.billboardsToDraw();
    Ref<BillboardPrimitive> top;
    for (auto it = primitives.rbegin(); it != primitives.rend(); ++it) {
        Ref<BillboardPrimitive> billboard(dynamic_cast<BillboardPrimitive*>(*it));
        if (!billboard || (top && billboard->sortIndex() <= top->sortIndex())) continue;
        if (billboard->intersectsWithRay(ray, nullptr) && billboard->color().a != 0) top = billboard;
    }
    return top;
}

Ref<Array> GraphicsDebugManager::dialogDebugList() {
    if (dialogDebugList_) return dialogDebugList_;
    const String path = Bundle::mainBundle()->pathForResource("DialogDebugList", "txt");
    Ref<Data> bytes = path.isEmpty() ? Ref<Data>() : Files::readFile(path.view(), kMaxListFileLength);
    if (!bytes) return Array::mutableWith({Value(String(kMissingListText))});
    dialogDebugList_ = namesFromText(bytes->view());
    return dialogDebugList_;
}

Ref<Array> GraphicsDebugManager::namesFromText(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Ref<Array> names = Array::mutableArray();
    for (;;) {
        const size_t end = text.find('\n');
        names->addObject(Value(String(text.substr(0, end))));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return names;
}
