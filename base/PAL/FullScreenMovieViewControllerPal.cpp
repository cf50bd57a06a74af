#include "base/PAL/FullScreenMovieViewControllerPal.h"

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIView.h"

DEFINE_CLASS(FullScreenMovieViewControllerPal)

FullScreenMovieViewControllerPal::FullScreenMovieViewControllerPal() = default;

FullScreenMovieViewControllerPal::FullScreenMovieViewControllerPal(const String& name, const String& type) {
    Ref<Bundle> bundle = Bundle::mainBundle();
    mplayer_ = make<MoviePlayerController>(bundle ? bundle->pathForResource(name, type) : String());
}

FullScreenMovieViewControllerPal::~FullScreenMovieViewControllerPal() = default;

void FullScreenMovieViewControllerPal::loadView() {
    Ref<UIView> view = make<UIView>(ScreenMetrics::rect());
    view->setBackgroundColor(UIColor::blackColor());
    setView(view.get());
}

void FullScreenMovieViewControllerPal::show() {
    if (!mplayer_) return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Observed before preparing: the stand-in answers its load state on the next pass.
    loadStateObserver_ = center.observe(MoviePlayerController::kLoadStateDidChangeNotification, mplayer_.get(),
                                        [this](const Notification&) { loadStateChanged(); });
    mplayer_->setControlStyle(MoviePlayerController::ControlStyleNone);
    mplayer_->setFullscreen(true);
    mplayer_->prepareToPlay();
    finishObserver_ = center.observe(MoviePlayerController::kPlaybackDidFinishNotification, mplayer_.get(),
                                     [this](const Notification&) { playBackDidFinish(); });
    activeObserver_ = center.observe(Application::kDidBecomeActiveNotification, nullptr,
                                     [this](const Notification&) { playBackDidResume(); });
}

void FullScreenMovieViewControllerPal::skip() {
    if (mplayer_) mplayer_->stop();
}

void FullScreenMovieViewControllerPal::backPressed() { MovieScreenServices::instance().showQuitPopup(); }

void FullScreenMovieViewControllerPal::loadStateChanged() {
    if (mplayer_->loadState() == MoviePlayerController::LoadStateUnknown) return;
    loadStateObserver_.reset();
    const Rect frame = makeRect(0, 0, ScreenMetrics::orientedWidth(), ScreenMetrics::orientedHeight());
    view()->setFrame(frame);
    mplayer_->view()->setFrame(frame);
    view()->addSubview(mplayer_->view());
    mplayer_->play();
}

void FullScreenMovieViewControllerPal::playBackDidResume() {
    MovieScreenServices::instance().stopMusic();
    mplayer_->play();
}

void FullScreenMovieViewControllerPal::playBackDidFinish() {
    finishObserver_.reset();
    activeObserver_.reset();
    Ref<FullScreenMovieViewControllerPal> keep(this);
    dismissViewControllerAnimated(true, nullptr);
}
