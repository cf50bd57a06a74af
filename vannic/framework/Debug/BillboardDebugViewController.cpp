#include "vannic/framework/Debug/BillboardDebugViewController.h"

#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIEvent.h"
#include "vannic/framework/Debug/DebugPages.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Motion/MotionBillboardPrimitive.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"
#include "vannic/framework/Scene/MeshBillboards.h"

BEGIN_METHODS(BillboardDebugViewController)
METHOD("positionInfoPressed", &BillboardDebugViewController::positionInfoPressed)
METHOD("offsetInfoPressed", &BillboardDebugViewController::offsetInfoPressed)
METHOD("sizeInfoPressed", &BillboardDebugViewController::sizeInfoPressed)
METHOD("slider0Changed", &BillboardDebugViewController::slider0Changed)
METHOD("slider1Changed", &BillboardDebugViewController::slider1Changed)
METHOD("slider2Changed", &BillboardDebugViewController::slider2Changed)
METHOD("pauseUpdating", &BillboardDebugViewController::pauseUpdating)
METHOD("resumeUpdating", &BillboardDebugViewController::resumeUpdating)
METHOD("okButtonPressed", &BillboardDebugViewController::okButtonPressed)
METHOD("resetButtonPressed", &BillboardDebugViewController::resetButtonPressed)
METHOD("returnButtonPressed", &BillboardDebugViewController::returnButtonPressed)
METHOD("updateDisplay", &BillboardDebugViewController::updateDisplay)
END_METHODS

namespace {
String vertexText(const Vertex& v) { return format("(%4.2f, %4.2f, %4.2f)", v.x, v.y, v.z); }

float component(const Vertex& v, int index) { return index == 0 ? v.x : (index == 1 ? v.y : v.z); }

Vertex withComponent(Vertex v, int index, float value) {
    (index == 0 ? v.x : (index == 1 ? v.y : v.z)) = value;
    return v;
}

Vertex plus(const Vertex& a, const Vertex& b) { return Vertex{a.x + b.x, a.y + b.y, a.z + b.z}; }

// The page edits stored offsets; a board billboard adds its base to every offset it is given,
// so it is given the stored offset less that base.
void setStoredOffset(BillboardPrimitive& billboard, const Vertex& stored) {
    if (dynamic_cast<FarmBillboardPrimitive*>(&billboard))
        billboard.setOffset(vertexSubtract(stored, FarmBillboardPrimitive::kBoardOffsetBase));
    else
        billboard.setOffset(stored);
}

void setHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

void setHighlighted(UILabel* label, bool highlighted) {
    if (label) label->setHighlighted(highlighted);
}

void moveTo(UIView* view, double x, double y) {
    if (!view) return;
    Rect frame = view->frame();
    frame.origin = Point{x, y};
    view->setFrame(frame);
}

// ---- the placeholder's property groups ----

void copyBillboardPrimitiveProperties(BillboardPrimitive& from, BillboardPrimitive& to) {
    to.setSceneLayerName(from.sceneLayerName());
    to.setOwner(from.owner());
    to.setTexKey(from.texKey());
    to.setPosition(from.localPosition());
    to.setOffset(from.offset());
    to.setWidth(from.width());
    to.setHeight(from.height());
    to.setHidden(from.hidden());
    to.setScale(from.scale());
    to.setRotation(from.rotation());
    to.setBaseLines(from.baseLines());
    to.setModelIsCell(from.modelIsCell());
    to.setModelIsAvatar(from.modelIsAvatar());
    to.setLayer(BillboardDebugViewController::kPlaceholderDrawLayer);
    to.setColor(BillboardDebugViewController::kPlaceholderColor);
    to.setConstantSize(from.constantSize());
    to.setU0(from.u0());
    to.setU1(from.u1());
    to.setV0(from.v0());
    to.setV1(from.v1());
    to.setHorizontalFlip(from.horizontalFlip());
    if (!from.currentTexture().isEmpty()) to.setTextureFile(from.currentTexture());
    if (from.hasCachedBaseSize()) to.setCachedBaseWidth(from.cachedBaseSize().width, from.cachedBaseSize().height);
    to.setShouldFlipBillboardOffset(from.shouldFlipBillboardOffset());
    to.updatePosition();
}

void copyBillboard3DPrimitiveProperties(Billboard3DPrimitive& from, Billboard3DPrimitive& to) {
    to.setAngle(from.angle());
    // The settings without the mesh: the copy draws its own.
    const int32_t ownMesh = to.drawProperty().meshKey;
    to.drawProperty().copyFrom(from.drawProperty());
    to.drawProperty().setMeshKey(ownMesh);
    to.setTextureScaleX(from.textureScaleX());
    to.setTextureScaleY(from.textureScaleY());
    to.setTextureTranslateX(from.textureTranslateX());
    to.setTextureTranslateY(from.textureTranslateY());
    to.setFacingCamera(from.facingCamera());
    to.setFrame(from.frame());
    to.copyModelsFromBillboard(&from);
    // The cloned settings carry the source's colour.
    to.setColor(BillboardDebugViewController::kPlaceholderColor);
}

void copyBillboard2DPrimitiveProperties(Billboard2DPrimitive& from, Billboard2DPrimitive& to) {
    to.setVseam(from.vseam());
    to.setHseam(from.hseam());
    to.setIsCenterOffseted(from.isCenterOffseted());
}

void copyMotionBillboardPrimitiveProperties(MotionBillboardPrimitive& from, MotionBillboardPrimitive& to) {
    to.setSpeedScale(from.speedScale());
    to.setNumberOfPlays(from.numberOfPlays());
    to.setLooping(from.looping());
    to.loadMotionFile(from.motionFileName(), from.motionAtlasName(), from.motionAtlasImageBase(), String());
    to.setIsPaused(true);
}

// A copy of the most specific of the kinds the page knows.
Ref<BillboardPrimitive> placeholderFor(BillboardPrimitive& source) {
    if (auto* flat = dynamic_cast<Billboard2DPrimitive*>(&source)) {
        Ref<Billboard2DPrimitive> copy = make<Billboard2DPrimitive>();
        copyBillboardPrimitiveProperties(source, *copy);
        copyBillboard3DPrimitiveProperties(*flat, *copy);
        copyBillboard2DPrimitiveProperties(*flat, *copy);
        return copy;
    }
    if (auto* mesh = dynamic_cast<Billboard3DPrimitive*>(&source)) {
        Ref<Billboard3DPrimitive> copy = make<Billboard3DPrimitive>();
        copyBillboardPrimitiveProperties(source, *copy);
        copyBillboard3DPrimitiveProperties(*mesh, *copy);
        return copy;
    }
    if (auto* motion = dynamic_cast<MotionBillboardPrimitive*>(&source)) {
        Ref<MotionBillboardPrimitive> copy = make<MotionBillboardPrimitive>();
        copyBillboardPrimitiveProperties(source, *copy);
        copyMotionBillboardPrimitiveProperties(*motion, *copy);
        return copy;
    }
    Ref<BillboardPrimitive> copy = make<BillboardPrimitive>();
    copyBillboardPrimitiveProperties(source, *copy);
    return copy;
}

const char* const kSliderNames[3][3] = {
    {"position.x", "position.y", "position.z"}, {"offset.x", "offset.y", "offset.z"}, {"width", "height", ""}};
}  // namespace

