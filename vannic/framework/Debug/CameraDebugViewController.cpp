#include "vannic/framework/Debug/CameraDebugViewController.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Debug/BillboardDebugViewController.h"
#include "vannic/framework/Debug/DebugPages.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"

BEGIN_METHODS(CameraDebugViewController)
METHOD("layerNamePressed", &CameraDebugViewController::layerNamePressed)
METHOD("positionInfoPressed", &CameraDebugViewController::positionInfoPressed)
METHOD("targetInfoPressed", &CameraDebugViewController::targetInfoPressed)
METHOD("zoomInfoPressed", &CameraDebugViewController::zoomInfoPressed)
METHOD("planeInfoPressed", &CameraDebugViewController::planeInfoPressed)
METHOD("slopeInfoPressed", &CameraDebugViewController::slopeInfoPressed)
METHOD("boundInfoPressed", &CameraDebugViewController::boundInfoPressed)
METHOD("isoAngleInfoPressed", &CameraDebugViewController::isoAngleInfoPressed)
METHOD("is3dInfoPressed", &CameraDebugViewController::is3dInfoPressed)
METHOD("boundsByZoomInfoPressed", &CameraDebugViewController::boundsByZoomInfoPressed)
METHOD("slider0Changed", &CameraDebugViewController::slider0Changed)
METHOD("slider1Changed", &CameraDebugViewController::slider1Changed)
METHOD("slider2Changed", &CameraDebugViewController::slider2Changed)
METHOD("slider3Changed", &CameraDebugViewController::slider3Changed)
METHOD("switchChanged", &CameraDebugViewController::switchChanged)
METHOD("okButtonPressed", &CameraDebugViewController::okButtonPressed)
METHOD("originalButtonPressed", &CameraDebugViewController::originalButtonPressed)
METHOD("camera2DButtonPressed", &CameraDebugViewController::camera2DButtonPressed)
METHOD("camera3DButtonPressed", &CameraDebugViewController::camera3DButtonPressed)
METHOD("cameraIsoButtonPressed", &CameraDebugViewController::cameraIsoButtonPressed)
METHOD("pauseUpdating", &CameraDebugViewController::pauseUpdating)
METHOD("resumeUpdating", &CameraDebugViewController::resumeUpdating)
METHOD("returnButtonPressed", &CameraDebugViewController::returnButtonPressed)
END_METHODS

using Cam = VannicCameraBase;

struct CameraDebugViewController::SliderBinding {
    enum Range { Symmetric, Between, Grow };
    const char* name;
    float (*read)(const Cam&);
    void (*write)(Cam&, float);
    Range range;
    // The minimum for Between and Grow, the maximum for Between.
    float (*low)(const Cam&) = nullptr;
    float (*high)(const Cam&) = nullptr;
};

struct CameraDebugViewController::SwitchBinding {
    bool (*read)(const Cam&);
    void (*write)(Cam&, bool);
};

struct CameraDebugViewController::Row {
    const char* name;
    Ref<UILabel> CameraDebugViewController::*label;
    Ref<UIButton> CameraDebugViewController::*button;
    const SliderBinding* sliders[kSliderCount];
    const SwitchBinding* toggle;
    // Bit n set: the row stays closed on a stand-by camera of type n.
    unsigned closedForTypes;
};

