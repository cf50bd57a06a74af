#include "vannic/framework/Animation/AnimUtilsBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"
#include "vannic/framework/Widgets/wrappers/GLAnimator.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"

namespace {

Ref<Array> arrayMember(const Dictionary* d, const char* key) { return d ? d->objectForKey(key).as<Array>() : Ref<Array>(); }
Ref<Dictionary> dictionaryMember(const Dictionary* d, const Value& key) {
    return d ? d->objectForKey(key).as<Dictionary>() : Ref<Dictionary>();
}
float numberMember(const Dictionary* d, const char* key) { return d ? d->objectForKey(key).floatValue() : 0.0f; }
// Element i as a float; 0 past the end or for a missing array.
float element(const Array* a, size_t i) { return a && i < a->count() ? (*a)[i].floatValue() : 0.0f; }
size_t countOf(const Array* a) { return a ? a->count() : 0; }

bool isSixteenNumbers(const Value& v) {
    const Ref<Array> a = v.as<Array>();
    if (!a || a->count() != 16) return false;
    return std::all_of(a->begin(), a->end(), [](const Value& x) { return x.isNumber(); });
}

Ref<Array> scaledMatrices(const Array* matrices, float scale) {
    Ref<Array> out = Array::mutableArray(matrices->count());
    for (const Value& m : *matrices) {
        if (!isSixteenNumbers(m)) {
            LOG_DIAG("AnimJsonData: a matrix key frame that is not 16 numbers is left out");
            continue;
        }
        const Ref<Array> in = m.as<Array>();
        Ref<Array> row = Array::mutableArray(16);
        for (size_t i = 0; i < 16; ++i) row->addObject(i >= 12 && i <= 14 ? Value((*in)[i].floatValue() * scale) : (*in)[i]);
        out->addObject(Value(row));
    }
    return out->isEmpty() ? Ref<Array>() : out;
}

Ref<Array> scaledDeltas(const Array* deltas, float scale) {
    Ref<Array> out = Array::mutableArray(deltas->count());
    for (const Value& d : *deltas) {
        const Ref<Dictionary> in = d.as<Dictionary>();
        Ref<Dictionary> copy = in ? in->mutableCopy() : Dictionary::mutableDictionary();
        for (const char* key : {"tx", "ty", "tz"}) copy->setObject(Value(numberMember(copy.get(), key) * scale), Value(key));
        out->addObject(Value(copy));
    }
    return out;
}

Value boxed(const AffineTransform& t) { return Value(make<GeometryValue>(t)); }

// Values and key times cut to the shorter list; no key times leaves the values whole.
void cutToKeyTimes(std::vector<Value>& values, std::vector<double>& times) {
    if (times.empty()) return;
    const size_t n = std::min(values.size(), times.size());
    values.resize(n);
    times.resize(n);
}

Ref<Dictionary>& fileCache() {
    static auto* cache = new Ref<Dictionary>(Dictionary::mutableDictionary());
    return *cache;
}

// An object's name may carry "<scene>::"; with a scene given, another scene's objects are
// left out.
bool belongsToScene(const String& name, const String& sceneName) {
    if (sceneName.isEmpty()) return true;
    const std::string_view n = name.view();
    const size_t cut = n.find("::");
    return cut == std::string_view::npos || n.substr(0, cut) == sceneName.view();
}

double repeatFor(float repeat) { return repeat < 0 ? INFINITY : repeat; }

uint32_t widgetRepeatFor(float repeat) {
    if (!(repeat >= 0)) return 2147483647u;
    return repeat >= 4294967295.0f ? UINT32_MAX : static_cast<uint32_t>(repeat);
}

Ref<GLAnimator> animatorForObject(const Dictionary* object, float scale) {
    Ref<GLAnimator> animator = GLAnimator::animator();
    const Ref<Array> anchor = arrayMember(object, "anchor");
    const Point anchorPercent{element(anchor.get(), 0) * 100.0, element(anchor.get(), 1) * 100.0};
    const Ref<Array> entries = arrayMember(object, "animations");
    for (size_t e = 0; e < countOf(entries.get()); ++e) {
        const Ref<AnimJsonData> data = AnimJsonData::parseAnimJsonData((*entries)[e].ptr<Dictionary>(), scale);
        const Ref<Array>& deltas = data->deltaArray();
        Ref<Array> frames = Array::mutableArray(countOf(deltas.get()));
        for (size_t j = 0; j < countOf(deltas.get()); ++j) {
            Ref<Dictionary> frame = (*deltas)[j].as<Dictionary>()->mutableCopy();
            frame->setObject(Value(element(data->opacityArray().get(), j)), Value("alpha"));
            frame->setObject(Value(element(data->timesArray().get(), j) * data->duration()), Value("frameTime"));
            frames->addObject(Value(frame));
        }
        animator->repeatCount(widgetRepeatFor(data->repeatCount()))
            .delaySeconds(data->delay())
            .transformKeyframes(frames.get(), anchorPercent);
    }
    return animator;
}

float widgetScale(const Dictionary* params) {
    return params && params->containsKey("animationScale") ? params->floatForKey("animationScale") : Views::scalingFactor();
}

}  // namespace

