#pragma once
// A movie player stand-in: this platform decodes no video. It finds the movie file,
// reports a load state once asked to prepare, shows no frames, and finishes at once when
// played, so whoever waits for the end of a movie goes on.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/String.h"

class UIView;

class MoviePlayerController : public Object {
    DECLARE_CLASS(MoviePlayerController, Object)
public:
    // Load states, as the platform numbers them.
    enum : long { LoadStateUnknown = 0, LoadStatePlayable = 1, LoadStatePlaythroughOK = 2 };
    enum : long { ControlStyleNone = 0, ControlStyleEmbedded = 1, ControlStyleFullscreen = 2 };
    enum : long { ScalingModeNone = 0, ScalingModeAspectFit = 1, ScalingModeAspectFill = 2, ScalingModeFill = 3 };
    // Posted with the player as object.
    static constexpr const char* kLoadStateDidChangeNotification = "MPMoviePlayerLoadStateDidChangeNotification";
    static constexpr const char* kPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";

    MoviePlayerController();
    explicit MoviePlayerController(const String& path);
    ~MoviePlayerController() override;

    const String& contentPath() const { return path_; }
    // Unknown until prepared; playable then when the file exists.
    long loadState() const { return loadState_; }
    long controlStyle() const { return controlStyle_; }
    void setControlStyle(long style) { controlStyle_ = style; }
    long scalingMode() const { return scalingMode_; }
    void setScalingMode(long mode) { scalingMode_ = mode; }
    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    bool isPlaying() const { return playing_; }
    // A view that stays empty.
    UIView* view();

    // Reads whether the file is there; the new load state is posted on the next pass of
    // the main loop, or, without a file, the end of the movie.
    void prepareToPlay();
    // The movie has nothing to show: the end is posted on the next pass of the main loop.
    void play();
    // Ends a playing movie now (posting the end); nothing when none plays.
    void stop();

private:
    void finish();
    String path_;
    long loadState_ = LoadStateUnknown;
    long controlStyle_ = ControlStyleEmbedded;
    long scalingMode_ = ScalingModeAspectFit;
    bool fullscreen_ = false;
    bool playing_ = false;
    Ref<UIView> view_;
};
