#include "vannic/framework/Scene/EAGLView.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/CoreRender/CoreRender/CRCommand.h"
#include "base/CoreRender/CoreRender/CRRenderSettings.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/app/Application.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/gl/GLContext.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/test_support/PngFile.h"
#include "tests/test_support/ScopedEnv.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Scene/DriveViewDelegate.h"

namespace {

struct FrameRecorder : DriveViewDelegate {
    void drawView(const Ref<Object>&, double timePassed) override { elapsed.push_back(timePassed); }
    std::vector<double> elapsed;
};

// A view without create(): no GL context, so the loop runs and hands out frames only.
class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(clock_);
        view_->setDelegate(&frames_);
    }
    void TearDown() override {
        view_->stopAnimation();
        RunLoop::main().cancelAll();
        Clock::setCurrent(nullptr);
    }
    // Moves the clock one display refresh at a time (a hair more, so rounding never leaves
    // a tick just short of due), running the loop after each.
    void runRefreshes(int count) {
        for (int i = 0; i < count; ++i) {
            clock_->advance(1.0 / 60.0 + 1e-7);
            RunLoop::main().runOnce();
        }
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1000);
    Ref<EAGLView> view_ = make<EAGLView>();
    FrameRecorder frames_;
};

TEST_F(FrameLoop, TwoStartsMakeOneTimerAndTheFirstFrameCarriesOnlyTheTimeSinceTheStart) {
    view_->startAnimation();
    const Ref<Timer> timer = view_->animationTimer();
    view_->startAnimation();
    EXPECT_EQ(view_->animationTimer(), timer);
    ASSERT_TRUE(timer);
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 1.0 / 60.0);

    RunLoop::main().runOnce();
    runRefreshes(2);
    ASSERT_EQ(frames_.elapsed.size(), 3u);
    EXPECT_DOUBLE_EQ(frames_.elapsed[0], 0.0);
    EXPECT_NEAR(frames_.elapsed[1], 1.0 / 60.0, 1e-6);

    // A pause: the first frame after it carries it.
    view_->stopAnimation();
    EXPECT_FALSE(view_->isAnimating());
    EXPECT_FALSE(timer->isValid());
    clock_->advance(5);
    view_->startAnimation();
    RunLoop::main().runOnce();
    ASSERT_EQ(frames_.elapsed.size(), 4u);
    EXPECT_NEAR(frames_.elapsed[3], 5, 1e-9);
}

TEST_F(FrameLoop, TheFrameIntervalCountsDisplayRefreshes) {
    view_->setAnimationFrameInterval(0);
    EXPECT_EQ(view_->animationFrameInterval(), 1);
    view_->startAnimation();
    view_->setAnimationFrameInterval(2);
    ASSERT_TRUE(view_->animationTimer());
    EXPECT_DOUBLE_EQ(view_->animationTimer()->timeInterval(), 2.0 / 60.0);
    EXPECT_TRUE(view_->isAnimating());
}

TEST_F(FrameLoop, AdvancingDrawsTheGivenFramesWhileDrawingIsOffAndNotifiesOnce) {
    struct Case {
        int32_t count;
        size_t framesDrawn;
    };
    for (const Case& c : {Case{3, 3}, Case{0, 1}, Case{-2, 1}}) {
        Ref<EAGLView> view = make<EAGLView>();
        FrameRecorder frames;
        view->setDelegate(&frames);
        view->stopDrawing();
        int notified = 0;
        size_t framesAtNotify = 0;
        view->advanceDrawingForNumFrames(c.count, [&] {
            ++notified;
            framesAtNotify = frames.elapsed.size();
        });
        for (int i = 0; i < 6; ++i) view->drawView(nullptr);
        EXPECT_EQ(frames.elapsed.size(), c.framesDrawn) << c.count;
        EXPECT_EQ(notified, 1) << c.count;
        EXPECT_EQ(framesAtNotify, c.framesDrawn) << c.count;
    }
}

TEST_F(FrameLoop, AShowingKeyboardStopsTheDriverAndBlocksStartingUntilItHides) {
    view_->startAnimation();
    view_->keyboardWillShow();
    EXPECT_FALSE(view_->isAnimating());
    view_->startAnimation();
    EXPECT_FALSE(view_->isAnimating());
    runRefreshes(2);
    EXPECT_TRUE(frames_.elapsed.empty() || frames_.elapsed.size() == 1u);  // at most the frame due at the start

    view_->keyboardDidHide();
    EXPECT_TRUE(view_->isAnimating());
}

TEST_F(FrameLoop, StoppedDrawingFiresNoFrames) {
    view_->stopDrawing();
    view_->startAnimation();
    runRefreshes(3);
    EXPECT_TRUE(frames_.elapsed.empty());
    view_->startDrawing();
    runRefreshes(1);
    EXPECT_EQ(frames_.elapsed.size(), 1u);
}

