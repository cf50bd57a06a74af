// Designer key-frame files: finding and keeping them, entries, the three ways of playing
// them, and the operations reached by name.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Animation/AnimationTestSupport.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Widgets/drawing/Animation.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"
#include "vannic/framework/Widgets/wrappers/GLAnimator.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"

namespace {

const std::string kKeyFrameData = LUMORA_SOURCE_DIR "/tests/vannic/framework/Animation/data/keyframes/";

class KeyFrameFilesTest : public ViewAnimationTest {
protected:
    void SetUp() override {
        ViewAnimationTest::SetUp();
        savedScaling_ = ConfigManager::instance().C_SCALING_FACTOR();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        Bundle::setMainBundlePath(bundle_.path());
        UIImage::clearCache();
    }
    void TearDown() override {
        Bundle::setMainBundlePath("");
        UIImage::clearCache();
        ConfigManager::instance().setC_SCALING_FACTOR(savedScaling_);
        Views::setScalingFactor(1);
        ViewAnimationTest::TearDown();
    }
    // The cache is for the process: every test names its own files.
    void write(const std::string& name, const std::string& text) { std::ofstream(bundle_ / name) << text; }
    void image(const std::string& name, int w, int h) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
        UIImage::imageWithRGBA(w, h, rgba.data())->writePNG(String(bundle_ / name));
    }
    static double number(const Value& v) { return v.doubleValue(); }

    TempDirectory bundle_;
    float savedScaling_ = 1;
};

// One object "o" with the entries given.
std::string objectFile(const std::string& entries, const std::string& extra = "") {
    return R"({"o": {"frame": [10, 20, 100, 50], "anchor": [0.5, 0.25], "animations": [)" + entries + "]" + extra + "}}";
}

const char* kMatrixA = "[1.5,0,0,0, 0,1,0,0, 0,0,1,0, 10,20,0,1]";
const char* kMatrixB = "[1,0,0,0, 0,1,0,0, 0,0,1,0, 4,6,0,1]";

TEST_F(KeyFrameFilesTest, FileIsReadOnceAndMissingOrBrokenFilesAreLookedForAgain) {
    EXPECT_EQ(AnimUtils::keyFrameAnimationsFromJson("kf_once.json"), nullptr);
    EXPECT_EQ(AnimUtils::animationTotalDurationFromJson("kf_once.json"), -1.0f);
    EXPECT_FALSE(AnimUtils::cachedKeyFrameAnimationsFromJson()->containsKey("kf_once.json"));
    write("kf_once.json", "{\"x\": {}");  // cut short
    EXPECT_EQ(AnimUtils::keyFrameAnimationsFromJson("kf_once.json"), nullptr);
    EXPECT_FALSE(AnimUtils::cachedKeyFrameAnimationsFromJson()->containsKey("kf_once.json"));

    write("kf_once.json", R"({"x": {"animations": [{"duration": 1}]}})");
    const Ref<Dictionary> first = AnimUtils::keyFrameAnimationsFromJson("kf_once.json");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(AnimUtils::hasAnimationObjectInJson("kf_once.json", "x"));
    EXPECT_FALSE(AnimUtils::hasAnimationObjectInJson("kf_once.json", "y"));
    Files::removeItem(bundle_ / "kf_once.json");
    EXPECT_EQ(AnimUtils::keyFrameAnimationsFromJson("kf_once.json"), first);  // the bundle is not asked again
}

TEST_F(KeyFrameFilesTest, TotalDurationsAreTheLastEntriesEnds) {
    write("kf_total.json", R"({"a": {"animations": [{"duration": 5}, {"duration": 0.7, "delay": 0.5}]},
                              "b": {"animations": [{"duration": 0.3, "delay": 0.5, "repeat": 9}]},
                              "c": {}})");
    EXPECT_FLOAT_EQ(AnimUtils::animationTotalDurationFromJson("kf_total.json"), 1.2f);
    EXPECT_FLOAT_EQ(AnimUtils::animationTotalDurationFromJson("kf_total.json", "b"), 0.8f);
    EXPECT_EQ(AnimUtils::animationTotalDurationFromJson("kf_total.json", "missing"), 0.0f);
}