DEFINE_CLASS(AnimJsonData)

// ---- AnimJsonData ----

Ref<AnimJsonData> AnimJsonData::parseAnimJsonData(const Dictionary* entry, float animationScale) {
    Ref<AnimJsonData> data = make<AnimJsonData>();
    data->setDuration(numberMember(entry, "duration"));
    data->setDelay(numberMember(entry, "delay"));
    data->setRepeatCount(numberMember(entry, "repeat"));
    data->setOpacityArray(arrayMember(entry, "opacity"));
    data->setTimesArray(arrayMember(entry, "times"));
    const Ref<Array> matrices = arrayMember(entry, "matrix");
    if (matrices && !matrices->isEmpty()) data->setMatrixArray(scaledMatrices(matrices.get(), animationScale));
    const Ref<Array> deltas = arrayMember(entry, "delta");
    if (deltas && !deltas->isEmpty()) data->setDeltaArray(scaledDeltas(deltas.get(), animationScale));
    return data;
}

// ---- key-frame animations ----

Ref<CAKeyframeAnimation> AnimUtilsBase::keyFrameAnimWithKeyPath(const String& keyPath, double duration, bool removedOnCompletion,
                                                                double delay, std::vector<Value> values,
                                                                std::vector<Ref<CAMediaTimingFunction>> timings) {
    Ref<CAKeyframeAnimation> a = CAKeyframeAnimation::animationWithKeyPath(keyPath);
    a->setDuration(duration);
    a->setRemovedOnCompletion(removedOnCompletion);
    a->setBeginTime(CACurrentMediaTime() + delay);
    a->setValues(std::move(values));
    a->setTimingFunctions(std::move(timings));
    return a;
}

Ref<CAKeyframeAnimation> AnimUtilsBase::keyFrameAnimWithKeyPath(const String& keyPath, double duration, bool removedOnCompletion,
                                                                double delay, std::vector<Value> values,
                                                                std::vector<Ref<CAMediaTimingFunction>> timings,
                                                                double repeatCount, std::vector<double> keyTimes,
                                                                CAAnimation::FillMode fillMode) {
    Ref<CAKeyframeAnimation> a =
        keyFrameAnimWithKeyPath(keyPath, duration, removedOnCompletion, delay, std::move(values), std::move(timings));
    a->setRepeatCount(repeatCount);
    a->setKeyTimes(std::move(keyTimes));
    a->setFillMode(fillMode);
    return a;
}

// ---- files ----

Ref<Dictionary> AnimUtilsBase::cachedKeyFrameAnimationsFromJson() { return fileCache(); }

Ref<Dictionary> AnimUtilsBase::keyFrameAnimationsFromJson(const String& fileName) {
    const Ref<Dictionary>& cache = fileCache();
    if (Ref<Dictionary> hit = cache->objectForKey(fileName).as<Dictionary>()) return hit;
    if (fileName.isEmpty()) return {};
    const std::string_view name = fileName.view();
    const size_t dot = name.rfind('.');
    const std::string_view base = dot == std::string_view::npos ? name : name.substr(0, dot);
    const std::string_view type = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    const Ref<Bundle> bundle = Bundle::mainBundle();
    const String path = bundle ? bundle->pathForResource(base, type) : String();
    if (path.isNil()) return {};
    Ref<Dictionary> file = JsonParser::parseFromFile(path, false).as<Dictionary>();
    if (!file) {
        LOG_DIAG("AnimUtils: %@ is not a key-frame file", fileName);
        return {};
    }
    cache->setObject(Value(file), Value(fileName));
    return file;
}

