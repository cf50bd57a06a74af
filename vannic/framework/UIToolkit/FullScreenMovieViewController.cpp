#include "vannic/framework/UIToolkit/FullScreenMovieViewController.h"

#include <numbers>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIGeometry.h"
#include "base/platform/ui/UIView.h"

// The application frame is the screen in portrait terms; the game turns it a quarter.

BEGIN_METHODS(FullScreenMovieViewController)
    METHOD("show", &FullScreenMovieViewController::show)
    METHOD("loadStateChanged", &FullScreenMovieViewController::loadStateChanged)
    METHOD("playBackDidFinish", &FullScreenMovieViewController::playBackDidFinish)
END_METHODS

FullScreenMovieViewController::~FullScreenMovieViewController() = default;

void FullScreenMovieViewController::initWithName(const String& name, const String& type, Object* delegate, bool) {
    setDelegate(delegate);
    Ref<Bundle> bundle = Bundle::mainBundle();
    const String path = bundle ? bundle->pathForResource(name, type) : String();
    if (path.isEmpty()) {
        playBackDidFinish();
        return;
    }
    mplayer_ = make<MoviePlayerController>(path);
}

void FullScreenMovieViewController::loadView() {
    Ref<UIView> view = make<UIView>(ScreenMetrics::flippedRect());
    view->setBackgroundColor(UIColor::blackColor());
    setView(view.get());
}

void FullScreenMovieViewController::show() {
    // Without a player the movie has already ended.
    if (!mplayer_) return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    mplayer_->setScalingMode(MoviePlayerController::ScalingModeAspectFit);
    mplayer_->setControlStyle(MoviePlayerController::ControlStyleNone);
    mplayer_->setFullscreen(true);
    mplayer_->prepareToPlay();
    // Only this controller's player: another movie's notices are not ours.
    loadStateObserver_ = center.observe(MoviePlayerController::kLoadStateDidChangeNotification, mplayer_.get(),
                                        [this](const Notification&) { loadStateChanged(); });
    finishObserver_ = center.observe(MoviePlayerController::kPlaybackDidFinishNotification, mplayer_.get(),
                                     [this](const Notification&) { playBackDidFinish(); });
}

void FullScreenMovieViewController::loadStateChanged() {
    if (!mplayer_ || mplayer_->loadState() == MoviePlayerController::LoadStateUnknown) return;
    loadStateObserver_.reset();
    const Rect app = ScreenMetrics::flippedRect();
    const Rect turned = makeRect(app.origin.x, app.origin.y, app.size.height, app.size.width);
    UIView* own = view();
    own->setFrame(turned);
    own->setCenter(Point{app.size.width / 2, app.size.height / 2});
    own->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
    mplayer_->view()->setFrame(turned);
    own->addSubview(mplayer_->view());
    mplayer_->play();
}

void FullScreenMovieViewController::playBackDidFinish() {
    finishObserver_.reset();
    Ref<FullScreenMovieViewController> keep(this);
    dismissViewControllerAnimated(true, nullptr);
    if (Ref<Object> target = delegate(); target && respondsToSelector(target.get(), "playBackDidFinish"))
        performSelector(target.get(), "playBackDidFinish");
}
