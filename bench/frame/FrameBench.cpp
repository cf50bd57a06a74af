// One frame of the sample board scaled to 2,000 cells, update and render, through the game's
// real object graph (logged in against the local game server, the cells' drive stars, the
// scene and the render core), on the recording GL table and on Mesa; beside a hand-written
// loop drawing the same quads (per picture the camera sees: its four corners from the
// camera's axes, the texture bound, the vertices handed over, one strip drawn). The board
// draws its pictures, ground and wall models, buildings' progress bars and, over the one
// selected building, its remaining time.
// Goal: at most 1.5 ms of CPU per frame on the recording table, and the same with the game
// screen's page (its header and HUD) up, idle or animating as after log-in (its arrows
// flashing, its counts counting; at most 2x the board alone in the same state). The game
// view's frame with a dialog up and unchanged costs at most 1.2x the same frame without
// views; a frame while the dialog pops in at most 1.5 ms, on the default screen. On Mesa the
// HUD animating costs at most 2x the board alone, Mesa's drawing counted. Each state
// is set by the benchmark that measures it, its views first brought to rest; per frame it
// reports the bytes handed to GL and the layers drawn, and the pictures kept for the HUD with
// a dialog up. A ratio's two sides are measured in turns within one benchmark, in the same
// state, so that the host's speed, which drifts from minute to minute, is the same for both.

#include <GLES2/gl2.h>

#include <stdlib.h>
#include <time.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/devserver/DevServer.h"
#include "base/CoreRender/CoreRender/CRRenderList.h"
#include "base/CoreRender/CoreRender/CoreRenderApi.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/PAL.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/gl/GLFunctions.h"
#include "base/platform/gl/RecordingGLFunctions.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UI.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIWindow.h"
#include "bench/common/BestTimes.h"
#include "vannic/framework/Api/Api.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/FarmDriveStar.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Content/Content.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameScreen/GameViewControllerBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/EAGLView.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Lumora.h"
#include "vannic/lumora/Shell/LumoraAppServices.h"
#include "vannic/lumora/Shell/VannicAppDelegate.h"

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 50, kRows = 40;  // 2,000 cells of one grid unit
constexpr double kHudSettleSeconds = 150;

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample world with its board replaced by 2,000 one-unit cells of its own items:
// garden plots with their crop, decorations, roads, walls, sand tiles and forges being built.
// The board's entries are set in the parsed game data, however the world writes them; an
// empty path when the world has no board.
std::string scaledWorld(const fs::path& folder) {
    fs::remove_all(folder);
    fs::copy(LUMORA_SOURCE_DIR "/apps/devserver/world", folder, fs::copy_options::recursive);
    const fs::path file = folder / "gameData.json";
    const Ref<Dictionary> data = JsonParser::JSONValue(readText(file)).as<Dictionary>();
    const Ref<Dictionary> board = data ? data->objectForKey("board").as<Dictionary>() : nullptr;
    if (!board) {
        std::fprintf(stderr, "bench_frame: %s has no board\n", file.c_str());
        return {};
    }
    std::string cells;
    const char* kinds[] = {"3002,1,0,4001,1", "5001,1,0", "6001,1,0", "6101,1,0", "6201,1,0", "3003,2000000000,0"};
    for (int i = 0; i < kColumns * kRows; ++i) {
        if (!cells.empty()) cells += ";";
        cells += std::to_string(i + 1) + "#" + std::to_string(i % kColumns * 120) + "," + std::to_string(i / kColumns * 120) + "," +
                 kinds[i % std::size(kinds)];
    }
    Ref<Dictionary> scaled = board->mutableCopy();
    scaled->setObject(Value(String(cells)), Value("serializedCells"));
    scaled->setInt(kColumns * 120, Value("width"));
    scaled->setInt(kRows * 120, Value("height"));
    Ref<Dictionary> whole = data->mutableCopy();
    whole->setObject(Value(scaled), Value("board"));
    std::ofstream(file) << JsonParser::writeObjectToString(Value(whole)).str();
    return folder.string();
}

// A texture-times-colour program and four pictures of 64 x 64 for the hand-written loop.
struct HandDrawn {
    GLuint program = 0;
    GLint projectionView = -1, colour = -1;
    GLuint textures[4] = {};