bool AnimUtilsBase::hasAnimationObjectInJson(const String& fileName, const String& key) {
    const Ref<Dictionary> file = keyFrameAnimationsFromJson(fileName);
    return file && file->containsKey(key);
}

namespace {
float objectDuration(const Dictionary* object) {
    const Ref<Array> entries = arrayMember(object, "animations");
    if (!entries || entries->isEmpty()) return 0;
    const Ref<Dictionary> last = entries->lastObject().as<Dictionary>();
    return numberMember(last.get(), "duration") + numberMember(last.get(), "delay");
}
}  // namespace

float AnimUtilsBase::animationTotalDurationFromJson(const String& fileName, const String& key) {
    const Ref<Dictionary> file = keyFrameAnimationsFromJson(fileName);
    if (!file) return -1;
    return objectDuration(dictionaryMember(file.get(), key).get());
}

float AnimUtilsBase::animationTotalDurationFromJson(const String& fileName) {
    const Ref<Dictionary> file = keyFrameAnimationsFromJson(fileName);
    if (!file) return -1;
    float longest = 0;
    for (const auto& entry : *file) longest = std::max(longest, objectDuration(entry.value.ptr<Dictionary>()));
    return longest;
}

// ---- one platform view per object ----

double AnimUtilsBase::animationScaleFromParams(const Dictionary* params) {
    const double scale = params ? params->doubleForKey("scale") : 0.0;
    return scale != 0 ? scale : ConfigManager::instance().C_SCALING_FACTOR();
}

void AnimUtilsBase::setupView(UIView* view, const Dictionary* animationObject, const Dictionary* params) {
    if (!view) return;
    Size stage = view->superview() ? view->superview()->frame().size : Size{};
    if (params && params->containsKey("animationFrame")) stage = rectFromValue(params->objectForKey("animationFrame")).size;
    CALayer* layer = view->layer();
    layer->removeAllAnimations();
    if (params && params->boolForKey("jsonImageOverride")) {
        const String image = animationObject ? animationObject->stringForKey("image") : String();
        if (auto* imageView = dynamic_cast<UIImageView*>(view); imageView && !image.isEmpty())
            imageView->setImage(UIImage::imageNamed(image));
    }
    const Ref<Array> anchor = arrayMember(animationObject, "anchor");
    layer->setAnchorPoint({element(anchor.get(), 0), element(anchor.get(), 1)});
    const Ref<Array> frame = arrayMember(animationObject, "frame");
    const double s = animationScaleFromParams(params);
    const double x = element(frame.get(), 0), y = element(frame.get(), 1), w = element(frame.get(), 2), h = element(frame.get(), 3);
    layer->setPosition({x * s + (stage.width - w * s) * 0.5, y * s + (stage.height - h * s) * 0.5});
}

void AnimUtilsBase::animateKeyFramesFromJson(const String& fileName, const String& key, UIView* view, const Dictionary* params) {
    const Ref<Dictionary> file = keyFrameAnimationsFromJson(fileName);
    const Ref<Dictionary> object = dictionaryMember(file.get(), key);
    if (!object || !view) return;
    const double scale = animationScaleFromParams(params);
    setupView(view, object.get(), params);
    createCAAnimationsWithAnimationData(arrayMember(object.get(), "animations").get(), view, static_cast<float>(scale));
}

void AnimUtilsBase::applyLastKeyFrameFromJson(const String& fileName, const String& key, UIView* view, const Dictionary* params) {
    const Ref<Dictionary> file = keyFrameAnimationsFromJson(fileName);
    const Ref<Dictionary> object = dictionaryMember(file.get(), key);
    if (!object || !view) return;
    const double scale = animationScaleFromParams(params);
    setupView(view, object.get(), params);
    createFinalAnimationFrameFromAnimationData(arrayMember(object.get(), "animations").get(), view, static_cast<float>(scale));
}