BillboardDebugViewController::BillboardDebugViewController() : VannicViewController(kPageName, nullptr) {}

BillboardDebugViewController::~BillboardDebugViewController() {
    stopTimer();
    clearSelection();
}

void BillboardDebugViewController::didJumpIntoPage() {
    VannicViewController::didJumpIntoPage();
    setupLayout();
    GraphicsDebugManager& manager = GraphicsDebugManager::instance();
    manager.setDebugBillboardSelection(true);
    manager.setBillboardSelectionDelegate(this);
    setDisplayWithItemSelected(false);
}

void BillboardDebugViewController::didJumpOutOfPage() {
    VannicViewController::didJumpOutOfPage();
    GraphicsDebugManager::instance().setDebugBillboardSelection(false);
}

void BillboardDebugViewController::setupLayout() {
    UIView* page = view();
    if (!page) return;
    page->setFrame(Rect{{0, 0}, {ScreenMetrics::orientedWidth(), ScreenMetrics::orientedHeight()}});
    if (displayScrollView_) {
        displayScrollView_->setContentSize(Size{231, 63});
        displayScrollView_->setFrame(makeRect(0, 44, 231, 63));
    }
    moveTo(selectionLabel_.get(), 0, 44);
    const bool landscape = ScreenMetrics::orientationIsLandscape();
    if (controlScrollView_) controlScrollView_->setFrame(landscape ? makeRect(286, 44, 194, 154) : makeRect(0, 107, 194, 154));
    moveTo(okButton_.get(), landscape ? 286 : 0, landscape ? 206 : 268);
    moveTo(resetButton_.get(), landscape ? 408 : 122, landscape ? 206 : 268);
}

// ---- selection ----

Ref<BillboardPrimitive> BillboardDebugViewController::selectedBP() const {
    Ref<BillboardPrimitive> selected = selectedBP_.lock();
    return selected && selected->sceneLayerPtr() ? selected : Ref<BillboardPrimitive>();
}

Ref<BillboardPrimitive> BillboardDebugViewController::liveSelection() {
    Ref<BillboardPrimitive> selected = selectedBP();
    if (!selected && placeholderBP_) {
        LOG_DIAG("GraphicsDebug: the selected billboard is gone");
        clearSelection();
        setDisplayWithItemSelected(false);
    }
    return selected;
}

