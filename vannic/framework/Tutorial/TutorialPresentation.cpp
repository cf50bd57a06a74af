// What a tutorial step shows: the game screen's HUD, the glowing HUD element, the step's
// dialog, the guide's messages, the board arrows, the camera and the neighbour visit.
#include <set>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Quests/QuestBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Tutorial/GuideViews.h"
#include "vannic/framework/Tutorial/TutorialParseBase.h"
#include "vannic/framework/Tutorial/TutorialVisitDialogView.h"
#include "vannic/framework/UIToolkit/DialogDecks.h"

namespace {
constexpr float kPresentationUnitsPerCell = 120;
constexpr const char* kIllustration = "QuestIllustrationDialogView";

bool visitOfferedThisRun = false;

std::set<std::string>& stepDialogNames() {
    static std::set<std::string> names{"TutorialDialogView", "FullScreenGuideOverlayView", "FullScreenIntroView",
                                       "FullScreenTutorialIntroView"};
    return names;
}

long long presentedNumber(const Dictionary& d, const char* key) {
    const Value v = d.objectForKey(key);
    return v.isNumber() ? v.longLongValue() : 0;
}

double presentedReal(const Dictionary& d, const char* key) {
    const Value v = d.objectForKey(key);
    return v.isNumber() ? v.doubleValue() : 0;
}

bool presentedFlag(const Dictionary& d, const char* key) {
    const Value v = d.objectForKey(key);
    return v.isNumber() && v.boolValue();
}

const AppGameConstants* presentationConstants() {
    auto* context = dynamic_cast<GameContextBase*>(SingletonSlot<RootGameContext>::existing());
    return context ? dynamic_cast<const AppGameConstants*>(context->appConstants().get()) : nullptr;
}
}  // namespace

bool TutorialParseBase::visitNeighborOffered() { return visitOfferedThisRun; }

void TutorialParseBase::setVisitNeighborOffered(bool offered) { visitOfferedThisRun = offered; }

void TutorialParseBase::registerStepDialogClass(const ClassInfo& cls) { stepDialogNames().insert(cls.name()); }

bool TutorialParseBase::isStepDialogName(const String& name) { return stepDialogNames().count(name.str()) > 0; }

String TutorialParseBase::tutorialGuide() {
    const AppGameConstants* constants = presentationConstants();
    return constants ? constants->tutorialGuide() : String();
}

String TutorialParseBase::tutorialProfileId() {
    const AppGameConstants* constants = presentationConstants();
    return constants ? constants->tutorialProfileId() : String();
}

// ---------------------------------------------------------------- HUD

void TutorialParseBase::refreshViews() {
    if (messages_.empty()) {
        showMessage(String());
        tellGameScreen("hideTutorial");
    }
    setGameScreenViewHidden("marketButton", false);
    tellGameScreen(navigationAllowed() ? "showNavigationView" : "hideNavigationView");
    if (toolsAllowed()) {
        tellGameScreen("showNavigationView");
        tellGameScreen(isUserInTutorial() ? "hideMainMenuButton" : "showMainMenuButton");
    } else {
        tellGameScreen("hideNavigationView");
    }
    refreshHomeButton();
    refreshQuestView();
    showOverlaysIfNeeded();
    showDialogIfNeeded();
}

void TutorialParseBase::refreshHomeButton() { setGameScreenViewHidden("visitorHomeButton", !homeButtonAllowed()); }

void TutorialParseBase::refreshQuestView() {
    const bool shown = isUserInTutorial() && questButtonAllowed();
    tellGameScreen(shown ? "showTutorialQuestArrow" : "hideTutorialQuestArrow");
    tellGameScreen("showQuestView:", {Value(shown)});
}