void AnimUtilsBase::createCAAnimationsWithAnimationData(const Array* animations, UIView* view, float animationScale) {
    if (!animations || animations->isEmpty() || !view) return;
    CALayer* layer = view->layer();
    for (size_t i = 0; i < animations->count(); ++i) {
        const Ref<AnimJsonData> data = AnimJsonData::parseAnimJsonData((*animations)[i].ptr<Dictionary>(), animationScale);
        const double repeat = repeatFor(data->repeatCount());
        std::vector<double> times;
        for (size_t t = 0; t < countOf(data->timesArray().get()); ++t) times.push_back(element(data->timesArray().get(), t));
        if (const Ref<Array>& matrices = data->matrixArray()) {
            std::vector<Value> values;
            for (const Value& m : *matrices) values.push_back(boxed(caTransform3DFromMatrixArray(m.ptr<Array>()).affine()));
            std::vector<double> keyTimes = times;
            cutToKeyTimes(values, keyTimes);
            if (!values.empty()) {
                const AffineTransform last = values.back().ptr<GeometryValue>()->transformValue();
                layer->addAnimation(keyFrameAnimWithKeyPath("transform", data->duration(), false, data->delay(), std::move(values),
                                                            {}, repeat, std::move(keyTimes), CAAnimation::FillMode::Forwards)
                                        .get(),
                                    format("%@%d", "transform", static_cast<int>(i)));
                layer->setTransform(last);
            }
        }
        if (const Ref<Array>& opacities = data->opacityArray(); opacities && !opacities->isEmpty()) {
            std::vector<Value> values;
            for (size_t k = 0; k < opacities->count(); ++k) values.push_back(Value(static_cast<double>(element(opacities.get(), k))));
            std::vector<double> keyTimes = times;
            cutToKeyTimes(values, keyTimes);
            if (!values.empty()) {
                const double last = values.back().doubleValue();
                layer->addAnimation(keyFrameAnimWithKeyPath("opacity", data->duration(), false, data->delay(), std::move(values), {},
                                                            repeat, std::move(keyTimes), CAAnimation::FillMode::Forwards)
                                        .get(),
                                    format("%@%d", "opacity", static_cast<int>(i)));
                layer->setOpacity(last);
            }
        }
    }
}

void AnimUtilsBase::createFinalAnimationFrameFromAnimationData(const Array* animations, UIView* view, float animationScale) {
    if (!animations || animations->isEmpty() || !view) return;
    const Ref<AnimJsonData> data = AnimJsonData::parseAnimJsonData(animations->lastObject().ptr<Dictionary>(), animationScale);
    if (const Ref<Array>& matrices = data->matrixArray())
        view->layer()->setTransform(caTransform3DFromMatrixArray(matrices->lastObject().ptr<Array>()).affine());
    if (const Ref<Array>& opacities = data->opacityArray(); opacities && !opacities->isEmpty())
        view->layer()->setOpacity(opacities->lastObject().doubleValue());
}

CATransform3D AnimUtilsBase::caTransform3DFromMatrixArray(const Array* matrix) {
    CATransform3D t;
    double* members[16] = {&t.m11, &t.m12, &t.m13, &t.m14, &t.m21, &t.m22, &t.m23, &t.m24,
                           &t.m31, &t.m32, &t.m33, &t.m34, &t.m41, &t.m42, &t.m43, &t.m44};
    for (size_t i = 0; i < 16; ++i) *members[i] = static_cast<double>(element(matrix, i));
    return t;
}

// ---- a container of image views ----

Ref<UIView> AnimUtilsBase::animateKeyFramesGroupFromJson(const String& fileName) { return animateKeyFramesGroupFromJson(fileName, nullptr); }