TEST_F(FrameLoop, StartingOrResumingDrawingKeepsAssetsIdleDuringThePauseFromCollection) {
    for (void (*start)(EAGLView&) : {+[](EAGLView& v) { v.startAnimation(); }, +[](EAGLView& v) { v.startDrawing(); }}) {
        crSetResetGarbageCollectClocksPending(false);
        start(*view_);
        EXPECT_TRUE(crResetGarbageCollectClocksPending());
    }
    crSetResetGarbageCollectClocksPending(false);
}

// ---- the view's context and the frames it writes ----

// A small landscape screen, and the display the test names (none by default).
class ViewOnScreen : public ::testing::Test {
protected:
    void useScreen(double longSide, double shortSide, double scale) {
        ScreenProfile::setCurrent({Size{shortSide, longSide}, scale, UserInterfaceIdiom::Phone});
        ScreenMetrics::resetCachedValues();
        ScreenMetrics::setBaseOrientationLandscape(true);
    }
    // A view drawing into a 64x48 frame without vertex array objects, or none where EGL cannot start.
    Ref<EAGLView> startedView() {
        useScreen(64, 48, 1);
        Ref<EAGLView> view = make<EAGLView>();
        view->create();
        view->layoutSubviews();
        if (!view->hasContext()) return {};
        CRRenderSettings::instance().useVertexArrayObjects = false;
        return view;
    }
    void TearDown() override {
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        RunLoop::main().cancelAll();
    }
    // The colour the whole frame is cleared to, as GL leaves it in 8 bits: 0.2, 0.4, 0.6.
    static void clearToBlueGrey() {
        GLFunctions& gl = GLFunctions::current();
        gl.clearColor(0.2f, 0.4f, 0.6f, 1);
        gl.clear(GL_COLOR_BUFFER_BIT);
    }
    static void expectWholeFrame(const std::string& path, int width, int height) {
        PngPicture picture;
        ASSERT_TRUE(readPng(path, picture)) << path;
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.height, height);
        const size_t corners[] = {0, picture.rgba.size() - 4};
        for (size_t at : corners)
            EXPECT_EQ(std::vector<uint8_t>(picture.rgba.begin() + at, picture.rgba.begin() + at + 4),
                      (std::vector<uint8_t>{51, 102, 153, 255}));
    }

    ScopedEnv display_{"DISPLAY", nullptr};
    ScopedEnv wayland_{"WAYLAND_DISPLAY", nullptr};
    TempDirectory temp_;
};

TEST_F(ViewOnScreen, WithoutADisplayTheNextFrameGoesToAPngOfTheViewsSize) {
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    useScreen(64, 48, 1);
    std::vector<std::optional<bool>> heard(3);
    Ref<EAGLView> contextless = make<EAGLView>();
    contextless->writeNextFrameToPng(String(temp_ / "none.png"), [&](bool written) { heard[0] = written; });
    EXPECT_EQ(heard[0], false) << "no context: told at once";

    Ref<EAGLView> view = make<EAGLView>();
    view->create();
    view->layoutSubviews();
    if (!view->hasContext()) GTEST_SKIP() << "EGL cannot start here";
    EXPECT_FALSE(view->isWindowed());
    const char* extensions = reinterpret_cast<const char*>(GLFunctions::current().getString(GL_EXTENSIONS));
    EXPECT_EQ(CRRenderSettings::instance().useVertexArrayObjects,
              extensions && std::string_view(extensions).find("GL_OES_vertex_array_object") != std::string_view::npos);
    CRRenderSettings::instance().useVertexArrayObjects = false;
    EXPECT_EQ(view->backingWidth(), 64);
    EXPECT_EQ(view->backingHeight(), 48);

    const std::string path = temp_ / "frame.png";
    view->writeNextFrameToPng(String(temp_ / "replaced.png"), [&](bool written) { heard[1] = written; });
    view->writeNextFrameToPng(String(path), [&](bool written) { heard[2] = written; });
    EXPECT_EQ(heard[1], false) << "a newer request replaces it";
    EXPECT_FALSE(heard[2].has_value()) << "nothing before the frame";
    clearToBlueGrey();
    view->swapBuffers();
    EXPECT_EQ(heard[2], true);
    EXPECT_FALSE(std::filesystem::exists(temp_ / "replaced.png"));
    expectWholeFrame(path, 64, 48);

    bool unwritten = true;
    view->writeNextFrameToPng(String(temp_ / "no-such-folder/frame.png"), [&](bool written) { unwritten = !written; });
    view->swapBuffers();
    EXPECT_TRUE(unwritten);
}

std::vector<int> pixelOf(const PngPicture& picture, int x, int y) {
    const size_t at = (size_t(y) * picture.width + x) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], picture.rgba[at + 3]};
}