TEST_F(KeyFrameFilesTest, EntryScalesOnlyTranslationsAndLeavesOutBadMatrices) {
    std::vector<std::string> lines;
    Log::Sink saved = Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    const Value entry = JsonParser::parseWithString(String(std::string(R"({"duration": 2, "delay": 0.5, "repeat": -1,
        "opacity": [0, 1], "times": [0, 1], "matrix": [)") + kMatrixA + R"(, [1, 2, 3], "x", )" + kMatrixB + R"(],
        "delta": [{"tx": 3, "sx": 2, "note": "kept"}, 7]})"));
    Log::setSink(saved);
    lines.clear();
    saved = Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    const Ref<AnimJsonData> data = AnimJsonData::parseAnimJsonData(entry.ptr<Dictionary>(), 2);
    Log::setSink(saved);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(data->duration(), 2);
    EXPECT_FLOAT_EQ(data->delay(), 0.5f);
    EXPECT_FLOAT_EQ(data->repeatCount(), -1);
    ASSERT_NE(data->matrixArray(), nullptr);
    ASSERT_EQ(data->matrixArray()->count(), 2u);
    const CATransform3D t = AnimUtils::caTransform3DFromMatrixArray((*data->matrixArray())[0].ptr<Array>());
    EXPECT_EQ(t.m11, 1.5);
    EXPECT_EQ(t.m41, 20);
    EXPECT_EQ(t.m42, 40);
    EXPECT_EQ(t.m43, 0);
    EXPECT_EQ(t.m44, 1);
    ASSERT_EQ(data->deltaArray()->count(), 2u);
    const Ref<Dictionary> delta = (*data->deltaArray())[0].as<Dictionary>();
    EXPECT_FLOAT_EQ(delta->floatForKey("tx"), 6);
    EXPECT_FLOAT_EQ(delta->floatForKey("ty"), 0);
    EXPECT_FLOAT_EQ(delta->floatForKey("sx"), 2);
    EXPECT_EQ(delta->stringForKey("note"), "kept");
    // The source entry is not changed.
    EXPECT_FLOAT_EQ(entry.ptr<Dictionary>()->arrayForKey("delta")->firstObject().ptr<Dictionary>()->floatForKey("tx"), 3);

    const Ref<AnimJsonData> empty = AnimJsonData::parseAnimJsonData(nullptr, 2);
    EXPECT_EQ(empty->matrixArray(), nullptr);
    EXPECT_EQ(empty->deltaArray(), nullptr);
    EXPECT_EQ(empty->duration(), 0);
}

TEST_F(KeyFrameFilesTest, SingleViewFormAddsAKeyPerEntryAndHoldsTheEnd) {
    write("kf_single.json",
          objectFile(std::string(R"({"duration": 1, "delay": 0.5, "repeat": -1, "times": [0, 1], "opacity": [0.2, 0.8], "matrix": [)") +
                     kMatrixA + "," + kMatrixB + R"(]}, {"duration": 2, "times": [0, 0.5, 1], "opacity": [1, 0.4], "matrix": [)" +
                     kMatrixB + "]}"));
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<UIView> parent = view(makeRect(0, 0, 300, 200));
    Ref<UIView> target = addView(parent.get(), makeRect(0, 0, 40, 40));
    target->layer()->addAnimation(AnimUtils::animWithKeyPath("opacity", 0, 1, 9).get(), "old");
    AnimUtils::animateKeyFramesFromJson("kf_single.json", "o", target.get(), Dictionary::with({{"scale", 0}}).get());

    std::vector<String> keys = target->layer()->animationKeys();
    std::sort(keys.begin(), keys.end(), [](const String& a, const String& b) { return a.view() < b.view(); });
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0], "opacity0");
    EXPECT_EQ(keys[1], "opacity1");
    EXPECT_EQ(keys[2], "transform0");
    EXPECT_EQ(keys[3], "transform1");
    // Scale 0 falls back to the configured 2: the stage of 200 x 100 centred in 300 x 200.
    EXPECT_EQ(target->layer()->anchorPoint(), (Point{0.5, 0.25}));
    EXPECT_EQ(target->layer()->position(), (Point{10 * 2 + 50, 20 * 2 + 50}));

    const auto* first = dynamic_cast<CAKeyframeAnimation*>(target->layer()->animationForKey("transform0").get());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(std::isinf(first->repeatCount()));
    EXPECT_FALSE(first->isRemovedOnCompletion());
    EXPECT_EQ(first->fillMode(), CAAnimation::FillMode::Forwards);
    EXPECT_DOUBLE_EQ(first->beginTime(), kStart + 0.5);
    ASSERT_EQ(first->values().size(), 2u);
    EXPECT_EQ(first->values()[0].ptr<GeometryValue>()->transformValue(), (AffineTransform{1.5, 0, 0, 1, 20, 40}));
    // The second entry has one matrix for three times, two opacities: both cut to the shorter.
    const auto* second = dynamic_cast<CAKeyframeAnimation*>(target->layer()->animationForKey("transform1").get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->values().size(), 1u);
    EXPECT_EQ(second->keyTimes().size(), 1u);
    const auto* fade = dynamic_cast<CAKeyframeAnimation*>(target->layer()->animationForKey("opacity1").get());
    EXPECT_EQ(fade->keyTimes(), (std::vector<double>{0, 0.5}));
    EXPECT_EQ(fade->repeatCount(), 0);
    // The layer's own values are the last entry's ends.
    EXPECT_EQ(target->layer()->transform(), (AffineTransform{1, 0, 0, 1, 8, 12}));
    EXPECT_FLOAT_EQ(static_cast<float>(target->layer()->opacity()), 0.4f);

    at(10);  // every entry holds its last frame
    EXPECT_NEAR(shown(target.get(), "opacity"), 0.4, 1e-6);
}