Ref<UIView> AnimUtilsBase::animateKeyFramesGroupFromJson(const String& fileName, const Dictionary* params) {
    const Ref<Dictionary> file = keyFrameAnimationsFromJson(fileName);
    if (!file) return {};
    double s = ConfigManager::instance().C_SCALING_FACTOR();
    if (params && params->containsKey("animationScale")) s = params->doubleForKey("animationScale");
    const double r = params && params->containsKey("isRetina") && !params->boolForKey("isRetina") ? 1.0 : 0.5;

    std::vector<std::pair<String, Ref<Dictionary>>> objects;
    for (const auto& entry : *file) objects.emplace_back(entry.key.stringValue(), entry.value.as<Dictionary>());
    std::stable_sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) {
        return numberMember(a.second.get(), "layer") > numberMember(b.second.get(), "layer");
    });

    Ref<UIView> container;
    for (const auto& [name, object] : objects) {
        if (!container) {
            const Ref<Array> frame = arrayMember(object.get(), "frame");
            container = make<UIView>(makeRect(element(frame.get(), 0) * s, element(frame.get(), 1) * s,
                                              element(frame.get(), 2) * s, element(frame.get(), 3) * s));
            container->setUserInteractionEnabled(false);
            container->setAutoresizingMask(UIView::FlexibleWidth | UIView::FlexibleHeight);
        }
        const std::string_view full = name.view();
        const String imageName(full.substr(0, full.find("_copy")));
        Ref<UIImageView> imageView = make<UIImageView>(UIImage::imageNamed(imageName));
        imageView->setAutoresizingMask(UIView::FlexibleWidth | UIView::FlexibleHeight);
        container->addSubview(imageView.get());
        const Rect at = imageView->frame();
        const Size size = imageView->image() ? imageView->image()->size() : Size{};
        imageView->setFrame(makeRect(at.origin.x, at.origin.y, size.width * r * s, size.height * r * s));
        const Ref<Array> anchor = arrayMember(object.get(), "anchor");
        imageView->layer()->setAnchorPoint({element(anchor.get(), 0), element(anchor.get(), 1)});
        imageView->layer()->setPosition({0, 0});
        createCAAnimationsWithAnimationData(arrayMember(object.get(), "animations").get(), imageView.get(), static_cast<float>(s));
    }
    return container;
}

// ---- widget views ----

Ref<Dictionary> AnimUtilsBase::animatorsFromJson(const Dictionary* objects, const String& sceneName, float animationScale) {
    Ref<Dictionary> animators = Dictionary::mutableDictionary();
    if (!objects) return animators;
    for (const auto& entry : *objects) {
        const String name = entry.key.stringValue();
        if (!belongsToScene(name, sceneName)) continue;
        animators->setObject(Value(animatorForObject(entry.value.ptr<Dictionary>(), animationScale)), entry.key);
    }
    return animators;
}

void AnimUtilsBase::animateKeyFramesGroupFromJson(const String& fileName, GLView* targetGLView, const String& sceneName) {
    animateKeyFramesGroupFromJson(fileName, targetGLView, sceneName, nullptr);
}

void AnimUtilsBase::animateKeyFramesGroupFromJson(const String& fileName, GLView* targetGLView, const String& sceneName,
                                                  const Dictionary* params) {
    const Ref<Dictionary> file = keyFrameAnimationsFromJson(fileName);
    if (!file || !targetGLView || !targetGLView->handle()) return;
    const float scale = widgetScale(params);
    for (const auto& entry : *file) {
        const Ref<Dictionary> object = entry.value.as<Dictionary>();
        const String outlet = object ? object->stringForKey("outlet") : String();
        if (outlet.isEmpty() || !belongsToScene(entry.key.stringValue(), sceneName)) continue;
        const Ref<GLView> view = targetGLView->viewWithName(outlet.view());
        if (!view) continue;
        animatorForObject(object.get(), scale)->animateOn(view.get());
    }
}

Ref<Dictionary> AnimUtilsBase::keyFrameAnimatorDictionaryFromJson(const String& fileName, const String& sceneName) {
    return keyFrameAnimatorDictionaryFromJson(fileName, sceneName, nullptr);
}

Ref<Dictionary> AnimUtilsBase::keyFrameAnimatorDictionaryFromJson(const String& fileName, const String& sceneName,
                                                                  const Dictionary* params) {
    const Ref<Dictionary> file = keyFrameAnimationsFromJson(fileName);
    return file ? animatorsFromJson(file.get(), sceneName, widgetScale(params)) : Ref<Dictionary>();
}

Ref<GLAnimator> AnimUtilsBase::keyFrameAnimatorFromJson(const String& fileName, const String& animationName) {
    return keyFrameAnimatorFromJson(fileName, String(), animationName, nullptr);
}

Ref<GLAnimator> AnimUtilsBase::keyFrameAnimatorFromJson(const String& fileName, const String& sceneName, const String& animationName) {
    return keyFrameAnimatorFromJson(fileName, sceneName, animationName, nullptr);
}

