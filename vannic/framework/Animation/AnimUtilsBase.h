#pragma once
// Designer key-frame files: JSON compositions of named objects, each with a frame, an
// anchor, a stacking layer and entries of per-key-frame transforms and opacities. Played on
// one platform view per object, as a new container of image views, or on widget views
// through GLAnimator. Files come from the main bundle and are kept once parsed; a missing
// or unparsable file is looked for again next time. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/UIGeometry.h"

class GLAnimator;
class GLView;
class UIView;

// A layer transform of the files, members m11..m44 as row vectors (translation in m41..m43).
struct CATransform3D {
    double m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    double m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    double m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    double m41 = 0, m42 = 0, m43 = 0, m44 = 1;
    // What a flat layer shows of it: the x-y block and the x-y translation.
    AffineTransform affine() const { return {m11, m12, m21, m22, m41, m42}; }
};

#define ANIM_JSON_DATA_FIELDS(F)                   \
    F(Ref<Array>, opacityArray, setOpacityArray)   \
    F(Ref<Array>, matrixArray, setMatrixArray)     \
    F(Ref<Array>, deltaArray, setDeltaArray)       \
    F(Ref<Array>, timesArray, setTimesArray)       \
    F(float, duration, setDuration)                \
    F(float, delay, setDelay)                      \
    F(float, repeatCount, setRepeatCount)

// One animation entry of a file, translations scaled to screen points.
class AnimJsonData : public Object {
    DECLARE_MODEL(AnimJsonData, Object, ANIM_JSON_DATA_FIELDS)
    // A "matrix" element that is not 16 numbers is left out with a log line; matrixArray
    // and deltaArray stay nil when nothing is left of them.
    static Ref<AnimJsonData> parseAnimJsonData(const Dictionary* entry, float animationScale);
};

class AnimUtilsBase {
public:
    AnimUtilsBase() = delete;
    // The operations callable by name live in AnimUtils' method table.
    using Super = Object;
    static const ClassInfo& staticClassInfo();

    // ---- key-frame animations: the begin time is now plus the delay ----
    static Ref<CAKeyframeAnimation> keyFrameAnimWithKeyPath(const String& keyPath, double duration, bool removedOnCompletion,
                                                            double delay, std::vector<Value> values,
                                                            std::vector<Ref<CAMediaTimingFunction>> timings);
    static Ref<CAKeyframeAnimation> keyFrameAnimWithKeyPath(const String& keyPath, double duration, bool removedOnCompletion,
                                                            double delay, std::vector<Value> values,
                                                            std::vector<Ref<CAMediaTimingFunction>> timings,
                                                            double repeatCount, std::vector<double> keyTimes,
                                                            CAAnimation::FillMode fillMode);

    // ---- files ----
    // File name (extension included) to parsed file; never shrinks.
    static Ref<Dictionary> cachedKeyFrameAnimationsFromJson();
    // nil for a file not in the bundle or not a JSON object.
    static Ref<Dictionary> keyFrameAnimationsFromJson(const String& fileName);
    static bool hasAnimationObjectInJson(const String& fileName, const String& key);
    // The last entry's duration plus delay (repeats not counted); 0 for a missing object,
    // -1 for a missing file.
    static float animationTotalDurationFromJson(const String& fileName, const String& key);
    // The longest of those over the file's objects; -1 for a missing file.
    static float animationTotalDurationFromJson(const String& fileName);

    // ---- one platform view per object ----
    // "scale" when non-zero, else the configured scaling factor.
    static double animationScaleFromParams(const Dictionary* params);
    // Clears the layer's animations and places its anchor: the scaled stage centred in the
    // superview (or in "animationFrame"'s size).
    static void setupView(UIView* view, const Dictionary* animationObject, const Dictionary* params);
    static void animateKeyFramesFromJson(const String& fileName, const String& key, UIView* view, const Dictionary* params);
    // The object's last key frame at once, without animating.
    static void applyLastKeyFrameFromJson(const String& fileName, const String& key, UIView* view, const Dictionary* params);
    // Keys "transform<i>" and "opacity<i>" per entry i; each entry holds its last frame when
    // done. Values and key times are cut to the shorter of the two.
    static void createCAAnimationsWithAnimationData(const Array* animations, UIView* view, float animationScale);
    static void createFinalAnimationFrameFromAnimationData(const Array* animations, UIView* view, float animationScale);
    // Missing or non-number elements read 0.
    static CATransform3D caTransform3DFromMatrixArray(const Array* matrix);

    // ---- a container of image views, one per object, further back for higher "layer" ----
    static Ref<UIView> animateKeyFramesGroupFromJson(const String& fileName);
    static Ref<UIView> animateKeyFramesGroupFromJson(const String& fileName, const Dictionary* params);

    // ---- widget views, through GLAnimator ----
    // Object name to animator; with a scene name, "other::x" names are left out. Key frames
    // missing an opacity or a time read 0 there.
    static Ref<Dictionary> animatorsFromJson(const Dictionary* objects, const String& sceneName, float animationScale);
    static void animateKeyFramesGroupFromJson(const String& fileName, GLView* targetGLView, const String& sceneName);
    // Each object runs on the descendant named by its "outlet"; objects without one are skipped.
    static void animateKeyFramesGroupFromJson(const String& fileName, GLView* targetGLView, const String& sceneName,
                                              const Dictionary* params);
    static Ref<Dictionary> keyFrameAnimatorDictionaryFromJson(const String& fileName, const String& sceneName);
    static Ref<Dictionary> keyFrameAnimatorDictionaryFromJson(const String& fileName, const String& sceneName,
                                                              const Dictionary* params);
    static Ref<GLAnimator> keyFrameAnimatorFromJson(const String& fileName, const String& animationName);
    static Ref<GLAnimator> keyFrameAnimatorFromJson(const String& fileName, const String& sceneName,
                                                    const String& animationName);
    static Ref<GLAnimator> keyFrameAnimatorFromJson(const String& fileName, const String& sceneName,
                                                    const String& animationName, const Dictionary* params);
};