void BillboardDebugViewController::clearSelection() {
    if (placeholderBP_) {
        placeholderBP_->setSceneLayerName(String());
        placeholderBP_->ownerClear();
    }
    placeholderBP_ = nullptr;
    placeholderOwner_ = nullptr;
    selectedBP_ = nullptr;
}

void BillboardDebugViewController::billboardSelected(BillboardPrimitive* billboard) {
    // The copy lies over what it copies: touching it keeps the selection.
    if (!billboard || billboard == placeholderBP_.get()) return;
    clearSelection();
    selectedBP_ = WeakRef<BillboardPrimitive>(billboard);
    placeholderOwner_ = Ref<DriveStar>(billboard->owner());
    placeholderBP_ = placeholderFor(*billboard);
    const Vertex stored = billboard->originalOffset();
    const Vertex effective = billboard->offset();
    offsetToOffset_ = Vertex{stored.x - effective.x, stored.y - effective.y, stored.z - effective.z};
    setDisplayWithItemSelected(true);
    originalOffset_ = stored;
    originalLocalPosition_ = billboard->localPosition();
    originalSize_ = Size{billboard->width(), billboard->height()};
    LOG_DIAG("GraphicsDebug: editing a copy of %s at %s", billboard->className(), vertexText(originalLocalPosition_));
}

// ---- read-outs ----

void BillboardDebugViewController::setDisplayWithItemSelected(bool selected) {
    setHidden(displayScrollView_.get(), !selected);
    setHidden(selectionLabel_.get(), selected);
    hidePropertyChangePanel();
    for (UILabel* label : {positionInfo_.get(), offsetInfo_.get(), sizeInfo_.get()}) setHighlighted(label, selected);
    for (UIButton* button : {positionButton_.get(), offsetButton_.get(), sizeButton_.get()})
        if (button) button->setEnabled(selected);
    stopTimer();
    if (!selected) return;
    WeakRef<BillboardDebugViewController> weak(this);
    updateDisplayTimer_ = RunLoop::main().scheduleTimer(kRefreshSeconds, kRefreshSeconds, [weak] {
        if (Ref<BillboardDebugViewController> page = weak.lock()) page->updateDisplay();
    });
    updateControllPanel_ = true;
}

void BillboardDebugViewController::stopTimer() {
    if (updateDisplayTimer_) updateDisplayTimer_->invalidate();
    updateDisplayTimer_ = nullptr;
}

void BillboardDebugViewController::updateDisplay() {
    Ref<BillboardPrimitive> selected = liveSelection();
    if (!selected) return;
    if (positionInfo_) positionInfo_->setText(vertexText(selected->localPosition()));
    if (offsetInfo_) offsetInfo_->setText(vertexText(selected->originalOffset()));
    if (sizeInfo_) sizeInfo_->setText(format("(%4.2f, %4.2f)", selected->width(), selected->height()));
    if (!updateControllPanel_ || !controlScrollView_ || controlScrollView_->isHidden()) return;
    for (int i = 0; i < 3; ++i) {
        UISlider* bar = slider(i);
        if (!bar || bar->isHidden()) continue;
        float value = 0;
        switch (sliderModes_[i]) {
            case kPosition:
                value = component(placeholderBP_->localPosition(), i);
                setSlider(*bar, value, true);
                break;
            case kOffset:
                value = component(placeholderBP_->originalOffset(), i) + component(offsetToOffset_, i);
                setSlider(*bar, value, true);
                break;
            default:
                value = i == 0 ? placeholderBP_->width() : placeholderBP_->height();
                bar->setMinimumValue(0);
                if (value > 0.95 * bar->maximumValue() || value < 0.6 * bar->maximumValue()) bar->setMaximumValue(1.5 * value + 10);
                setSlider(*bar, value, false);
                break;
        }
        if (UILabel* shown = sliderValue(i)) shown->setText(format("%4.2f", value));
    }
}

// ---- the change panel ----

UISlider* BillboardDebugViewController::slider(int index) const {
    return index == 0 ? slider0_.get() : (index == 1 ? slider1_.get() : slider2_.get());
}

UILabel* BillboardDebugViewController::sliderLabel(int index) const {
    return index == 0 ? sliderLabel0_.get() : (index == 1 ? sliderLabel1_.get() : sliderLabel2_.get());
}

UILabel* BillboardDebugViewController::sliderValue(int index) const {
    return index == 0 ? sliderValue0_.get() : (index == 1 ? sliderValue1_.get() : sliderValue2_.get());
}