Ref<GLAnimator> AnimUtilsBase::keyFrameAnimatorFromJson(const String& fileName, const String& sceneName, const String& animationName,
                                                        const Dictionary* params) {
    const Ref<Dictionary> file = keyFrameAnimationsFromJson(fileName);
    const Ref<Dictionary> object = dictionaryMember(file.get(), animationName);
    if (!object || !belongsToScene(animationName, sceneName)) return {};
    return animatorForObject(object.get(), widgetScale(params));
}

// ---- by name ----

namespace {
using A = AnimUtilsBase;
}

BEGIN_METHODS(AnimUtilsBase)
CLASS_METHOD("cachedKeyFrameAnimationsFromJson", &A::cachedKeyFrameAnimationsFromJson)
CLASS_METHOD("keyFrameAnimationsFromJson:", &A::keyFrameAnimationsFromJson)
CLASS_METHOD("hasAnimationObjectInJson:forKey:", &A::hasAnimationObjectInJson)
CLASS_METHOD("animationTotalDurationFromJson:animationKey:", static_cast<float (*)(const String&, const String&)>(&A::animationTotalDurationFromJson))
CLASS_METHOD("animationTotalDurationFromJson:", static_cast<float (*)(const String&)>(&A::animationTotalDurationFromJson))
CLASS_METHOD("animationScaleFromParams:", &A::animationScaleFromParams)
CLASS_METHOD("setupView:withAnimationObject:withParams:", &A::setupView)
CLASS_METHOD("animateKeyFramesFromJson:animationKey:targetView:withParams:", &A::animateKeyFramesFromJson)
CLASS_METHOD("applyLastKeyFrameFromJson:animationKey:targetView:withParams:", &A::applyLastKeyFrameFromJson)
CLASS_METHOD("createCAAnimationsWithAnimationData:inView:withAnimationScale:", &A::createCAAnimationsWithAnimationData)
CLASS_METHOD("createFinalAnimationFrameFromAnimationData:inView:withAnimationScale:", &A::createFinalAnimationFrameFromAnimationData)
CLASS_METHOD("animateKeyFramesGroupFromJson:", static_cast<Ref<UIView> (*)(const String&)>(&A::animateKeyFramesGroupFromJson))
CLASS_METHOD("animateKeyFramesGroupFromJson:withParams:",
             static_cast<Ref<UIView> (*)(const String&, const Dictionary*)>(&A::animateKeyFramesGroupFromJson))
CLASS_METHOD("animatorsFromJson:sceneName:withAnimationScale:", &A::animatorsFromJson)
CLASS_METHOD("animateKeyFramesGroupFromJson:targetGLView:sceneName:",
             static_cast<void (*)(const String&, GLView*, const String&)>(&A::animateKeyFramesGroupFromJson))
CLASS_METHOD("animateKeyFramesGroupFromJson:targetGLView:sceneName:withParams:",
             static_cast<void (*)(const String&, GLView*, const String&, const Dictionary*)>(&A::animateKeyFramesGroupFromJson))
CLASS_METHOD("keyFrameAnimatorDictionaryFromJson:sceneName:",
             static_cast<Ref<Dictionary> (*)(const String&, const String&)>(&A::keyFrameAnimatorDictionaryFromJson))
CLASS_METHOD("keyFrameAnimatorDictionaryFromJson:sceneName:withParams:",
             static_cast<Ref<Dictionary> (*)(const String&, const String&, const Dictionary*)>(&A::keyFrameAnimatorDictionaryFromJson))
CLASS_METHOD("keyFrameAnimatorFromJson:withAnimationName:",
             static_cast<Ref<GLAnimator> (*)(const String&, const String&)>(&A::keyFrameAnimatorFromJson))
CLASS_METHOD("keyFrameAnimatorFromJson:withSceneName:withAnimationName:",
             static_cast<Ref<GLAnimator> (*)(const String&, const String&, const String&)>(&A::keyFrameAnimatorFromJson))
CLASS_METHOD("keyFrameAnimatorFromJson:withSceneName:withAnimationName:withParams:",
             static_cast<Ref<GLAnimator> (*)(const String&, const String&, const String&, const Dictionary*)>(&A::keyFrameAnimatorFromJson))
END_METHODS