namespace {
using Binding = CameraDebugViewController::SliderBinding;
using Toggle = CameraDebugViewController::SwitchBinding;

template <class R>
auto& boundField(R& r, int field) {
    return field == 0 ? r.origin.x : field == 1 ? r.origin.y : field == 2 ? r.size.width : r.size.height;
}

// One axis of a point of the camera, read from one place and written to another: target
// edits go to the goal the camera eases toward each frame.
template <const Vertex& (Cam::*Read)() const, void (Cam::*Write)(const Vertex&), float Vertex::*Axis>
constexpr Binding axisBinding(const char* name) {
    return {name, [](const Cam& c) { return (c.*Read)().*Axis; },
            [](Cam& c, float v) {
                Vertex p = (c.*Read)();
                p.*Axis = v;
                (c.*Write)(p);
            },
            Binding::Symmetric};
}
template <float Vertex::*Axis>
constexpr Binding positionBinding(const char* name) {
    return axisBinding<&Cam::position, &Cam::setPosition, Axis>(name);
}
template <float Vertex::*Axis>
constexpr Binding targetBinding(const char* name) {
    return axisBinding<&Cam::target, &Cam::setAnimateToPosition, Axis>(name);
}

// Origin x, origin y, width, height; the sizes grow from zero.
template <int Field>
constexpr Binding boundBinding(const char* name, Binding::Range range) {
    return {name, [](const Cam& c) { return float(boundField(c.bounds(), Field)); },
            [](Cam& c, float v) {
                Rect r = c.bounds();
                boundField(r, Field) = v;
                c.setBounds(r);
            },
            range, [](const Cam&) { return 0.0f; }};
}

constexpr Binding kPositionX = positionBinding<&Vertex::x>("position.x"), kPositionY = positionBinding<&Vertex::y>("position.y"),
                  kPositionZ = positionBinding<&Vertex::z>("position.z");
constexpr Binding kTargetX = targetBinding<&Vertex::x>("target.x"), kTargetY = targetBinding<&Vertex::y>("target.y"), kTargetZ = targetBinding<&Vertex::z>("target.z");
constexpr Binding kZoom{"zoom", [](const Cam& c) { return c.zoom(); }, [](Cam& c, float v) { c.setAnimateToZoom(v); },
                        Binding::Between, [](const Cam& c) { return c.zoomMin(); }, [](const Cam& c) { return c.zoomMax(); }};
constexpr Binding kZoomMin{"zoomMin", [](const Cam& c) { return c.zoomMin(); }, [](Cam& c, float v) { c.setZoomMin(v); },
                           Binding::Between, [](const Cam&) { return 1.0f; }, [](const Cam& c) { return c.contentZoom(); }};
constexpr Binding kZoomMax{"zoomMax", [](const Cam& c) { return c.zoomMax(); }, [](Cam& c, float v) { c.setZoomMax(v); },
                           Binding::Grow, [](const Cam& c) { return c.contentZoom(); }};
constexpr Binding kNearPlane{"near plane", [](const Cam& c) { return c.getNearPlane(); }, [](Cam& c, float v) { c.setNearPlane(v); },
                             Binding::Between, [](const Cam&) { return 0.0f; }, [](const Cam& c) { return c.getFarPlane() - 1; }};
constexpr Binding kFarPlane{"far plane", [](const Cam& c) { return c.getFarPlane(); }, [](Cam& c, float v) { c.setFarPlane(v); },
                            Binding::Grow, [](const Cam& c) { return c.getNearPlane() + 1; }};
constexpr Binding kSlope{"camera slope", [](const Cam& c) { return c.cameraSlope(); }, [](Cam& c, float v) { c.setCameraSlope(v); },
                         Binding::Symmetric};
constexpr Binding kBoundX = boundBinding<0>("bound.origin.x", Binding::Symmetric), kBoundY = boundBinding<1>("bound.origin.y", Binding::Symmetric),
                  kBoundW = boundBinding<2>("bound.size.w", Binding::Grow), kBoundH = boundBinding<3>("bound.size.h", Binding::Grow);
constexpr Binding kIsoAngle{"isometric angle", [](const Cam& c) { return c.isometricAngle(); },
                            [](Cam& c, float v) { c.setIsometricAngle(v); }, Binding::Symmetric};
constexpr Toggle kIs3d{[](const Cam& c) { return c.is3d(); }, [](Cam& c, bool on) { c.setIs3d(on); }};
constexpr Toggle kBoundsByZoom{[](const Cam& c) { return c.isBoundsMofidifedByZoom(); },
                               [](Cam& c, bool on) { c.setIsBoundsMofidifedByZoom(on); }};

constexpr unsigned kOn3D = 1u << 0, kOn2D = 1u << 1, kOnIso = 1u << 2;

// What the read-outs show of a camera.
struct CameraReadout {
    Vertex position, target;
    float animateToZoom = 0, zoomMin = 0, zoomMax = 0, nearPlane = 0, farPlane = 0, slope = 0, isoAngle = 0;
    Rect bounds{};
    bool is3d = false, boundsByZoom = false;
    static CameraReadout of(const Cam& c) {
        return {c.position(), c.target(), c.animateToZoom(), c.zoomMin(), c.zoomMax(), c.getNearPlane(), c.getFarPlane(),
                c.cameraSlope(), c.isometricAngle(), c.bounds(), c.is3d(), c.isBoundsMofidifedByZoom()};
    }
};

String point3(const Vertex& v) { return format("(%4.1f, %4.1f, %4.1f)", v.x, v.y, v.z); }
const char* yesNo(bool b) { return b ? "YES" : "NO"; }
}  // namespace

