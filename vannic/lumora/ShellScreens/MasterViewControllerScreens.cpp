// The root controller's title screen and intro, push permission, mandatory notices,
// sounds and rotation.

#include <cmath>

#include "base/PAL/Device.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/Q7Log/Q7CrashReporter.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/UserDefaults.h"
#include "base/platform/ui/UIActivityIndicatorView.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"

namespace {

constexpr double kQuarterTurn = 1.5707963705062866;

GameContextBase& gameContext() { return GameContextBase::instance(); }
MasterViewControllerServices& rootServices() { return MasterViewControllerServices::instance(); }

String localizedText(const char* key) {
    Ref<Bundle> bundle = Bundle::mainBundle();
    return bundle ? bundle->localizedStringForKey(key, "", String()) : String(key);
}

Ref<Object> gameScreen() { return CallCenter::currentInstanceOfViewController("GameViewController"); }

// The image of the user defaults' custom splash, when it is one the cache holds; else the
// application's launch image for the device.
Ref<UIImage> titleScreenImage() {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    const bool tablet = ViewUtil::isTablet();
    const char* key = tablet ? "customSplashScreenHDLandscape" : "customSplashScreen";
    const long long expiry = defaults->objectForKey("customSplashExpiryTime").longLongValue();
    if (expiry != 0 && expiry <= static_cast<long long>(AppDelegateBase::absoluteTimeGetCurrent())) defaults->removeObjectForKey(key);
    // A value that is no text names no cached image.
    const Value custom = defaults->objectForKey(key);
    if (custom.isString() && !custom.string().isEmpty()) {
        if (Ref<UIImage> image = ImageUtil::getCachedImageForKey(custom.string())) return image;
    }
    const char* name = tablet                                 ? "default_hd-Landscape"
                       : ScreenMetrics::isIphone6Display()     ? "Default-667h@2x"
                       : ScreenMetrics::isIphone6PlusDisplay() ? "Default-736h@3x"
                       : ScreenMetrics::isRetina4Display()     ? "Default-568h@2x"
                                                               : "Default";
    Ref<UIImage> image = nonCachedPngImageNamed(name);
    return image ? image : nonCachedPngImageNamed("Default");
}

// A dialog of the class made by its init operation with the argument; nil when either is
// unknown to this build.
Ref<Object> dialogOfClass(std::string_view className, std::string_view init, const Value& argument) {
    const ClassInfo* cls = ClassRegistry::classNamed(className);
    Ref<Object> dialog = cls ? cls->createInstance() : Ref<Object>();
    return dialog ? performSelector(dialog.get(), init, {argument}).object() : Ref<Object>();
}

}  // namespace

// ---------------------------------------------------------------- title screen

void MasterViewController::showTitleScreen() {
    if (titleScreenShown()) return;
    setTitleScreenShown(true);
    displayOrientedTitleScreen();
    completeIntroSequence();
    startUpTimer_ = RunLoop::main().scheduleTimer(0.1, 0, [this] { initializeRandomObjects(); }, this);
}

void MasterViewController::displayOrientedTitleScreen() {
    Ref<AppDelegateBase> delegate = AppDelegateBase::instance();
    if (delegate && delegate->hasLoadedBefore()) return;
    if (titleImage()) titleImage()->removeFromSuperview();
    Ref<UIImageView> title = make<UIImageView>(titleScreenImage());
    setTitleImage(title.get());
    const bool tablet = ViewUtil::isTablet();
    double angle = 0;
    if (Device::platformLevelAtLeast("8")) angle = tablet ? 0 : -kQuarterTurn;
    else if (tablet) angle = interfaceOrientation() == 4 ? -kQuarterTurn : kQuarterTurn;
    else if (ScreenMetrics::baseOrientationLandscape()) angle = -kQuarterTurn;
    if (angle != 0) title->setTransform(AffineTransform::makeRotation(angle));
    UIView* root = view();
    title->setCenter(Point{root->bounds().size.width / 2, root->bounds().size.height / 2});
    root->addSubview(title.get());
    root->bringSubviewToFront(title.get());

    // The image lies turned on a phone: its own width is the screen's height.
    const double a = std::trunc(tablet ? ScreenMetrics::width() : ScreenMetrics::height());
    const double b = std::trunc(tablet ? ScreenMetrics::height() : ScreenMetrics::width());
    Ref<UIActivityIndicatorView> indicator = make<UIActivityIndicatorView>(UIActivityIndicatorView::StyleWhiteLarge);
    const Size size = indicator->frame().size;
    indicator->setFrame(Rect{std::trunc((a - size.width) / 2), std::trunc((b - size.height) / 2), size.width, size.height});
    title->addSubview(indicator.get());
    indicator->startAnimating();
}