void BillboardDebugViewController::positionInfoPressed() { openRow(kPosition); }
void BillboardDebugViewController::offsetInfoPressed() { openRow(kOffset); }
void BillboardDebugViewController::sizeInfoPressed() { openRow(kSize); }

void BillboardDebugViewController::openRow(SliderMode mode) {
    okButtonPressed();
    setHidden(controlScrollView_.get(), false);
    setHidden(okButton_.get(), false);
    setHidden(resetButton_.get(), false);
    setHighlighted(positionInfo_.get(), mode == kPosition);
    setHighlighted(offsetInfo_.get(), mode == kOffset);
    for (int i = 0; i < 3; ++i) {
        const bool shown = !(mode == kSize && i == 2);
        setHidden(slider(i), !shown);
        setHidden(sliderLabel(i), !shown);
        setHidden(sliderValue(i), !shown);
        if (UILabel* name = sliderLabel(i)) name->setText(kSliderNames[mode][i]);
        if (shown) sliderModes_[i] = mode;
    }
    LOG_DIAG("GraphicsDebug: the %s sliders show", mode == kPosition ? "position" : (mode == kOffset ? "offset" : "size"));
    updateDisplay();
}

void BillboardDebugViewController::slider0Changed() { sliderChanged(0); }
void BillboardDebugViewController::slider1Changed() { sliderChanged(1); }
void BillboardDebugViewController::slider2Changed() { sliderChanged(2); }

void BillboardDebugViewController::sliderChanged(int index) {
    UISlider* bar = slider(index);
    if (!bar || !liveSelection()) return;
    const auto v = static_cast<float>(bar->value());
    const int32_t mode = sliderModes_[index];
    if (mode == kSize && index < 2) {
        if (index == 0) placeholderBP_->setWidth(v);
        else placeholderBP_->setHeight(v);
    } else if (mode == kOffset) {
        placeholderBP_->setOffset(withComponent(placeholderBP_->originalOffset(), index, v));
    } else {
        placeholderBP_->setPosition(withComponent(placeholderBP_->localPosition(), index, v));
    }
    if (UILabel* shown = sliderValue(index)) shown->setText(format("%4.2f", v));
}

void BillboardDebugViewController::pauseUpdating() { updateControllPanel_ = false; }

void BillboardDebugViewController::resumeUpdating() {
    commitChange();
    updateControllPanel_ = true;
}

void BillboardDebugViewController::commitChange() {
    Ref<BillboardPrimitive> selected = liveSelection();
    if (!selected) return;
    selected->setPosition(placeholderBP_->localPosition());
    setStoredOffset(*selected, plus(placeholderBP_->originalOffset(), offsetToOffset_));
    selected->setWidth(placeholderBP_->width());
    selected->setHeight(placeholderBP_->height());
    LOG_DIAG("GraphicsDebug: committed %s", vertexText(selected->localPosition()));
}

void BillboardDebugViewController::okButtonPressed() {
    hidePropertyChangePanel();
    setHighlighted(positionInfo_.get(), true);
    setHighlighted(offsetInfo_.get(), true);
}

void BillboardDebugViewController::resetButtonPressed() {
    if (!liveSelection()) return;
    switch (sliderModes_[0]) {
        case kSize:
            placeholderBP_->setWidth(static_cast<float>(originalSize_.width));
            placeholderBP_->setHeight(static_cast<float>(originalSize_.height));
            break;
        case kOffset: placeholderBP_->setOffset(originalOffset_); break;
        default: placeholderBP_->setPosition(originalLocalPosition_); break;
    }
    commitChange();
}

void BillboardDebugViewController::hidePropertyChangePanel() {
    setHidden(controlScrollView_.get(), true);
    setHidden(okButton_.get(), true);
    setHidden(resetButton_.get(), true);
}

void BillboardDebugViewController::setSlider(UISlider& slider, float value, bool resize) {
    if (resize) {
        const double a = std::fabs(value);
        const double maximum = slider.maximumValue();
        if (a > 0.95 * maximum) slider.setMaximumValue(1.5 * a + 10);
        else if (a < 0.1 * maximum) slider.setMaximumValue(1.2 * a + 2);
        slider.setMinimumValue(-slider.maximumValue());
    }
    slider.setValue(value);
}

void BillboardDebugViewController::handleTouchesBegan(const TouchSet& touches, UIEvent*) {
    if (controlScrollView_ && !controlScrollView_->isHidden()) return;
    std::vector<RawTouch> raw;
    for (const Ref<UITouch>& touch : touches)
        raw.push_back(RawTouch{touch->locationInView(nullptr), touch->previousLocationInView(nullptr), touch->tapCount()});
    RawInputHandler::instance().touchesBegan(raw, raw);
}

void BillboardDebugViewController::returnButtonPressed() {
    stopTimer();
    clearSelection();
    DebugPages::openHub(onClosePageName());
}