std::span<const CameraDebugViewController::Row> CameraDebugViewController::rows() {
    using C = CameraDebugViewController;
    static const Row table[] = {
        {"position", &C::positionInfo_, &C::positionButton_, {&kPositionX, &kPositionY, &kPositionZ, nullptr}, nullptr, kOn2D | kOnIso},
        {"target", &C::targetInfo_, &C::targetButton_, {&kTargetX, &kTargetY, &kTargetZ, nullptr}, nullptr, 0},
        {"zoom", &C::zoomInfo_, &C::zoomButton_, {&kZoom, &kZoomMin, &kZoomMax, nullptr}, nullptr, 0},
        {"plane", &C::planeInfo_, &C::planeButton_, {&kNearPlane, &kFarPlane, nullptr, nullptr}, nullptr, 0},
        {"slope", &C::slopeInfo_, &C::slopeButton_, {&kSlope, nullptr, nullptr, nullptr}, nullptr, kOn3D | kOn2D},
        {"bound", &C::boundInfo_, &C::boundButton_, {&kBoundX, &kBoundY, &kBoundW, &kBoundH}, nullptr, 0},
        {"isometric angle", &C::isoAngleInfo_, &C::isoAngleButton_, {&kIsoAngle, nullptr, nullptr, nullptr}, nullptr, kOn3D | kOn2D},
        {"is3d", &C::is3dInfo_, &C::is3dButton_, {}, &kIs3d, kOn3D | kOn2D},
        {"bounds by zoom", &C::boundsByZoomInfo_, &C::boundsByZoomButton_, {}, &kBoundsByZoom, kOn3D},
    };
    return table;
}

namespace {
enum RowIndex { kPositionRow, kTargetRow, kZoomRow, kPlaneRow, kSlopeRow, kBoundRow, kIsoAngleRow, kIs3dRow, kBoundsByZoomRow };
}

CameraDebugViewController::CameraDebugViewController() : VannicViewController(kPageName, nullptr) {}

CameraDebugViewController::~CameraDebugViewController() {
    if (updateDisplayTimer_) updateDisplayTimer_->invalidate();
}