void MasterViewController::initializeRandomObjects() {
    CallCenter::getInstanceOfViewController("GameViewController");
    completeIntroSequence();
}

void MasterViewController::completeLoginIntroStep() {
    // The log-in's jump made the game screen the delayed start-up would make, and the title
    // hides it: waiting for the timer would only keep the page hidden.
    ViewControllerBase* page = currentViewController();
    if (page && page->view()->isHidden() && startUpTimer_ && startUpTimer_->isValid() &&
        CallCenter::currentInstanceOfViewController("GameViewController")) {
        startUpTimer_->invalidate();
        initializeRandomObjects();
    }
    completeIntroSequence();
}

void MasterViewController::completeIntroSequence() {
    if (++introSteps_ != 3) return;
    if (Ref<AppDelegateBase> delegate = AppDelegateBase::instance()) delegate->setHasLoadedBefore(true);
    rootServices().showGLViewWithGameController();
    AppServices::instance().startFrameLoop();
    if (currentViewController()) currentViewController()->view()->setHidden(false);
    UIView* title = titleImage();
    UIView::animateWithDuration(0.6, [title] {
        if (title) title->setAlpha(0);
    });
    RunLoop::main().scheduleTimer(0.7, 0, [] {
        performSelector(CallCenter::getInstanceOfViewController("MasterViewController").get(), "cleanUpTitleScreen");
    }, this);
    const Value surfacing = gameContext().appConstantForKey("flexiblePNSurfacingTimes");
    if (surfacing.isNilOrNull()) {
        RunLoop::main().scheduleTimer(3, 0, [this] { requestPushNotification(); }, this);
    } else if (const auto* times = surfacing.ptr<Dictionary>()) {
        const double seconds = times->objectForKey("autoShow").doubleValue();
        if (seconds > 0)
            RunLoop::main().scheduleTimer(seconds, 0, [] { GameControllerBase::instance().checkPushNotificationSettings(); }, this);
    }
}

void MasterViewController::cleanUpTitleScreen() {
    if (!titleScreenShown()) return;
    setTitleScreenShown(false);
    removeTitleScreen();
    setHasLoaded(true);
    rootServices().updateNoticeButton();
    performSelector(gameScreen().get(), "updateNeighborGiftingButton");
    if (currentViewController()) currentViewController()->view()->setHidden(false);
}

// ---------------------------------------------------------------- push permission

void MasterViewController::requestPushNotification() {
    if (performSelector(ClassFactory::instance().objectWithName("TutorialHelper").get(), "isUserInTutorial").boolValue()) return;
    Ref<UserInfoBase> player = gameContext().userInfo();
    const long long minimum = gameContext().appConstantForKey("minimumLevelForPushNotification").longLongValue();
    if (!player || player->level() < minimum || hasRequestedPushNotification()) return;
    // Where the platform cannot ask, nothing was requested.
    if (!rootServices().registerForPushNotifications(7)) return;
    setHasRequestedPushNotification(true);
    RunLoop::main().scheduleTimer(3, 0, [this] { checkPNFlag(); }, this);
}

void MasterViewController::checkPNFlag() {
    Ref<UserInfoBase> player = gameContext().userInfo();
    if (!hasRequestedPushNotification() || !player || !player->savedState()) return;
    if (player->savedState()->boolForKey("hasRequestedPushNotification")) return;
    player->savedState()->setBOOL(true, Value("hasRequestedPushNotification"));
    Ref<UserInfoChangeEvent> event = make<UserInfoChangeEvent>();
    event->time = gameContext().now();
    event->setting = "hasRequestedPushNotification";
    event->value = "1";
    gameContext().addChangeEvent(*event);
}