void TutorialParseBase::showOverlaysIfNeeded() {
    tellGameScreen("setPopulationGlowHidden:", {Value(true)});
    tellGameScreen("setHappinessGlowHidden:", {Value(true)});
    tellGameScreen("setMeterArrowHidden:", {Value(true)});
    if (!isUserInTutorial() || !currentStep() || overlay_.isEmpty()) return;
    if (overlay_ == "population") {
        tellGameScreen("setPopulationGlowHidden:", {Value(false)});
    } else if (overlay_ == "happiness") {
        tellGameScreen("setHappinessGlowHidden:", {Value(false)});
    } else if (overlay_ == "meter") {
        tellGameScreen("setMeterArrowHidden:", {Value(false)});
        tellGameScreen("showNavigationView");
        tellGameScreen("hideMainMenuButton");
        setGameScreenViewHidden("marketButton", true);
    }
}

// ---------------------------------------------------------------- step dialog

void TutorialParseBase::presentStepDialog(const Ref<XibDialogView>& dialog) {
    const bool informs = advance_ && advance_->count() > 0;
    if (!informs) dialog->setDelegate(this);
    WeakRef<TutorialParseBase> weak(this);
    if (!heldDialogClosed_) {
        heldDialogClosed_ = NotificationCenter::defaultCenter().observe(XibDialogView::kDismissedNotification, nullptr,
                                                                       [weak](const Notification&) {
                                                                           if (Ref<TutorialParseBase> tutorial = weak.lock())
                                                                               tutorial->heldDialogDismissed();
                                                                       });
    }
    if (Ref<TutorialDialogView> stepDialog = cast<TutorialDialogView>(dialog)) stepDialog->show();
    else dialog->show();
}

void TutorialParseBase::showDialogIfNeeded() {
    if (!isUserInTutorial() || dialog_.isEmpty() || dialogShowing_) return;
    dialogShowing_ = true;
    if (dialog_ == kIllustration) {
        const long long questId = dialogDict_ ? presentedNumber(*dialogDict_, "questId") : 0;
        Ref<QuestBase> quest = QuestBase::loadById(questId);
        const ClassInfo* cls = ClassRegistry::classNamed(kIllustration);
        Ref<XibDialogView> view = quest && cls ? cast<XibDialogView>(cls->createInstance()) : nullptr;
        if (!view) {
            // No dialog is up: the next step's dialog may show.
            dialogShowing_ = false;
            advanceTutorial();
            return;
        }
        performSelector(view.get(), "initWithQuest:", {Value(quest)});
        questIllustrationDialogView_ = view;
        presentStepDialog(view);
        return;
    }
    const ClassInfo* cls = isStepDialogName(dialog_) ? ClassRegistry::classNamed(dialog_.view()) : nullptr;
    Ref<TutorialDialogView> view = cls ? cast<TutorialDialogView>(cls->createInstance()) : nullptr;
    if (!view) {
        LOG_DIAG("Tutorial: step %d names the dialog \"%s\", which is not a step dialog; the step moves on", currentState_,
                 dialog_.c_str());
        dialogShowing_ = false;
        advanceTutorial();
        return;
    }
    view->init();
    view->setupWithDictionary(dialogDict_);
    tutorialDialogView_ = view;
    presentStepDialog(view);
}

// ---------------------------------------------------------------- guide

Ref<Object> TutorialParseBase::makeGuideOverlay() {
    return GuideOverlayView::viewWithGuideImage(ImageUtil::guideTutorialImageUrl(tutorialGuide()));
}

void TutorialParseBase::showMessage(const String& text) {
    shownMessage_ = text;
    if (text.isEmpty() || text == "[]") {
        if (Ref<Object> guide = std::move(guideOverlayView_)) performSelector(guide.get(), "dismissed:", {Value()});
        return;
    }
    if (duration_ < 0) {
        // The tick repeats the message every second: one guide on screen says it.
        Ref<FullScreenGuideOverlayView> shown = cast<FullScreenGuideOverlayView>(fullScreenGuide_.lock());
        if (shown && !shown->alreadyDismissed() && shown->messageLabel() && shown->messageLabel()->text() == text) return;
        Ref<FullScreenGuideOverlayView> guide = FullScreenGuideOverlayView::viewWithMessage(text, tutorialGuide());
        fullScreenGuide_ = WeakRef<TutorialDialogView>(guide.get());
        guide->setTutorialDelay(static_cast<float>(-duration_));
        guide->setDelegate(this);
        guide->show();
        return;
    }
    if (!guideOverlayView_) {
        guideOverlayView_ = makeGuideOverlay();
        performSelector(guideOverlayView_.get(), "show");
    }
    performSelector(guideOverlayView_.get(), "setMessage:", {Value(text)});
}