    void create() {
        GLFunctions& gl = GLFunctions::current();
        const char* vertex =
            "attribute vec3 a_position; attribute vec2 a_texcoord; uniform mat4 u_pv; varying vec2 v_t;\n"
            "void main() { gl_Position = u_pv * vec4(a_position, 1.0); v_t = a_texcoord; }\n";
        const char* fragment =
            "precision mediump float; uniform sampler2D u_texture; uniform vec4 u_color; varying vec2 v_t;\n"
            "void main() { gl_FragColor = texture2D(u_texture, v_t) * u_color; }\n";
        program = gl.createProgram();
        for (auto [type, source] : {std::pair{GLenum(GL_VERTEX_SHADER), vertex}, std::pair{GLenum(GL_FRAGMENT_SHADER), fragment}}) {
            const GLuint shader = gl.createShader(type);
            gl.shaderSource(shader, 1, &source, nullptr);
            gl.compileShader(shader);
            gl.attachShader(program, shader);
        }
        gl.bindAttribLocation(program, 0, "a_position");
        gl.bindAttribLocation(program, 1, "a_texcoord");
        gl.linkProgram(program);
        projectionView = gl.getUniformLocation(program, "u_pv");
        colour = gl.getUniformLocation(program, "u_color");
        std::vector<uint8_t> pixels(64 * 64 * 4, 200);
        gl.genTextures(4, textures);
        for (GLuint texture : textures) {
            gl.bindTexture(GL_TEXTURE_2D, texture);
            gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
    }
};

struct Quad {
    Vertex centre;
    float halfWidth, halfHeight;
    int texture;
};

// A fresh folder under the system's temporary one.
fs::path temporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "lumora-bench-frame-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "lumora-bench-frame";
}

struct World {
    fs::path temp = temporaryFolder();
    std::unique_ptr<DevServer> server;
    Ref<VannicAppDelegate> delegate;
    RecordingGLFunctions recording;
    GLFunctions* mesa = nullptr;
    std::vector<Quad> seen;  // the pictures the camera sees, for the hand-written loop
    HandDrawn hand;
    bool ready = false;