// ---------------------------------------------------------------- mandatory notices

bool MasterViewController::shouldProcessNextMandatoryNotice() {
    if (!GameControllerBase::instance().messageCenterShownBefore()) return false;
    const bool fighting = performSelector(gameScreen().get(), "isFightInProgress").boolValue();
    if (!fighting && rootServices().showAdDialogs()) return false;
    Ref<Array> notices = gameContext().mandatoryNotices();
    return notices && !notices->isEmpty();
}

Ref<XibDialogDeck> MasterViewController::buildNoticeDialogDeck() {
    Ref<Array> notices = gameContext().mandatoryNotices();
    if (!notices) return {};
    Ref<BoardBase> board = BoardBase::currentBoard();
    const int32_t boardVersion = board ? board->boardVersion() : 0;
    const std::vector<Value> waiting(notices->begin(), notices->end());
    for (const Value& entry : waiting) {
        // Anything else in the list is no notice: it can never show, and stays.
        Ref<DisplayNotice> notice = entry.as<DisplayNotice>();
        if (!notice) continue;
        if (notice->boardVersion() > 0 && notice->boardVersion() != boardVersion) {
            notices->removeObject(entry);
            continue;
        }
        if (!notice->readyToShow()) continue;
        Ref<XibDialogDeck> deck = make<XibDialogDeck>();
        const bool shown = showMandatoryNotice(notice, deck);
        if (shown && deck->dialogs().empty()) {
            noteUnmadeNotice(*notice);
            continue;
        }
        notices->removeObject(entry);
        return shown ? deck : Ref<XibDialogDeck>();
    }
    return {};
}

void MasterViewController::noteUnmadeNotice(DisplayNotice& notice) {
    std::erase_if(unmadeNotices_, [](const WeakRef<Object>& seen) { return !seen.lock(); });
    for (const WeakRef<Object>& seen : unmadeNotices_)
        if (seen.lock().get() == &notice) return;
    unmadeNotices_.emplace_back(&notice);
    LOG_DIAG("MasterViewController: no dialog could be made for a %s; it stays queued", notice.className());
}

bool MasterViewController::showMandatoryNotice(const Ref<Object>& object, const Ref<XibDialogDeck>& deck) {
    Ref<DisplayNotice> notice = cast<DisplayNotice>(object);
    if (!notice || !deck || !notice->readyToShow()) return false;
    if (Ref<Object> view = GameControllerBase::instance().viewForMandatoryNotice(notice)) {
        deck->addDialog(view);
        return true;
    }
    if (notice->isKindOfClassNamed("MandatoryNotice")) {
        addMandatoryNoticeToDeck(deck, notice, localizedText("S_HEADER_SUCCESS"), "header_success.png");
        return true;
    }
    if (const NoticeDialogClass* kind = noticeDialogClass(*notice)) {
        deck->addDialog(dialogOfClass(kind->dialog, kind->init, Value(notice)));
        return true;
    }
    if (notice->isKindOfClassNamed("QuestIntroNotice")) {
        Ref<Object> quest(valueForKey(*notice, "quest").object());
        if (!quest || !performSelector(quest.get(), "isNew").boolValue() ||
            performSelector(quest.get(), "isCostlessExpiredQuest").boolValue())
            return false;
        if (performSelector(quest.get(), "hasMandatoryIllustrationView").boolValue()) {
            performSelector(gameScreen().get(), "tryToShowQuestIllustrationDialogViewWithQuest:", {Value(quest)});
            return false;
        }
        deck->addDialog(dialogOfClass("QuestAlertDialogView", "initWithQuest:", Value(quest)));
        return true;
    }
    if (notice->isKindOfClassNamed("QuestCompletionNotice")) {
        deck->addDialog(dialogOfClass("QuestCompleteDialogView", "initWithQuest:", valueForKey(*notice, "quest")));
        return true;
    }
    if (notice->isKindOfClassNamed("DynamicNoticeBase")) {
        deck->addDialog(performSelector(gameScreen().get(), "getDynamicDialogView:", {Value(notice)}).object());
        return true;
    }
    return false;
}