TEST_F(ViewOnScreen, TheWindowsViewsAreBlendedIntoTheFrameAndDrawnAgainOnlyWhenTheyChange) {
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    Ref<EAGLView> view = startedView();
    if (!view) GTEST_SKIP() << "EGL cannot start here";

    Ref<UIWindow> window = make<UIWindow>(makeRect(0, 0, 64, 48));
    Ref<UIView> box = make<UIView>(makeRect(8, 8, 16, 16));
    box->setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 1));
    Ref<UIView> veil = make<UIView>(makeRect(32, 0, 32, 24));
    veil->setBackgroundColor(UIColor::colorWithWhite(1, 0.5));
    window->addSubview(box.get());
    window->addSubview(veil.get());
    window->makeKeyAndVisible();
    view->setViewTree(window.get());

    auto frame = [&](const char* name) {
        const std::string path = temp_ / name;
        view->writeNextFrameToPng(String(path), nullptr);
        clearToBlueGrey();
        view->swapBuffers();
        PngPicture picture;
        EXPECT_TRUE(readPng(path, picture)) << path;
        return picture;
    };
    PngPicture first = frame("first.png");
    EXPECT_EQ(pixelOf(first, 12, 12), (std::vector<int>{255, 0, 0, 255})) << "opaque views cover the world";
    EXPECT_EQ(pixelOf(first, 2, 40), (std::vector<int>{51, 102, 153, 255})) << "the world where no view is";
    // Half-transparent white over (51, 102, 153), the frame's rows top first.
    const std::vector<int> veiled = pixelOf(first, 40, 4);
    const int expected[] = {153, 178, 204};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(veiled[c], expected[c], 2) << c;
    EXPECT_EQ(pixelOf(first, 40, 40), (std::vector<int>{51, 102, 153, 255})) << "below the veil";
    EXPECT_EQ(view->viewTreeDrawings(), 2u) << "the box and the veil, each its own picture";

    // Unchanged views are not drawn again, yet stay in every frame.
    PngPicture again = frame("again.png");
    frame("third.png");
    EXPECT_EQ(view->viewTreeDrawings(), 2u);
    EXPECT_EQ(pixelOf(again, 12, 12), (std::vector<int>{255, 0, 0, 255}));

    box->setBackgroundColor(UIColor::colorWithRed(0, 1, 0, 1));
    EXPECT_EQ(pixelOf(frame("green.png"), 12, 12), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(view->viewTreeDrawings(), 3u) << "the box alone";

    // A running fade is laid on by GL: the picture is not drawn again.
    Ref<CABasicAnimation> fade = CABasicAnimation::animationWithKeyPath("opacity");
    fade->setFromValue(Value(0.5));
    fade->setToValue(Value(0.5));
    fade->setDuration(60);
    box->layer()->addAnimation(fade.get(), "fade");
    const std::vector<int> faded = pixelOf(frame("fading1.png"), 12, 12);
    const int half[] = {25, 178, 76};  // half green over (51, 102, 153)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(faded[c], half[c], 2) << c;
    frame("fading2.png");
    EXPECT_EQ(view->viewTreeDrawings(), 3u);
    box->layer()->removeAllAnimations();

    // Gone views leave the world alone.
    box->removeFromSuperview();
    veil->removeFromSuperview();
    PngPicture bare = frame("bare.png");
    EXPECT_EQ(pixelOf(bare, 12, 12), (std::vector<int>{51, 102, 153, 255}));
    EXPECT_EQ(pixelOf(bare, 40, 4), (std::vector<int>{51, 102, 153, 255}));
}

