#pragma once
// Plays one movie of the application bundle full screen without controls, turned a
// quarter turn for the landscape game, and tells its delegate ("playBackDidFinish") when
// the movie ends; it dismisses itself then. A movie missing from the bundle ends at once,
// while the controller is being made. Main thread only.
//
// Made with make<FullScreenMovieViewController>() followed by initWithName.

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/MoviePlayerController.h"
#include "base/platform/ui/UIViewController.h"

class FullScreenMovieViewController : public UIViewController {
    DECLARE_CLASS(FullScreenMovieViewController, UIViewController)
public:
    FullScreenMovieViewController() = default;
    ~FullScreenMovieViewController() override;

    // The sound flag has no effect.
    void initWithName(const String& name, const String& type, Object* delegate, bool soundEnabled = true);
    // A black view the size of the application frame.
    void loadView() override;
    // Prepares playback; the movie plays once its load state is known.
    void show();
    void loadStateChanged();
    void playBackDidFinish();

    const Ref<MoviePlayerController>& mplayer() const { return mplayer_; }
    Ref<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }

private:
    Ref<MoviePlayerController> mplayer_;
    WeakRef<Object> delegate_;
    ObserverToken loadStateObserver_;
    ObserverToken finishObserver_;
};