TEST_F(KeyFrameFilesTest, FinalFrameOnlyTakesTheLastEntryWithoutAnimating) {
    write("kf_final.json", objectFile(std::string(R"({"opacity": [0.1], "matrix": [)") + kMatrixA + R"(]}, {"opacity": [0.3, 0.6], "matrix": [)" +
                                      kMatrixA + "," + kMatrixB + "]}"));
    Ref<UIView> target = view();
    AnimUtils::applyLastKeyFrameFromJson("kf_final.json", "o", target.get(), Dictionary::with({{"scale", 3}}).get());
    EXPECT_TRUE(target->layer()->animationKeys().empty());
    EXPECT_EQ(target->layer()->transform(), (AffineTransform{1, 0, 0, 1, 12, 18}));
    EXPECT_FLOAT_EQ(static_cast<float>(target->layer()->opacity()), 0.6f);
    // Missing objects and files change nothing.
    AnimUtils::applyLastKeyFrameFromJson("kf_final.json", "missing", target.get(), nullptr);
    AnimUtils::animateKeyFramesFromJson("kf_absent.json", "o", target.get(), nullptr);
    EXPECT_EQ(target->layer()->transform(), (AffineTransform{1, 0, 0, 1, 12, 18}));
}

TEST_F(KeyFrameFilesTest, GroupFormStacksByLayerAndCutsCopySuffixes) {
    image("coin.png", 8, 6);
    image("gem.png", 4, 4);
    write("kf_group.json", R"({"gem": {"layer": 1, "frame": [0, 0, 10, 10]},
                              "coin_copy2": {"layer": 0, "anchor": [0.5, 0.5]},
                              "coin": {"layer": 2, "frame": [1, 2, 30, 40], "anchor": [0, 1]}})");
    Ref<UIView> group = AnimUtils::animateKeyFramesGroupFromJson("kf_group.json", Dictionary::with({{"animationScale", 2}}).get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->frame(), makeRect(2, 4, 60, 80));  // the back object's frame
    EXPECT_FALSE(group->isUserInteractionEnabled());
    ASSERT_EQ(group->subviews().size(), 3u);
    std::vector<std::string> shown;
    for (const Ref<UIView>& v : group->subviews()) shown.push_back(static_cast<UIImageView*>(v.get())->image()->name().str());
    EXPECT_EQ(shown, (std::vector<std::string>{"coin", "gem", "coin"}));
    // Retina images at half size, times the scale; the matrices place them.
    EXPECT_EQ(group->subviews()[0]->bounds().size, (Size{8, 6}));
    EXPECT_EQ(group->subviews()[0]->layer()->position(), (Point{0, 0}));
    EXPECT_EQ(group->subviews()[0]->layer()->anchorPoint(), (Point{0, 1}));

    Ref<UIView> flat = AnimUtils::animateKeyFramesGroupFromJson(
        "kf_group.json", Dictionary::with({{"animationScale", 0}, {"isRetina", false}}).get());
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->frame().size, (Size{0, 0}));  // "animationScale" 0 is taken as it is
    EXPECT_EQ(AnimUtils::animateKeyFramesGroupFromJson("kf_nothing.json"), nullptr);
    write("kf_empty.json", "{}");
    EXPECT_EQ(AnimUtils::animateKeyFramesGroupFromJson("kf_empty.json"), nullptr);
}