    World() {
        // The client's own bundle: its font atlas, bar layers and ground and wall models.
        Bundle::setMainBundlePath(LUMORA_BINARY_DIR "/apps/client/resources");
        registerUIClasses();
        registerGameModelClasses();
        RunLoop::setMainThread();
        const std::string data = (temp / "data").string();
        Files::createDirectories(data);
        Files::setUserDataDirectory(data);
        Files::setCachesDirectory(Files::join(data, "caches").view());
        DevServer::Options options;
        options.worldDirectory = scaledWorld(temp / "world");
        if (options.worldDirectory.empty()) return;
        server = std::make_unique<DevServer>(options);
        std::string error;
        if (!server->start(error)) {
            std::fprintf(stderr, "bench_frame: the local game server does not start: %s\n", error.c_str());
            return;
        }
        AppInit::setBaseHostOption(String(server->hostAndPort()));
        Application& application = Application::sharedApplication();
        delegate = make<VannicAppDelegate>();
        application.setDelegate(delegate);
        if (!delegate->applicationDidFinishLaunchingWithOptions(application, nullptr)) return;
        const char* pictures[] = {"sample_crop.q7i", "sample_decoration.q7i", "sample_road.q7i", "sample_wall_face.q7i",
                                  "sample_ground.q7i", "sample_building.q7i"};
        ready = RunLoop::main().runUntil(
            [&] {
                Ref<BoardBase> board = BoardBase::ownBoard();
                if (!board || board->cells().size() != static_cast<size_t>(kColumns * kRows)) return false;
                for (const char* picture : pictures)
                    if (!TextureManager::isTextureLoaded(picture)) return false;
                return true;
            },
            60);
        if (!ready) {
            std::fprintf(stderr, "bench_frame: the scaled board did not load within a minute\n");
            return;
        }
        // A forge the camera sees is selected, so its bar shows its remaining time.
        for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells())
            if (cell->isBeingBuilt() && cell->x() >= 240 && cell->z() >= 240) {
                GameControllerBase::instance().setSelectedCell(cell);
                break;
            }
        RunLoop::main().runUntil([] { return false; }, 1);  // the camera settles
        auto* app = dynamic_cast<LumoraAppServices*>(&AppServices::instance());
        app->stopFrameLoop();
        mesa = &GLFunctions::current();
        hand.create();
        VannicCameraBase* camera = DriveEngine::layerFromName("main")->camera();
        for (const Ref<CellBase>& cell : BoardBase::ownBoard()->cells()) {
            Ref<FarmDriveStar> star = cast<FarmDriveStar>(cell->associatedView());
            BillboardPrimitive* picture = star ? star->billboard() : nullptr;
            if (!picture || picture->hidden()) continue;
            const Vertex centre = vertexAdd(picture->offset(), picture->worldPosition());
            // The quad is its size times the square root of two; culled by the billboard's own sphere.
            const float width = picture->width() * picture->scale().x, height = picture->height() * picture->scale().y;
            if (!camera->sphereInFrustumAtPosition(centre, std::sqrt(width * height * 1.41421356f))) continue;
            seen.push_back({centre, width * 0.70710678f, height * 0.70710678f, static_cast<int>(seen.size() % 4)});
        }
        gameFrame();
        size_t queued = 0;
        for (const CRRenderQueueProcessor& queue : CRRenderList::instance().queues()) queued += queue.drawables.size();
        std::printf("cells %d; pictures the camera sees: %zu; draw objects the game queues in a frame: %zu\n", kColumns * kRows,
                    seen.size(), queued);
        // From here the benchmarks move the clock a frame's time each view frame, so the game
        // loop's timers and the views' animations run at their own pace however fast frames come.
        hudClock = make<ManualClock>(Clock::current()->now());
        Clock::setCurrent(hudClock);
    }

    // What the game view does each frame: the controller's update and render steps, then
    // the render core draws the list.
    void gameFrame() {
        GameControllerBase::instance().drawView(Ref<Object>(), 1.0 / 60);
        CoreRenderApi::render();
    }

    // The game view's whole frame: the controller's steps, then the view's swap, which draws
    // the window's views over the world (again only when they changed) and presents.
    void viewFrame() {
        GameControllerBase::instance().drawView(Ref<Object>(), 1.0 / 60);
        dynamic_cast<LumoraAppServices*>(&AppServices::instance())->glView()->swapBuffers();
    }
    EAGLView* view() const { return dynamic_cast<LumoraAppServices*>(&AppServices::instance())->glView(); }

    // One view frame at 60 frames a second: the clock moves a frame's time each frame, so the
    // run loop's and the game loop's timers (the header's refresh five times a second, its
    // counts' ticks, the context menu's forty) and the views' animations run at their own
    // pace however fast the frames come.
    Ref<ManualClock> hudClock;
    void step() {
        hudClock->advance(1.0 / 60);
        RunLoop::main().runOnce();
        viewFrame();
    }

    // Whether the views came to rest: frames until for a second of them no count counts
    // in the header and no layer of the window animates, at most half a minute of them.
    bool settle() {
        UIWindow* window = dynamic_cast<LumoraAppServices*>(&AppServices::instance())->window();
        const GameControllerBase& game = GameControllerBase::instance();
        for (int frame = 0, still = 0; window && frame < 30 * 60; ++frame) {
            step();
            const bool counting = game.isInGameLoopTimedSelector("coinsAnimation") || game.isInGameLoopTimedSelector("experienceAnimation");
            still = counting || animates(*window->layer()) ? 0 : still + 1;
            if (still >= 60) return true;
        }
        return false;
    }
    static bool animates(const CALayer& layer) {
        if (layer.animating()) return true;
        for (const Ref<CALayer>& sub : layer.sublayers())
            if (animates(*sub)) return true;
        return false;
    }

    bool showDialog() {
        if (!dialog) {
            dialog = MessageDialogView::viewWithSuccessMessage("Built!");
            dialog->display();
        }
        return settle();  // the pop-in ends
    }
    // The dialog closes, in half a second of the views' time.
    void closeDialog() {
        if (!dialog) return;
        ViewUtilOverlays::dismissAllDialogs();
        dialog = nullptr;
        for (int i = 0; i < 30; ++i) {
            hudClock->advance(1.0 / 60);
            RunLoop::main().runOnce();
        }
        viewFrame();
    }
    Ref<MessageDialogView> dialog;

    void handFrame() {
        GLFunctions& gl = GLFunctions::current();
        VannicCameraBase* camera = DriveEngine::layerFromName("main")->camera();
        const Axis& axis = camera->axis();
        const CRCameraProperties& matrices = camera->cameraProperties();
        CRMatrix4 projectionView = matrices.projection;
        projectionView.multiply(matrices.modelView);
        gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.useProgram(hand.program);
        gl.uniformMatrix4fv(hand.projectionView, 1, GL_FALSE, projectionView.data);
        gl.enableVertexAttribArray(0);
        gl.enableVertexAttribArray(1);
        gl.enable(GL_BLEND);
        gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        float vertices[4][5];
        const float white[4] = {1, 1, 1, 1};
        for (const Quad& q : seen) {
            const Vertex right = vertexScale(axis.xAxis, q.halfWidth), up = vertexScale(axis.yAxis, q.halfHeight);
            const Vertex corners[4] = {vertexSubtract(vertexSubtract(q.centre, right), up), vertexSubtract(vertexAdd(q.centre, right), up),
                                       vertexAdd(vertexSubtract(q.centre, right), up), vertexAdd(vertexAdd(q.centre, right), up)};
            for (int i = 0; i < 4; ++i) {
                vertices[i][0] = corners[i].x;
                vertices[i][1] = corners[i].y;
                vertices[i][2] = corners[i].z;
                vertices[i][3] = static_cast<float>(i & 1);
                vertices[i][4] = static_cast<float>(i >> 1);
            }
            gl.bindTexture(GL_TEXTURE_2D, hand.textures[q.texture]);
            gl.uniform4fv(hand.colour, 1, white);
            gl.vertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof vertices[0], &vertices[0][0]);
            gl.vertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof vertices[0], &vertices[0][3]);
            gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        gl.disableVertexAttribArray(0);
        gl.disableVertexAttribArray(1);
    }
};

