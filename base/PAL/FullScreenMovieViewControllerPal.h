#pragma once
// A screen that plays one movie of the application bundle over everything, and goes away
// when the movie ends or is skipped.

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/ui/MoviePlayerController.h"
#include "base/platform/ui/UIViewController.h"

// What the movie screen asks of the game: the background music stops when the player
// comes back to a movie, and the back key asks whether to quit. The game installs its
// answers (SingletonSlot<MovieScreenServices>::install); until then nothing happens.
class MovieScreenServices : public Object {
    DECLARE_SINGLETON(MovieScreenServices)
public:
    virtual void stopMusic() {}
    virtual void showQuitPopup() {}
};

class FullScreenMovieViewControllerPal : public UIViewController {
    DECLARE_CLASS(FullScreenMovieViewControllerPal, UIViewController)
public:
    FullScreenMovieViewControllerPal();
    // initWithName:ofType: the file is looked up in the bundle's top folder.
    FullScreenMovieViewControllerPal(const String& name, const String& type);
    ~FullScreenMovieViewControllerPal() override;

    const Ref<MoviePlayerController>& mplayer() const { return mplayer_; }

    // A black view the size of the screen.
    void loadView() override;
    void show();
    bool canSkip() const { return true; }
    void skip();
    void backPressed();

private:
    void loadStateChanged();
    void playBackDidFinish();
    void playBackDidResume();
    Ref<MoviePlayerController> mplayer_;
    ObserverToken loadStateObserver_;
    ObserverToken finishObserver_;
    ObserverToken activeObserver_;
};