// Two images moved, scaled and faded by their matrices, drawn half-way through and
// compared with make_group_reference.py's picture of the same.
TEST_F(KeyFrameFilesTest, GroupDrawnHalfWayMatchesTheReferencePicture) {
    for (const char* name : {"quad.png", "dot.png", "kf_two.json"})
        ASSERT_TRUE(std::filesystem::copy_file(kKeyFrameData + name, bundle_ / name)) << name;
    Ref<UIView> group =
        AnimUtils::animateKeyFramesGroupFromJson("kf_two.json", Dictionary::with({{"animationScale", 1}, {"isRetina", false}}).get());
    ASSERT_NE(group, nullptr);
    at(0.5);
    Ref<UIImage> shot = snapshotView(group.get(), 1);
    Ref<UIImage> reference = UIImage::imageWithContentsOfFile(String(kKeyFrameData + "kf_two_half.png"));
    ASSERT_TRUE(shot);
    ASSERT_TRUE(reference);
    const String diff = LUMORA_BINARY_DIR "/kf_two-diff.png";
    const ImageDifference d = compareImages(shot.get(), reference.get(), 2, diff);
    EXPECT_TRUE(d.matches()) << d.differingPixels << " pixels differ, by up to " << d.largestDelta << "; see " << diff.view();
    shot->writePNG(LUMORA_BINARY_DIR "/kf_two_half.png");
}

class KeyFrameWidgetTest : public KeyFrameFilesTest {
protected:
    void SetUp() override {
        KeyFrameFilesTest::SetUp();
        // Each widget view gets its own layer, as under the scene layer.
        Drawing::LayerFactory = [] { return static_cast<Drawing::Layer*>(Core::create<Drawing::Layer>()); };
        write("kf_widget.json", R"({
            "door": {"outlet": "left", "anchor": [0.5, 0.255], "animations": [
                {"duration": 2, "delay": 0.25, "repeat": -1, "times": [0, 0.5, 1], "opacity": [1, 0.5],
                 "delta": [{"sx": 1, "sy": 1, "tx": 10}, {"sx": 1, "sy": 1, "tx": 20}, {"sx": 2, "sy": 2}]}]},
            "a::glow": {"outlet": "right", "animations": [{"duration": 1, "repeat": 3, "delta": [{"sx": 1}]}]},
            "b::spark": {"outlet": "right", "animations": [{"duration": 1, "delta": [{"sx": 1}]}]},
            "lost": {"outlet": "nowhere", "animations": [{"duration": 1, "delta": [{"sx": 1}]}]}})");
    }
    void TearDown() override {
        Drawing::LayerFactory = nullptr;
        KeyFrameFilesTest::TearDown();
    }
    static const Drawing::KeyframeAnimation* keyframes(const GLAnimator* animator, size_t i = 0) {
        if (!animator || i >= animator->handle()->animations().size()) return nullptr;
        return dynamic_cast<const Drawing::KeyframeAnimation*>(animator->handle()->animations()[i].get());
    }
};