World& world() {
    static World w;
    return w;
}

template <bool Recording>
void onTable(benchmark::State& state, void (World::*frame)()) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("the scaled board did not load");
        return;
    }
    w.recording.setLogging(false);
    GLFunctions::setCurrent(Recording ? static_cast<GLFunctions*>(&w.recording) : w.mesa);
    for (auto _ : state) (w.*frame)();
    if (!Recording) w.mesa->finish();
    GLFunctions::setCurrent(w.mesa);
}

// The game screen's page, or nil (with the benchmark skipped) when it is not up.
GameViewControllerBase* gamePage(benchmark::State& state) {
    auto* page = dynamic_cast<GameViewControllerBase*>(CallCenter::currentInstanceOfViewController("GameViewController").get());
    if (!page || !page->isViewLoaded() || !page->view()->window()) {
        state.SkipWithError("the game screen is not up");
        return nullptr;
    }
    return page;
}

// The states a view frame is measured in, each set here before it is measured; the HUD
// animating once more on Mesa.
enum class Views { Hud, HudAnimating, DialogUp, DialogPopping, LabelTicking, HudAnimatingMesa };
constexpr size_t kStates = 6;

// Per state, over all its benchmark's runs (the summary's figures; each run's counters are its
// own): the pictures kept, the layers drawn and bytes handed to GL in the frames measured,
// and for a ratio each side's frames and CPU seconds.
struct ViewFigures {
    double kept = 0, frames = 0, drawn = 0, bytes = 0;
    double viewSeconds = 0, boardFrames = 0, boardSeconds = 0;
    double drawnPerFrame() const { return frames > 0 ? drawn / frames : 0; }
    double bytesPerFrame() const { return frames > 0 ? bytes / frames : 0; }
    // The views' frame over the board's alone, each side's mean.
    double ratio() const { return frames > 0 && boardFrames > 0 && boardSeconds > 0 ? viewSeconds / frames / (boardSeconds / boardFrames) : 0; }
    // What was added since the earlier figures: one run's own frames.
    ViewFigures since(const ViewFigures& e) const {
        ViewFigures d = *this;
        d.frames -= e.frames, d.viewSeconds -= e.viewSeconds, d.boardFrames -= e.boardFrames, d.boardSeconds -= e.boardSeconds;
        d.drawn -= e.drawn, d.bytes -= e.bytes;
        return d;
    }
};
ViewFigures& figures(Views v) {
    static std::array<ViewFigures, kStates> all{};
    return all[static_cast<size_t>(v)];
}

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The header's cash starts counting up to a new amount, as after log-in (a count takes 1.5 s);
// the player's level stays.
void startCount() {
    if (UserInfoBase* user = GameContextBase::instance().heldUserInfo()) user->setCash(user->cash() + 1000000);
}
constexpr int kCountFrames = 90;

