#pragma once
// Shared by the UI scene tests: the render core on the recording table with the effects
// loaded, a scene on a screen of a given size, a "q7ui" layer whose hooks are installed, and
// helpers that build views with a chosen kind of drawing layer.

#include <gtest/gtest.h>

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ConfigManager.h"
#include "tests/vannic/framework/Scene/EffectRequests.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Widgets/scene/CoreRenderLayers.h"
#include "vannic/framework/Widgets/scene/Q7UISceneLayer.h"
#include "vannic/framework/Widgets/scene/UIResources.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"

namespace widgets_scene_test {

inline Drawing::Layer* imageLayerMaker() { return Drawing::ImageLayerFactory(); }
inline Drawing::Layer* textLayerMaker() { return Drawing::TextLayerFactory(); }

class UISceneTest : public EffectRequestTest {
protected:
    void SetUp() override {
        EffectRequestTest::SetUp();
        loadCoreEffects();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        scene_ = std::make_unique<SceneInstalled>();
        // The game's screen is landscape from the start: the camera turns nothing.
        wasLandscape_ = ScreenMetrics::baseOrientationLandscape();
        ScreenMetrics::setBaseOrientationLandscape(true);
        layer_ = Q7UISceneLayer::layerWithName("q7ui", 20);
    }
    void TearDown() override {
        layer_ = nullptr;
        scene_.reset();
        ScreenMetrics::setBaseOrientationLandscape(wasLandscape_);
        TextureManager::reset();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        Views::setScalingFactor(1);
        EffectRequestTest::TearDown();
    }

    // A view of the layer kind, placed (by its margin, as the parent's layout places it)
    // and sized, added to the parent.
    static Views::View* addView(Views::View* parent, Drawing::LayerMaker maker, Drawing::IntPoint at, Drawing::IntSize size) {
        Core::AutoreleaseScope scope;
        Views::View* view = Core::create<Views::View>(Views::Margin{}, Views::Size{size.width, size.height}, maker);
        view->margin = {at.x, at.y, 0, 0};
        view->layer()->position = at;
        view->layer()->size = size;
        parent->addSubview(view);
        return view;
    }
    // An image of a fresh w x h texture registered under the name, covering it all.
    static Ref<Drawing::Image> textureImage(const std::string& name, int w, int h, float density) {
        const Ref<Q7i> pixels = Q7i::initWithWidth(w, h, 2, 32, true);
        TextureManager::createTextureForQ7i(*pixels, String(name));
        const Ref<TextureAtlasImage> whole = make<TextureAtlasImage>(String(name), makeRect(0, 0, 1, 1));
        Core::AutoreleaseScope scope;
        return Ref<Drawing::Image>(Core::create<Q7UIImage>(name, density, TextureManager::texKeyForTexFile(String(name)), whole.get()));
    }
    static Views::View* addImageView(Views::View* parent, Drawing::Image* image, Drawing::IntPoint at, Drawing::IntSize size) {
        Views::View* view = addView(parent, &imageLayerMaker, at, size);
        static_cast<Drawing::ImageLayer*>(view->layer())->image = image;
        return view;
    }
    static const Q7UI::CoreRenderDrawing& drawingOf(Views::View* view) {
        if (auto* image = dynamic_cast<CoreRenderImageLayer*>(view->layer())) return image->drawing();
        if (auto* text = dynamic_cast<CoreRenderTextLayer*>(view->layer())) return text->drawing();
        return dynamic_cast<CoreRenderLayer&>(*view->layer()).drawing();
    }
    static const CRDrawable* drawableOf(Views::View* view) {
        return CRDrawObjectManager::instance().lookup(drawingOf(view).drawObject());
    }
    static float floatSetting(Views::View* view, const char* name) {
        const CRDrawPropertyProxyEntry* entry = drawingOf(view).settings().entry(crPropertyKeyForName(name));
        return entry ? static_cast<const CRDrawPropertyProxyFloatEntry*>(entry)->value : -99;
    }
    static int intSetting(Views::View* view, CRPropertyKey key) {
        const CRDrawPropertyProxyEntry* entry = drawingOf(view).settings().entry(key);
        return entry ? static_cast<const CRDrawPropertyProxyIntEntry*>(entry)->value : -99;
    }
    static std::vector<float> floatsSetting(Views::View* view, CRPropertyKey key) {
        const CRDrawPropertyProxyEntry* entry = drawingOf(view).settings().entry(key);
        return entry ? static_cast<const CRDrawPropertyProxyFloatArrEntry*>(entry)->data : std::vector<float>{};
    }
    // One frame: camera, then the tree into a fresh render list.
    void frame(double t = 0) {
        CRRenderList::instance().clear();
        layer_->setupNextFrame(0);
        layer_->draw(t);
    }
    Views::View* root() { return layer_->glRootView()->handle(); }

    bool wasLandscape_ = false;
    std::unique_ptr<SceneInstalled> scene_;
    Ref<Q7UISceneLayer> layer_;
};

}  // namespace widgets_scene_test