void MasterViewController::addMandatoryNoticeToDeck(const Ref<XibDialogDeck>& deck, const Ref<Object>& object,
                                                    const String& headerText, const String& headerImage) {
    Ref<MandatoryNotice> notice = cast<MandatoryNotice>(object);
    if (!notice || !deck) return;
    if (notice->text().isEmpty()) {
        deck->addDialog(dialogOfClass("MandatoryDialogView", "initWithMandatoryNotice:", Value(notice)));
        return;
    }
    Ref<Dictionary> fields = Dictionary::mutableDictionary();
    fields->setObject(Value(notice->headerText().isEmpty() ? headerText : notice->headerText()), Value("title"));
    fields->setObject(Value(headerImage.isEmpty() ? String("header_success.png") : headerImage), Value("headerImage"));
    fields->setObject(Value(notice->text()), Value("description"));
    const std::pair<const char*, String> optional[] = {
        {"action", notice->action()}, {"buttonImage", notice->buttonImage()}, {"backgroundImage", notice->backgroundImage()}};
    for (const auto& [key, value] : optional) {
        if (!value.isEmpty()) fields->setObject(Value(value), Value(key));
    }
    if (!notice->buttonText().isNil()) fields->setObject(Value(notice->buttonText()), Value("buttonText"));
    fields->setObject(Value(notice), Value("notice"));
    deck->addDialog(MessageDialogView::viewWithDictionary(fields.get()));
}

void MasterViewController::displayErrorMandatoryNotices() {
    Ref<Array> notices = gameContext().mandatoryNotices();
    if (!notices) return;
    Ref<XibDialogDeck> deck = make<XibDialogDeck>();
    bool added = false;
    for (const Value& entry : *notices) {
        Ref<MandatoryNotice> notice = entry.as<MandatoryNotice>();
        if (!notice) continue;
        addMandatoryNoticeToDeck(deck, notice, localizedText("S_HEADER_FAILURE"), "header_failure.png");
        added = true;
    }
    if (added) DialogDeckTracker::instance().show(deck);
}

// ---------------------------------------------------------------- sounds

void MasterViewController::playSound(const String& name) {
    if (hasLoaded()) SoundEffect::play(name);
}

void MasterViewController::playSoundForAction(const String& action) {
    if (hasLoaded()) SoundEffect::playForAction(action);
}

void MasterViewController::playTapSound() { playSoundForAction("tapAction"); }

// ---------------------------------------------------------------- rotation

namespace {
// Only pages that take part in rotation answer it.
void tellPageBeforeRotation(ViewControllerBase* page) { performOptionalSelector(page, "beforeAutoRotation"); }
}  // namespace

bool MasterViewController::shouldAutorotate() {
    tellPageBeforeRotation(currentViewController());
    return shouldAutorotate_;
}

bool MasterViewController::shouldAutorotateToInterfaceOrientation(long orientation) {
    tellPageBeforeRotation(currentViewController());
    return orientation == 3 || orientation == 4;
}

unsigned long MasterViewController::supportedInterfaceOrientations() {
    return ViewUtil::isTablet() ? OrientationMaskAll : OrientationMaskLandscape;
}

void MasterViewController::willAnimateRotationToInterfaceOrientation(long orientation, double duration) {
    RawInputHandler::instance().setOrientation(orientation);
    rootServices().setSceneOrientation(orientation, duration);
    Q7CrashReporter::setDeviceOrientation(orientation);
    ViewControllerBase* page = currentViewController();
    if (page) page->orientationChangingTo(orientation);
    containerView()->setFrame(ScreenMetrics::orientedRect());
    if (page) {
        if (page->isFullScreen()) page->view()->setFrame(ScreenMetrics::orientedRect());
        else page->view()->setCenter(ScreenMetrics::center());
    }
    if (titleImage()) displayOrientedTitleScreen();
}

void MasterViewController::didRotateFromInterfaceOrientation(long fromOrientation) {
    if (ViewControllerBase* page = currentViewController()) page->orientationChangedFrom(fromOrientation);
}