// Puts the HUD as after log-in: the quest arrows flashing (at most 100 flashes of 1.4 s) and
// the cash counting up (started again by the frames every count's length); or at rest, the
// flashes and counts over and their ends handled. False when the views do not come to rest.
bool setHud(World& w, GameViewControllerBase& page, bool animating) {
    w.closeDialog();
    w.hudClock->advance(kHudSettleSeconds);
    RunLoop::main().runOnce();
    if (!w.settle()) return false;
    if (animating) {
        startCount();
        for (const Ref<UIImageView>& arrow : page.questExternalArrows())
            if (arrow) TutorialHelper::service()->flashArrow(Ref<Object>(arrow), 100, true);
        RunLoop::main().runOnce();
    }
    return true;
}

// A ratio's two sides take turns of this many frames.
constexpr int kTurnFrames = 16;

// One state's view frames, on the recording table or on Mesa (each frame waiting until GL
// has drawn it, as a display's swap waits). With `beside` the board alone runs in turns with
// them, the window's views taken off the frame, each frame timed on the same clock; the frames
// that take the views off and put them back (GL handed every picture again) count for
// neither side.
void onViews(benchmark::State& state, Views kind, bool beside) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("the scaled board did not load");
        return;
    }
    GameViewControllerBase* page = gamePage(state);
    if (!page) return;
    const bool mesa = kind == Views::HudAnimatingMesa;
    const bool animating = kind == Views::HudAnimating || mesa;
    GLFunctions::setCurrent(w.mesa);
    if (!setHud(w, *page, animating) || (kind == Views::DialogUp && !w.showDialog())) {
        state.SkipWithError("the views do not come to rest");
        return;
    }
    Ref<UIWindow> window(page->view()->window());
    Ref<UILabel> ticking;
    if (kind == Views::LabelTicking) {
        ticking = make<UILabel>(makeRect(240, 150, 80, 20));
        ticking->setText("0:00");
        window->addSubview(ticking.get());
        w.step();
    }
    EAGLView* view = w.view();
    w.recording.setLogging(false);
    if (!mesa) GLFunctions::setCurrent(&w.recording);
    // Mesa's own threads rasterise: its side counts the whole process's time.
    const clockid_t clock = mesa ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID;
    int ticks = 0, counted = 0;
    auto frame = [&] {
        if (ticking && ++ticks % 60 == 0) ticking->setText(format("0:%02d", ticks / 60 % 60));
        if (animating && ++counted % kCountFrames == 0) startCount();
        w.step();
        if (mesa) w.mesa->finish();
    };
    ViewFigures& f = figures(kind);
    const ViewFigures earlier = f;
    double kept = 0;
    int sincePop = 1000, turn = 0;
    for (auto _ : state) {
        if (beside && turn++ % kTurnFrames == 0) {
            state.PauseTiming();
            view->setViewTree(nullptr);
            frame();
            for (int i = 0; i < kTurnFrames; ++i) {
                const double start = cpuSeconds(clock);
                frame();
                f.boardSeconds += cpuSeconds(clock) - start;
                f.boardFrames += 1;
            }
            view->setViewTree(window.get());
            frame();
            state.ResumeTiming();
        }
        if (kind == Views::DialogPopping && sincePop >= 30) {
            // A new dialog every half second: its wrapper fades in, then it scales in.
            state.PauseTiming();
            GLFunctions::setCurrent(w.mesa);
            w.closeDialog();
            w.dialog = MessageDialogView::viewWithSuccessMessage("Built!");
            w.dialog->display();
            GLFunctions::setCurrent(&w.recording);
            sincePop = 0;
            state.ResumeTiming();
        }
        const double start = cpuSeconds(clock);
        frame();
        f.viewSeconds += cpuSeconds(clock) - start;
        ++sincePop;
        const CompositorFigures& c = view->compositorFigures();
        f.frames += 1;
        f.drawn += static_cast<double>(c.layersDrawn);
        f.bytes += static_cast<double>(c.bytesUploaded);
        kept = std::max(kept, static_cast<double>(c.backingBytes));
    }
    GLFunctions::setCurrent(w.mesa);
    if (ticking) ticking->removeFromSuperview();
    w.closeDialog();
    f.kept = std::max(f.kept, kept);
    const ViewFigures run = f.since(earlier);
    state.counters["layers_drawn"] = run.drawnPerFrame();
    state.counters["bytes_to_gl"] = run.bytesPerFrame();
    state.counters["kept_bytes"] = kept;
    if (beside) state.counters["x_board_alone"] = run.ratio();
}