// GL lets go of a picture no frame shows; the picture, kept undrawn, is handed to it again
// when it shows once more.
TEST_F(ViewOnScreen, AViewShowingAgainUnchangedIsHandedToGLAgainUndrawn) {
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    Ref<EAGLView> view = startedView();
    if (!view) GTEST_SKIP() << "EGL cannot start here";
    Ref<UIWindow> window = make<UIWindow>(makeRect(0, 0, 64, 48));
    Ref<UIView> box = make<UIView>(makeRect(8, 8, 16, 16));
    box->setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 1));
    window->addSubview(box.get());
    window->makeKeyAndVisible();
    view->setViewTree(window.get());
    auto boxPixel = [&](const char* name) {
        const std::string path = temp_ / name;
        view->writeNextFrameToPng(String(path), nullptr);
        clearToBlueGrey();
        view->swapBuffers();
        PngPicture picture;
        EXPECT_TRUE(readPng(path, picture)) << path;
        return picture.rgba.empty() ? std::vector<int>{} : pixelOf(picture, 12, 12);
    };
    const std::vector<int> red{255, 0, 0, 255}, world{51, 102, 153, 255};
    ASSERT_EQ(boxPixel("first.png"), red);
    const size_t boxBytes = view->compositorFigures().bytesUploaded;
    ASSERT_GT(boxBytes, 0u);
    const struct {
        const char* what;
        std::function<void()> away, back;
    } cases[] = {
        {"the views taken off the frame and put back", [&] { view->setViewTree(nullptr); }, [&] { view->setViewTree(window.get()); }},
        {"the box moved wholly off the frame and back", [&] { box->setFrame(makeRect(108, 8, 16, 16)); },
         [&] { box->setFrame(makeRect(8, 8, 16, 16)); }},
    };
    for (const auto& c : cases) {
        c.away();
        EXPECT_EQ(boxPixel("away.png"), world) << c.what;
        c.back();
        const uint64_t drawings = view->viewTreeDrawings();
        EXPECT_EQ(boxPixel("back.png"), red) << c.what;
        EXPECT_EQ(view->viewTreeDrawings(), drawings) << c.what << ": not drawn again";
        EXPECT_EQ(view->compositorFigures().bytesUploaded, boxBytes) << c.what;
        EXPECT_EQ(boxPixel("still.png"), red) << c.what;
        EXPECT_EQ(view->compositorFigures().bytesUploaded, 0u) << c.what << ": unchanged, nothing handed again";
    }
}

// A page over a still world: its views are drawn when they change, and a picture asked
// meanwhile is taken of the still frame with its views.
TEST_F(ViewOnScreen, WhileDrawingIsOffAPictureAskedOfUnchangedViewsIsStillTaken) {
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    Ref<EAGLView> view = startedView();
    if (!view) GTEST_SKIP() << "EGL cannot start here";
    Ref<UIWindow> window = make<UIWindow>(makeRect(0, 0, 64, 48));
    Ref<UIView> page = make<UIView>(makeRect(0, 0, 64, 48));
    page->setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 1));
    window->addSubview(page.get());
    window->makeKeyAndVisible();
    view->setViewTree(window.get());
    view->stopDrawing();
    view->drawView(nullptr);
    ASSERT_EQ(view->viewTreeDrawings(), 1u);  // the page

    const std::string path = temp_ / "still.png";
    std::optional<bool> written;
    view->writeNextFrameToPng(String(path), [&](bool ok) { written = ok; });
    view->drawView(nullptr);
    EXPECT_EQ(written, true);
    PngPicture picture;
    ASSERT_TRUE(readPng(path, picture));
    EXPECT_EQ(pixelOf(picture, 32, 24), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(view->viewTreeDrawings(), 1u) << "the unchanged views are not drawn again";
}

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.clicks = 1;
    }
    SDL_PushEvent(&e);
}

TEST_F(ViewOnScreen, AWindowDrawsItsFramesAndItsMouseIsOneFingerInPoints) {
    // SDL's offscreen driver stands in for a display.
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    useScreen(48, 32, 2);
    Ref<EAGLView> view = make<EAGLView>();
    view->create();
    view->layoutSubviews();
    if (!view->isWindowed()) GTEST_SKIP() << "SDL could not open a GL window (its offscreen driver or EGL is missing)";
    EXPECT_EQ(view->backingWidth(), 96);
    EXPECT_EQ(view->backingHeight(), 64);

    std::vector<ViewTouch> touches;
    view->setTouchHandler([&](const ViewTouches& changed) { touches.insert(touches.end(), changed.begin(), changed.end()); });
    pushMouse(SDL_MOUSEMOTION, 10, 10);  // no finger down: nothing
    pushMouse(SDL_MOUSEBUTTONDOWN, 40, 20);
    pushMouse(SDL_MOUSEMOTION, 50, 30);
    pushMouse(SDL_MOUSEBUTTONUP, 50, 30);
    const std::string path = temp_ / "window.png";
    bool written = false;
    view->writeNextFrameToPng(String(path), [&](bool ok) { written = ok; });
    clearToBlueGrey();
    view->drawView(nullptr);
    ASSERT_EQ(touches.size(), 3u);
    using Phase = ViewTouch::Phase;
    const Phase phases[] = {Phase::Began, Phase::Moved, Phase::Ended};
    const Point locations[] = {{20, 10}, {25, 15}, {25, 15}};
    const Point previous[] = {{20, 10}, {20, 10}, {25, 15}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(touches[i].phase, phases[i]) << i;
        EXPECT_EQ(touches[i].location, locations[i]) << i;
        EXPECT_EQ(touches[i].previousLocation, previous[i]) << i;
    }
    EXPECT_TRUE(written);
    expectWholeFrame(path, 96, 64);

    // Closing the window quits the application.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    view->drawView(nullptr);
    EXPECT_TRUE(Application::sharedApplication().isQuitRequested());
}

}  // namespace