// ---------------------------------------------------------------- arrows

void TutorialParseBase::hideToolsArrow() { tellGameScreen("setVisitorHomeArrowHidden:", {Value(true)}); }

bool TutorialParseBase::checkToolsArrow(const Dictionary& arrow) {
    if (!presentedFlag(arrow, "tools")) return false;
    tellGameScreen("setVisitorHomeArrowHidden:", {Value(false)});
    return true;
}

void TutorialParseBase::showArrows() {
    hideToolsArrow();
    std::vector<Ref<TutorialArrowModel>> arrows;
    if (arrows_) {
        for (const Value& element : *arrows_) {
            Ref<Dictionary> arrow = element.as<Dictionary>();
            if (!arrow || checkToolsArrow(*arrow)) continue;
            Ref<Dictionary> at = arrow->objectForKey("coordinates").as<Dictionary>();
            Ref<Dictionary> offset = arrow->objectForKey("offset").as<Dictionary>();
            const double x = (at ? presentedReal(*at, "x") : 0) + (offset ? presentedReal(*offset, "x") : 0) + 8;
            const double z = (at ? presentedReal(*at, "z") : 0) + (offset ? presentedReal(*offset, "z") : 0) + 20;
            Ref<TutorialArrowModel> model = make<TutorialArrowModel>();
            model->initWithAnimation(TutorialArrowModel::kFlash);
            model->setPosition(Vertex{static_cast<float>(x / kPresentationUnitsPerCell), 0, static_cast<float>(z / kPresentationUnitsPerCell)});
            model->setHidden(false);
            arrows.push_back(model);
        }
    }
    arrowsInPlay_ = std::move(arrows);
}

// ---------------------------------------------------------------- camera

void TutorialParseBase::setCamera(bool force) {
    Ref<Dictionary> step = currentStep();
    Ref<Dictionary> camera = step ? step->objectForKey("camera").as<Dictionary>() : nullptr;
    if (!camera) return;
    const Vertex point{static_cast<float>(presentedReal(*camera, "x") / kPresentationUnitsPerCell), 0,
                       static_cast<float>(presentedReal(*camera, "z") / kPresentationUnitsPerCell)};
    setCameraOnPoint(force, point, *camera);
}

void TutorialParseBase::setCameraOnPoint(bool force, const Vertex& point, const Dictionary& camera) {
    GameControllerServices& services = GameControllerServices::instance();
    const float speed = static_cast<float>(presentedReal(camera, "speed"));
    services.focusCameraOnPoint(point, speed == 0 ? 1.0f : speed);
    const float zoom = static_cast<float>(presentedReal(camera, "zoom"));
    if (zoom == 0) return;
    if (ViewUtil::isTablet() && !force) return;
    if (presentedFlag(camera, "animateToZoom")) services.setCameraZoomTarget(zoom);
    else services.setCameraZoom(zoom);
}

// ---------------------------------------------------------------- neighbour visit

void TutorialParseBase::showVisitNeighborDialog() {
    if (!allowedFlag("visitNeighbor") || GameContextBase::instance().isCurrentBoardForeign() || visitOfferedThisRun) return;
    visitOfferedThisRun = true;
    const String profileId = tutorialProfileId();
    if (profileId.isEmpty()) return;
    Ref<TutorialVisitDialogView> view = TutorialVisitDialogView::viewWithProfileId(profileId);
    DialogDeckTracker& tracker = DialogDeckTracker::instance();
    if (Ref<XibDialogDeck> deck = tracker.getTopDeck()) {
        deck->addDialog(view);
        view->setFrame(Rect{Point{0, 0}, Size{480, 320}});
        return;
    }
    Ref<XibDialogDeck> deck = make<XibDialogDeck>();
    deck->addDialog(view);
    tracker.show(deck);
}