const char* CameraDebugViewController::typeName(int32_t cameraType) {
    switch (cameraType) {
    case 0: return "Camera3D";
    case 1: return "Camera2D";
    case 2: return "CameraIsometric";
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- entering and leaving

void CameraDebugViewController::setLayout() {
    const bool landscape = ScreenMetrics::orientationIsLandscape();
    view()->setFrame(makeRect(0, 0, ScreenMetrics::orientedWidth(), ScreenMetrics::orientedHeight()));
    if (displayScrollView_) {
        displayScrollView_->setContentSize(Size{285, 205});
        displayScrollView_->setFrame(landscape ? makeRect(0, 44, 285, 205) : makeRect(0, 44, 285, 177));
    }
    if (controlScrollView_) {
        controlScrollView_->setContentSize(Size{194, 240});
        controlScrollView_->setFrame(landscape ? makeRect(286, 44, 194, 240) : makeRect(0, 221, 194, 240));
    }
    if (okButton_) {
        Rect frame = okButton_->frame();
        frame.origin = landscape ? Point{108, 251} : Point{200, 400};
        okButton_->setFrame(frame);
    }
}

SceneLayer* CameraDebugViewController::existingLayer(const String& name) const {
    DriveScene* scene = DriveEngine::currentScene();
    // Asking the scene for a name it lacks would make a layer of that name.
    return scene && !name.isEmpty() && scene->layerExistsFromName(name) ? scene->layerFromName(name) : nullptr;
}

void CameraDebugViewController::didJumpIntoPage() {
    setLayout();
    if (layerPicker_) {
        layerPicker_->setDataSource(this);
        layerPicker_->setDelegate(this);
    }
    layerKeys_.clear();
    layersHidden_.clear();
    currentLayerName_ = String();
    if (DriveScene* scene = DriveEngine::currentScene()) {
        for (const Ref<SceneLayer>& layer : scene->layers()) {
            // A layer replaced under its name is no longer the scene's.
            if (existingLayer(layer->layerName()) != layer.get()) continue;
            layerKeys_.push_back(layer->layerName());
            layersHidden_.push_back(layer->hidden());
            if (currentLayerName_.isEmpty() && !layer->hidden()) currentLayerName_ = layer->layerName();
        }
    }
    SceneLayer* layer = existingLayer(currentLayerName_);
    currentLayer_ = layer;
    originalCamera_ = layer ? layer->camera() : nullptr;
    currentCamera_ = originalCamera_.get();
    if (layerPicker_) layerPicker_->reloadAllComponents();

    setPropertyEditable(false);
    updateDisplay();
    hidePropertyChangePanel();
    for (int i = 0; i < kSliderCount; ++i)
        if (UISlider* s = slider(i)) s->setUserInteractionEnabled(true);
    if (boolSwitch_) boolSwitch_->setUserInteractionEnabled(true);
    if (okButton_) okButton_->setUserInteractionEnabled(true);
    resumeUpdating();
}

void CameraDebugViewController::didJumpOutOfPage() {
    pauseUpdating();
    layersHidden_.clear();
}

void CameraDebugViewController::pauseUpdating() {
    if (updateDisplayTimer_) updateDisplayTimer_->invalidate();
    updateDisplayTimer_ = nullptr;
}

void CameraDebugViewController::resumeUpdating() {
    pauseUpdating();
    updateDisplayTimer_ = RunLoop::main().scheduleTimer(kRefreshSeconds, kRefreshSeconds, [this] { updateDisplay(); }, this);
}

// ---------------------------------------------------------------- read-outs

void CameraDebugViewController::updateDisplay() {
    const Cam* camera = currentCamera();
    if (layerName_) layerName_->setText(currentLayerName_);
    if (typeInfo_)
        if (const char* type = typeName(camera ? camera->cameraType() : 0)) typeInfo_->setText(type);
    // Without a camera every read-out is zero.
    const CameraReadout r = camera ? CameraReadout::of(*camera) : CameraReadout{};
    if (positionInfo_) positionInfo_->setText(point3(r.position));
    if (targetInfo_) targetInfo_->setText(point3(r.target));
    if (zoomInfo_) zoomInfo_->setText(format("(%4.1f, %4.1f, %4.1f)", r.animateToZoom, r.zoomMin, r.zoomMax));
    if (planeInfo_) planeInfo_->setText(format("(%4.1f, %4.1f)", r.nearPlane, r.farPlane));
    if (slopeInfo_) slopeInfo_->setText(format("%4.1f", r.slope));
    if (boundInfo_)
        boundInfo_->setText(format("(%4.1f, %4.1f, %4.1f, %4.1f)", r.bounds.origin.x, r.bounds.origin.y, r.bounds.size.width, r.bounds.size.height));
    if (isoAngleInfo_) isoAngleInfo_->setText(format("%4.1f", r.isoAngle));
    if (is3dInfo_) is3dInfo_->setText(yesNo(r.is3d));
    if (boundsByZoomInfo_) boundsByZoomInfo_->setText(yesNo(r.boundsByZoom));
    for (int i = 0; i < kSliderCount; ++i) refreshSlider(i);
    refreshSwitch();
}

void CameraDebugViewController::refreshSlider(int index) {
    UISlider* s = slider(index);
    const SliderBinding* binding = sliderBindings_[index];
    Cam* camera = currentCamera();
    if (!s || s->isHidden() || !binding || !camera) return;
    const float v = binding->read(*camera);
    switch (binding->range) {
    case SliderBinding::Symmetric: BillboardDebugViewController::setSlider(*s, v, true); break;
    case SliderBinding::Between:
        s->setMinimumValue(binding->low(*camera));
        s->setMaximumValue(binding->high(*camera));
        s->setValue(v);
        break;
    case SliderBinding::Grow: {
        s->setMinimumValue(binding->low(*camera));
        const double max = s->maximumValue();
        if (v > 0.95 * max || v < 0.1 * max) s->setMaximumValue(1.5 * v + 10);
        s->setValue(v);
        break;
    }
    }
    if (UILabel* label = sliderValue(index)) label->setText(format("%4.2f", v));
}

void CameraDebugViewController::refreshSwitch() {
    Cam* camera = currentCamera();
    if (boolSwitch_ && !boolSwitch_->isHidden() && switchBinding_ && camera) boolSwitch_->setOn(switchBinding_->read(*camera));
}

// ---------------------------------------------------------------- rows and panels

void CameraDebugViewController::setPropertyEditable(bool editable) {
    if (typeInfo_) typeInfo_->setHighlighted(false);
    if (layerName_) layerName_->setHighlighted(!editable);
    if (layerButton_) layerButton_->setUserInteractionEnabled(!editable);
    const Cam* camera = currentCamera();
    const unsigned type = 1u << (camera ? camera->cameraType() : 0);
    for (const Row& row : rows()) {
        const bool open = editable && !(row.closedForTypes & type);
        if (const Ref<UILabel>& label = this->*row.label) label->setHighlighted(open);
        if (const Ref<UIButton>& button = this->*row.button) button->setUserInteractionEnabled(open);
    }
}

void CameraDebugViewController::disableExceptLabel(UILabel* label) {
    if (typeInfo_) typeInfo_->setHighlighted(false);
    if (layerName_) layerName_->setHighlighted(false);
    for (const Row& row : rows())
        if (const Ref<UILabel>& each = this->*row.label) each->setHighlighted(false);
    if (label) label->setHighlighted(true);
}

void CameraDebugViewController::hidePropertyChangePanel() {
    if (layerPicker_) layerPicker_->setHidden(true);
    for (int i = 0; i < kSliderCount; ++i) {
        for (UIView* v : {static_cast<UIView*>(slider(i)), static_cast<UIView*>(sliderLabel(i)), static_cast<UIView*>(sliderValue(i))})
            if (v) v->setHidden(true);
    }
    if (boolSwitch_) boolSwitch_->setHidden(true);
    if (okButton_) okButton_->setHidden(true);
}

void CameraDebugViewController::openRow(const Row& row) {
    okButtonPressed();
    disableExceptLabel((this->*row.label).get());
    for (int i = 0; i < kSliderCount; ++i) {
        sliderBindings_[i] = row.sliders[i];
        if (!row.sliders[i]) continue;
        for (UIView* v : {static_cast<UIView*>(slider(i)), static_cast<UIView*>(sliderLabel(i)), static_cast<UIView*>(sliderValue(i))})
            if (v) v->setHidden(false);
        if (UILabel* name = sliderLabel(i)) name->setText(row.sliders[i]->name);
    }
    switchBinding_ = row.toggle;
    if (boolSwitch_ && row.toggle) boolSwitch_->setHidden(false);
    if (okButton_) okButton_->setHidden(false);
    LOG_DIAG("Camera debug: the %s row is open", row.name);
    // The panel shows the camera's values at once rather than at the next refresh.
    for (int i = 0; i < kSliderCount; ++i) refreshSlider(i);
    refreshSwitch();
}

void CameraDebugViewController::positionInfoPressed() { openRow(rows()[kPositionRow]); }
void CameraDebugViewController::targetInfoPressed() { openRow(rows()[kTargetRow]); }
void CameraDebugViewController::zoomInfoPressed() { openRow(rows()[kZoomRow]); }
void CameraDebugViewController::planeInfoPressed() { openRow(rows()[kPlaneRow]); }
void CameraDebugViewController::slopeInfoPressed() { openRow(rows()[kSlopeRow]); }
void CameraDebugViewController::boundInfoPressed() { openRow(rows()[kBoundRow]); }
void CameraDebugViewController::isoAngleInfoPressed() { openRow(rows()[kIsoAngleRow]); }
void CameraDebugViewController::is3dInfoPressed() { openRow(rows()[kIs3dRow]); }
void CameraDebugViewController::boundsByZoomInfoPressed() { openRow(rows()[kBoundsByZoomRow]); }

void CameraDebugViewController::sliderChanged(int index) {
    UISlider* s = slider(index);
    const SliderBinding* binding = sliderBindings_[index];
    if (!s || !binding) return;
    const float v = float(s->value());
    if (Cam* camera = currentCamera()) binding->write(*camera, v);
    LOG_DIAG("Camera debug: %s set to %4.2f", binding->name, v);
    if (UILabel* label = sliderValue(index)) label->setText(format(index == 0 ? "%4.1f" : "%4.2f", v));
}

void CameraDebugViewController::slider0Changed() { sliderChanged(0); }
void CameraDebugViewController::slider1Changed() { sliderChanged(1); }
void CameraDebugViewController::slider2Changed() { sliderChanged(2); }
void CameraDebugViewController::slider3Changed() { sliderChanged(3); }

void CameraDebugViewController::switchChanged() {
    Cam* camera = currentCamera();
    if (boolSwitch_ && switchBinding_ && camera) switchBinding_->write(*camera, boolSwitch_->isOn());
}

void CameraDebugViewController::okButtonPressed() {
    hidePropertyChangePanel();
    setPropertyEditable(currentCamera() != originalCamera_.get());
}

// ---------------------------------------------------------------- layers

void CameraDebugViewController::layerNamePressed() {
    if (!layerPicker_) return;
    const auto current = std::find(layerKeys_.begin(), layerKeys_.end(), currentLayerName_);
    if (current != layerKeys_.end()) layerPicker_->selectRow(long(current - layerKeys_.begin()), 0, false);
    layerPicker_->setHidden(false);
    layerPicker_->setUserInteractionEnabled(true);
    if (okButton_) okButton_->setHidden(false);
}

long CameraDebugViewController::pickerViewNumberOfRowsInComponent(UIPickerView&, long) { return long(layerKeys_.size()); }

String CameraDebugViewController::pickerViewTitleForRow(UIPickerView&, long row, long) {
    return row >= 0 && size_t(row) < layerKeys_.size() ? layerKeys_[size_t(row)] : String();
}

void CameraDebugViewController::pickerViewDidSelectRow(UIPickerView&, long row, long) {
    // The hidden flags are those recorded on entry; a row past them is not a layer of it.
    if (row < 0 || size_t(row) >= layersHidden_.size() || size_t(row) >= layerKeys_.size()) return;
    for (size_t i = 0; i < layersHidden_.size(); ++i)
        if (SceneLayer* layer = existingLayer(layerKeys_[i])) layer->setHidden(layersHidden_[i]);
    currentLayerName_ = layerKeys_[size_t(row)];
    SceneLayer* layer = existingLayer(currentLayerName_);
    currentLayer_ = layer;
    if (layer) layer->setHidden(false);
    originalCamera_ = layer ? layer->camera() : nullptr;
    currentCamera_ = originalCamera_.get();
}

// ---------------------------------------------------------------- cameras

void CameraDebugViewController::originalButtonPressed() {
    setPropertyEditable(false);
    currentCamera_ = originalCamera_.get();
    if (SceneLayer* layer = currentLayer()) layer->setCamera(originalCamera_.get());
    hidePropertyChangePanel();
    LOG_DIAG("Camera debug: the layer's own camera");
}

void CameraDebugViewController::useStandbyCamera(Ref<Camera>& slot, int32_t cameraType) {
    if (!slot) {
        slot = make<Camera>();
        slot->setCameraType(cameraType);
        if (const Cam* from = originalCamera_.get()) {
            slot->setPosition(from->position());
            slot->setTarget(from->target());
            slot->setAnimateToPosition(slot->target());
            slot->setZoom(from->zoom());
            slot->setZoomMin(from->zoomMin());
            slot->setZoomMax(from->zoomMax());
            slot->setAnimateToZoom(slot->zoom());
            slot->setIs3d(from->is3d());
            slot->setIsometricAngle(from->isometricAngle());
            slot->setCameraSlope(from->cameraSlope());
            slot->setIsBoundsMofidifedByZoom(from->isBoundsMofidifedByZoom());
            slot->setFarPlane(from->getFarPlane());
            slot->setNearPlane(from->getNearPlane());
            slot->setBounds(from->bounds());
            slot->setOrientation(from->orientation());
        }
    }
    currentCamera_ = slot.get();
    if (SceneLayer* layer = currentLayer()) layer->setCamera(slot.get());
    setPropertyEditable(true);
    hidePropertyChangePanel();
    LOG_DIAG("Camera debug: the stand-by %s camera", typeName(cameraType));
}

void CameraDebugViewController::camera2DButtonPressed() { useStandbyCamera(own2DCamera_, 1); }
void CameraDebugViewController::camera3DButtonPressed() { useStandbyCamera(own3DCamera_, 0); }
void CameraDebugViewController::cameraIsoButtonPressed() { useStandbyCamera(ownIsoCamera_, 2); }

void CameraDebugViewController::returnButtonPressed() {
    if (SceneLayer* layer = currentLayer()) layer->setCamera(originalCamera_.get());
    DebugPages::openHub(onClosePageName());
}

UISlider* CameraDebugViewController::slider(int index) const {
    const Ref<UISlider>* all[] = {&slider0_, &slider1_, &slider2_, &slider3_};
    return all[index]->get();
}

UILabel* CameraDebugViewController::sliderLabel(int index) const {
    const Ref<UILabel>* all[] = {&sliderLabel0_, &sliderLabel1_, &sliderLabel2_, &sliderLabel3_};
    return all[index]->get();
}

UILabel* CameraDebugViewController::sliderValue(int index) const {
    const Ref<UILabel>* all[] = {&sliderValue0_, &sliderValue1_, &sliderValue2_, &sliderValue3_};
    return all[index]->get();
}