void BM_HudFrameRecording(benchmark::State& state) { onViews(state, Views::Hud, true); }
void BM_HudAnimatingRecording(benchmark::State& state) { onViews(state, Views::HudAnimating, true); }
void BM_ViewFrameDialogUpRecording(benchmark::State& state) { onViews(state, Views::DialogUp, true); }
void BM_ViewFrameDialogPoppingRecording(benchmark::State& state) { onViews(state, Views::DialogPopping, false); }
void BM_LabelTickingRecording(benchmark::State& state) { onViews(state, Views::LabelTicking, false); }
// What the GPU pays for the pictures; LP_NUM_THREADS=0 keeps Mesa's drawing in the frame's
// thread, steadier on a loaded machine.
void BM_HudAnimatingMesa(benchmark::State& state) { onViews(state, Views::HudAnimatingMesa, true); }
void BM_GameFrameRecording(benchmark::State& state) { onTable<true>(state, &World::gameFrame); }
void BM_HandFrameRecording(benchmark::State& state) { onTable<true>(state, &World::handFrame); }
void BM_GameFrameMesa(benchmark::State& state) { onTable<false>(state, &World::gameFrame); }
void BM_HandFrameMesa(benchmark::State& state) { onTable<false>(state, &World::handFrame); }

BENCHMARK(BM_HudFrameRecording)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HudAnimatingRecording)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewFrameDialogUpRecording)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewFrameDialogPoppingRecording)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelTickingRecording)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameRecording)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandFrameRecording)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameMesa)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandFrameMesa)->Apply(bench::withMin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HudAnimatingMesa)->Apply(bench::withMin)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        const double window = 1136.0 * 640 * 4;
        std::printf("2,000 cells, a frame's update + render: recording table %.3f ms (goal <= 1.5 ms), %.1fx the hand-written loop; "
                    "Mesa %.3f ms, %.1fx the hand-written loop\n",
                    t.best("BM_GameFrameRecording"), t.ratio("BM_GameFrameRecording", "BM_HandFrameRecording"), t.best("BM_GameFrameMesa"),
                    t.ratio("BM_GameFrameMesa", "BM_HandFrameMesa"));
        const ViewFigures &hud = figures(Views::Hud), &animating = figures(Views::HudAnimating), &dialog = figures(Views::DialogUp),
                          &popping = figures(Views::DialogPopping), &ticking = figures(Views::LabelTicking),
                          &mesa = figures(Views::HudAnimatingMesa);
        std::printf("the same with the game screen's header and HUD up and at rest: recording table %.3f ms (goal <= 1.5 ms), %.2fx the "
                    "board alone; %.3f layers drawn and %.0f bytes to GL a frame\n",
                    t.best("BM_HudFrameRecording"), hud.ratio(), hud.drawnPerFrame(), hud.bytesPerFrame());
        std::printf("the HUD animating as after log-in: %.3f ms (goal <= 1.5 ms), %.2fx the board alone (goal <= 2x); %.2f layers drawn "
                    "and %.0f bytes to GL a frame; on Mesa (its threads included) %.3f ms, %.2fx the Mesa board alone (goal <= 2x)\n",
                    t.best("BM_HudAnimatingRecording"), animating.ratio(), animating.drawnPerFrame(), animating.bytesPerFrame(),
                    t.best("BM_HudAnimatingMesa/process_time"), mesa.ratio());
        std::printf("a dialog up and unchanged: %.2fx the board alone (goal <= 1.2x), %.3f layers drawn and %.0f bytes to GL a frame; "
                    "while it pops in: %.3f ms (goal <= 1.5 ms), %.2f layers drawn and %.0f bytes a frame\n",
                    dialog.ratio(), dialog.drawnPerFrame(), dialog.bytesPerFrame(), t.best("BM_ViewFrameDialogPoppingRecording"),
                    popping.drawnPerFrame(), popping.bytesPerFrame());
        std::printf("one label changing every second: %.3f ms, %.3f layers drawn and %.0f bytes to GL a frame\n",
                    t.best("BM_LabelTickingRecording"), ticking.drawnPerFrame(), ticking.bytesPerFrame());
        std::printf("pictures kept for the HUD with a dialog up: %.0f bytes, %.2fx the window's (goal <= 4x)\n", dialog.kept,
                    dialog.kept / window);
    });
}