TEST_F(KeyFrameWidgetTest, AnimatorsTakeTheirScenesObjects) {
    const Ref<Dictionary> all = AnimUtils::keyFrameAnimatorDictionaryFromJson("kf_widget.json", String());
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->count(), 4u);
    const Ref<Dictionary> sceneA = AnimUtils::keyFrameAnimatorDictionaryFromJson("kf_widget.json", "a");
    EXPECT_TRUE(sceneA->containsKey("door"));
    EXPECT_TRUE(sceneA->containsKey("a::glow"));
    EXPECT_FALSE(sceneA->containsKey("b::spark"));
    EXPECT_NE(glanimatorForKey(sceneA.get(), "a::glow"), nullptr);
    EXPECT_EQ(AnimUtils::keyFrameAnimatorFromJson("kf_widget.json", "a", "b::spark"), nullptr);
    EXPECT_EQ(AnimUtils::keyFrameAnimatorFromJson("kf_widget.json", "missing"), nullptr);
    EXPECT_EQ(AnimUtils::keyFrameAnimatorDictionaryFromJson("kf_gone.json", "a"), nullptr);
}

TEST_F(KeyFrameWidgetTest, EntriesBecomeKeyFramesWithMissingElementsZero) {
    Views::setScalingFactor(3);  // the widget scale when no "animationScale" is given
    const Ref<GLAnimator> door = AnimUtils::keyFrameAnimatorFromJson("kf_widget.json", "door");
    const Drawing::KeyframeAnimation* k = keyframes(door.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->repeatCount, 2147483647u);
    EXPECT_FLOAT_EQ(k->delay, 0.25f);
    EXPECT_FLOAT_EQ(k->duration, 2.0f);
    EXPECT_EQ(k->anchor, (Drawing::IntPoint{50, 25}));
    ASSERT_EQ(k->keyframes.size(), 3u);
    EXPECT_FLOAT_EQ(k->keyframes[0].tx, 30);
    EXPECT_FLOAT_EQ(k->keyframes[1].tx, 60);
    EXPECT_FLOAT_EQ(k->keyframes[1].frameTime, 1.0f);
    EXPECT_FLOAT_EQ(k->keyframes[1].alpha, 0.5f);
    EXPECT_FLOAT_EQ(k->keyframes[2].alpha, 0.0f);  // past the opacities
    EXPECT_FLOAT_EQ(k->keyframes[2].sx, 2.0f);

    const Ref<GLAnimator> glow = AnimUtils::keyFrameAnimatorFromJson(
        "kf_widget.json", "a", "a::glow", Dictionary::with({{"animationScale", 0}}).get());
    const Drawing::KeyframeAnimation* g = keyframes(glow.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->repeatCount, 3u);
    EXPECT_FLOAT_EQ(g->keyframes[0].frameTime, 0.0f);  // no times
    EXPECT_FLOAT_EQ(g->keyframes[0].sy, 0.0f);
}

TEST_F(KeyFrameWidgetTest, GroupRunsEachObjectOnItsOutlet) {
    Ref<GLView> root = GLView::create();
    Ref<GLView> left = GLView::create();
    left->handle()->name = "left";
    Ref<GLView> right = GLView::create();
    right->handle()->name = "right";
    root->addSubview(left.get());
    root->addSubview(right.get());
    AnimUtils::animateKeyFramesGroupFromJson("kf_widget.json", root.get(), "b");
    EXPECT_EQ(left->layer()->animations().size(), 1u);
    EXPECT_EQ(right->layer()->animations().size(), 1u);  // "b::spark" only; "a::glow" is another scene's
    left->removeAllAnimations();
    right->removeAllAnimations();
    AnimUtils::animateKeyFramesGroupFromJson("kf_widget.json", nullptr, "b");
}

TEST_F(KeyFrameWidgetTest, OperationsAreFoundByNameThroughAnimUtils) {
    const ClassInfo& utils = AnimUtils::staticClassInfo();
    const Value animator = utils.invokeClassMethod("keyFrameAnimatorFromJson:withAnimationName:", {Value("kf_widget.json"), Value("door")});
    EXPECT_NE(animator.ptr<GLAnimator>(), nullptr);
    EXPECT_FLOAT_EQ(utils.invokeClassMethod("animationTotalDurationFromJson:", {Value("kf_widget.json")}).floatValue(), 2.25f);
    EXPECT_NE(utils.classMethodForSelector("animateKeyFramesGroupFromJson:targetGLView:sceneName:withParams:"), nullptr);
    EXPECT_NE(utils.classMethodForSelector("animateKeyFramesFromJson:animationKey:targetView:withParams:"), nullptr);
}

}  // namespace
