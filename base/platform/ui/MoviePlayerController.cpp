#include "base/platform/ui/MoviePlayerController.h"

#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIView.h"

DEFINE_CLASS(MoviePlayerController)

MoviePlayerController::MoviePlayerController() = default;

MoviePlayerController::MoviePlayerController(const String& path) : path_(path) {}

MoviePlayerController::~MoviePlayerController() = default;

UIView* MoviePlayerController::view() {
    if (!view_) view_ = make<UIView>();
    return view_.get();
}

void MoviePlayerController::prepareToPlay() {
    if (path_.isEmpty() || !Files::fileExists(path_)) {
        // As a player that cannot open its movie: it ends, so nobody waits for it.
        LOG_DIAG("Movie: no file at \"%s\"", path_.c_str());
        RunLoop::main().perform(this, [this] { finish(); });
        return;
    }
    if (loadState_ != LoadStateUnknown) return;
    loadState_ = LoadStatePlayable | LoadStatePlaythroughOK;
    RunLoop::main().perform(this, [this] {
        NotificationCenter::defaultCenter().post(kLoadStateDidChangeNotification, Value(Ref<Object>(this)));
    });
}

void MoviePlayerController::play() {
    if (playing_) return;
    playing_ = true;
    RunLoop::main().perform(this, [this] {
        if (playing_) finish();
    });
}

void MoviePlayerController::stop() {
    if (playing_) finish();
}

void MoviePlayerController::finish() {
    playing_ = false;
    NotificationCenter::defaultCenter().post(kPlaybackDidFinishNotification, Value(Ref<Object>(this)));
}
