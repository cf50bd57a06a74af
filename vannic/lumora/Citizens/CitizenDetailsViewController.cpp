#include "vannic/lumora/Citizens/CitizenDetailsViewController.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/GameController/GameInputHandler.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/Notices/NoticeServices.h"
#include "vannic/framework/Promotions/PromotionBillboard.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/BoardObjects/CitizenDriveStar.h"
#include "vannic/lumora/Citizens/ChangeCitizenNameDialogView.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Items/Item.h"

BEGIN_METHODS(CitizenDetailsViewController)
METHOD("setCitizenId:", &CitizenDetailsViewController::setCitizenId)
METHOD("citizenId", &CitizenDetailsViewController::citizenId)
METHOD("setFoodNeeded:", &CitizenDetailsViewController::setFoodNeeded)
METHOD("foodNeeded", &CitizenDetailsViewController::foodNeeded)
METHOD("enter", &CitizenDetailsViewController::enter)
METHOD("exit", &CitizenDetailsViewController::exit)
METHOD("dismissed", &CitizenDetailsViewController::dismissed)
METHOD("refresh", &CitizenDetailsViewController::refresh)
METHOD("initializeData", &CitizenDetailsViewController::initializeData)
METHOD("feedCitizen", &CitizenDetailsViewController::feedCitizen)
METHOD("foodButtonTapped", &CitizenDetailsViewController::foodButtonTapped)
METHOD("startMetamorphosis", &CitizenDetailsViewController::startMetamorphosis)
METHOD("tradeCitizenButtonTapped", &CitizenDetailsViewController::tradeCitizenButtonTapped)
METHOD("sellCitizenButtonTapped", &CitizenDetailsViewController::sellCitizenButtonTapped)
METHOD("moveCitizenButtonTapped", &CitizenDetailsViewController::moveCitizenButtonTapped)
METHOD("storeButtonTapped", &CitizenDetailsViewController::storeButtonTapped)
METHOD("healButtonTapped", &CitizenDetailsViewController::healButtonTapped)
METHOD("changeNameTapped", &CitizenDetailsViewController::changeNameTapped)
METHOD("enableMorphButton", &CitizenDetailsViewController::enableMorphButton)
METHOD("levelUpParticle", &CitizenDetailsViewController::levelUpParticle)
METHOD("dialogDidClose:", &CitizenDetailsViewController::dialogDidClose)
METHOD("restoreCameraSetting", &CitizenDetailsViewController::restoreCameraSetting)
END_METHODS

namespace details_page {
constexpr int32_t kBackToBoardAnimation = 13;
constexpr int32_t kStoreAnimation = 3;
constexpr double kCameraRestrictionSeconds = 3;
constexpr double kMorphFadeSeconds = 1.5;
constexpr double kAfterFeedingSeconds = 0.6, kLevelUpSeconds = 1.0;
constexpr int32_t kParticleLayer = 101;
constexpr int32_t kMarketCategory = 3, kMetamorphosisCaveSubcategory = 7;
constexpr int32_t kTutorialArrowFlashes = 100;
// A control that cannot be used now fades to this; its title, dark when disabled, still reads.
constexpr double kFadedAlpha = 0.7;

String localized(const char* key) { return StringFormats::localizedString(key); }

Ref<Object> gameScreen() { return CallCenter::getInstanceOfViewController("GameViewController"); }

// The localised text, a format, with the creature's name.
String withName(const char* key, const String& name) { return format(localized(key).str().c_str(), name); }

Value constant(const char* name) { return board_detail::appConstant(name); }

void setHidden(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

void setState(UIView* view, bool enabled, double alpha) {
    if (auto* control = dynamic_cast<UIControl*>(view)) control->setEnabled(enabled);
    if (view) view->setAlpha(alpha);
}

void setEnabled(UIView* view, bool enabled) {
    if (auto* control = dynamic_cast<UIControl*>(view)) control->setEnabled(enabled);
}

void setAlpha(UIView* view, double alpha) {
    if (view) view->setAlpha(alpha);
}

void redraw(const Array* views) {
    if (!views) return;
    for (const Value& view : *views)
        if (auto* v = view.ptr<UIView>()) v->setNeedsDisplay();
}

bool isUserInTutorial() { return TutorialHelper::service()->isUserInTutorial(); }

int32_t boardVersion() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->boardVersion() : 1;
}

int32_t feedingsPerLevel() { return constant("numberOfFeedingPerLevel").intValue(); }

void showOverlay(const Ref<MessageAlertDialogView>& dialog) {
    if (dialog) ViewUtilOverlays::showOverlay(dialog.get());
}

// A failure dialog of the item, its text a format with the creature's name.
Ref<MessageFailureDialogView> failure(Object* item, const char* key, const CreatureCitizen& citizen, const char* button) {
    return MessageFailureDialogView::viewWithItem(item, withName(key, citizen.name()), localized(button), String());
}
}  // namespace details_page

CitizenDetailsViewController::CitizenDetailsViewController() : VannicViewController(kPageName, nullptr) {
    citizenId_ = -1;
    foodNeeded_ = 1;
}

float CitizenDetailsViewController::zoomForHabitat(int32_t width, int32_t height) {
    return static_cast<float>((static_cast<double>(width) + height) * 300.0 / 820.0);
}

Vertex CitizenDetailsViewController::targetForHabitat(const Vertex& point, int32_t width, int32_t height) {
    return Vertex{static_cast<float>(point.x + width * 5.0 / 120.0 * 0.125), point.y, static_cast<float>(point.z - height / 120.0 * 0.125)};
}

int64_t CitizenDetailsViewController::nextDisplayedFood(int64_t displayed, int64_t food, int32_t foodNeeded) {
    if (displayed == 0 || displayed <= food) return food;
    // A feeding that costs no food still counts down, one at a time.
    const int64_t step = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(static_cast<float>(foodNeeded) / 10.0f)));
    return displayed - step;
}

Ref<CreatureCitizen> CitizenDetailsViewController::citizen() const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board && citizenId_ > 0 ? cast<CreatureCitizen>(board->findCitizen(citizenId_)) : Ref<CreatureCitizen>();
}

bool CitizenDetailsViewController::isReadyToMorph(const CreatureCitizen& citizen) {
    const int32_t perLevel = details_page::feedingsPerLevel();
    const int32_t fedLevel = perLevel > 0 ? citizen.experience() / perLevel : 0;
    return fedLevel != citizen.level();
}

// ---------------------------------------------------------------- view

void CitizenDetailsViewController::viewDidLoad() {
    VannicViewController::viewDidLoad();
    oldZoom_ = 0;
    oldCameraTarget_ = Vertex{};
    progressBarShouldUpdateLevel_ = true;
    foodNeeded_ = 1;
    initializeData();
    const float scale = ConfigManager::instance().C_SCALING_FACTOR();
    if (scale > 1 && infoTextView_) {
        if (const Ref<UIFont>& font = infoTextView_->font())
            infoTextView_->setFont(UIFont::fontWithName(font->fontName(), std::ceil(scale * font->pointSize())));
        const double r = std::ceil(3 * scale);
        const Rect frame = infoTextView_->frame();
        infoTextView_->setFrame(Rect{{frame.origin.x + r, frame.origin.y + r}, {frame.size.width - r, frame.size.height - (r - 1)}});
    }
    if (!details_page::constant("isCitizenStorageEnabled").boolValue()) details_page::setHidden(storeButton_.get(), true);
}

void CitizenDetailsViewController::viewWillAppear(bool animated) {
    VannicViewController::viewWillAppear(animated);
    PageSupport::setBoardBackground(backButton_.get(), "close_button.png");
    PageSupport::setBoardBackground(feedButton_.get(), "dialog_button_feed.png");
    PageSupport::setBoardBackground(foodButton_.get(), "header_food.png");
    PageSupport::setBoardImage(dragonViewInfoImageView_.get(), "dialog_ind_dragon_view_info.png");
    PageSupport::setBoardImage(dragonViewTopImageView_.get(), "dialog_ind_dragon_view_top.png");
    PageSupport::setBoardImage(headerDragonExpImageView_.get(), "header_dragon_exp.png");
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
    if (details_page::boardVersion() == 2) {
        for (UILabel* label : {typeLabel_.get(), earnsNumLabel_.get(), earnsLabel_.get()})
            if (label) label->setTextColor(UIColor::blackColor());
        if (infoTextView_) infoTextView_->setTextColor(UIColor::whiteColor());
    }
    displayedFood_ = CreatureBoardManager::instance().getFoodCount();
}

// ---------------------------------------------------------------- the visit

void CitizenDetailsViewController::enter() {
    Ref<CreatureCitizen> shown = citizen();
    if (!isCurrentViewController() || !shown) return;
    PromotionAdBillboardModel::instance().refreshView();
    initializeData();
    Ref<CreatureCell> habitat = CreatureBoardManager::instance().habitatOfCitizen(shown.get());
    if (!habitat) return;
    GameInputHandler::instance().pauseAllInput();
    Ref<Object> screen = details_page::gameScreen();
    performSelector(screen.get(), "setSelectedCellPointInDetailsView:", {Value(VertexObj::vertexObjWithVertex(habitat->point()))});
    performSelector(screen.get(), "setSelectedItemIdInDetailsView:", {Value(habitat->itemId())});
    GameControllerBase::instance().setSelectedCell(nullptr);

    const ItemBase* item = habitat->itemPointer();
    const int32_t width = item ? item->width() : 0, height = item ? item->height() : 0;
    const Vertex target = targetForHabitat(habitat->point(), width, height);
    const float zoom = zoomForHabitat(width, height);
    oldZoom_ = 0;
    oldCameraTarget_ = Vertex{};
    if (DriveScene* scene = DriveEngine::currentScene())
        if (const VannicCameraBase* camera = scene->camera()) {
            oldZoom_ = camera->zoom();
            oldCameraTarget_ = camera->target();
        }
    moveCamera(zoom, target);
}

void CitizenDetailsViewController::moveCamera(float zoom, const Vertex& target) {
    if (DriveScene* scene = DriveEngine::currentScene()) {
        if (VannicCameraBase* camera = scene->camera()) camera->setEdgeRestrictionDisabled(true);
        scene->zoomToTarget(zoom, view()->bounds().origin);
    }
    GameControllerBase::instance().focusCameraOnPoint(target);
    RunLoop::main().perform(this, [this] { restoreCameraSetting(); }, details_page::kCameraRestrictionSeconds);
}

void CitizenDetailsViewController::restoreCameraSetting() {
    if (DriveScene* scene = DriveEngine::currentScene())
        if (VannicCameraBase* camera = scene->camera()) camera->setEdgeRestrictionDisabled(false);
}

void CitizenDetailsViewController::exit() {
    if (auto* controller = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance())) controller->refreshContextualMenu();
    PromotionAdBillboardModel::instance().refreshView();
    resumeAnimationsAtHabitat();
    resumeAnimationsInBoard();
}

void CitizenDetailsViewController::resumeAnimationsAtHabitat() {
    Ref<CreatureCitizen> shown = citizen();
    Ref<CreatureCell> habitat = shown ? CreatureBoardManager::instance().habitatOfCitizen(shown.get()) : Ref<CreatureCell>();
    if (!habitat) return;
    GameControllerBase::instance().setSelectedCell(habitat);
    performSelector(details_page::gameScreen().get(), "resetSelectedInDetailView");
}

void CitizenDetailsViewController::resumeAnimationsInBoard() {
    if (oldZoom_ <= 0.1f || (oldCameraTarget_.x == 0 && oldCameraTarget_.z == 0)) return;
    moveCamera(oldZoom_, oldCameraTarget_);
    oldZoom_ = 0;
    oldCameraTarget_ = Vertex{};
}

void CitizenDetailsViewController::dismissed() {
    Ref<CitizenDetailsViewController> keep(this);
    PageSupport::switchTo("GameViewController", details_page::kBackToBoardAnimation);
    exit();
}

void CitizenDetailsViewController::refresh() {
    Ref<CreatureCitizen> shown = citizen();
    if (!shown || shown->isGMD()) dismissed();
    PromotionAdBillboardModel::instance().refreshView();

    const int64_t food = CreatureBoardManager::instance().getFoodCount();
    const int64_t next = nextDisplayedFood(displayedFood_, food, foodNeeded_);
    const bool stepping = next != food;
    displayedFood_ = next;
    if (stepping) {
        if (!foodCountStepping_) {
            foodCountStepping_ = true;
            RunLoop::main().perform(this, [this] {
                foodCountStepping_ = false;
                refresh();
            }, kFoodCountStepSeconds);
        }
    } else {
        GameControllerBase::instance().removeGameLoopTimedSelectorWithTarget(Ref<Object>(this), "refresh");
    }
    if (foodButton_) foodButton_->setTitle(StringFormats::stringWithAmount(displayedFood_), UIControl::StateNormal);

    if (details_page::isUserInTutorial()) {
        details_page::setHidden(tutorialArrow_.get(), false);
        TutorialHelper::service()->flashArrow(tutorialArrow_, details_page::kTutorialArrowFlashes);
    } else {
        details_page::setHidden(tutorialArrow_.get(), true);
    }
}

// ---------------------------------------------------------------- what the page shows

void CitizenDetailsViewController::initializeData() {
    Ref<CreatureCitizen> shown = citizen();
    if (!shown) return;
    Ref<Item> kind = cast<Item>(shown->item());
    if (nameLabel_) nameLabel_->setText(shown->name());
    if (typeLabel_) typeLabel_->setText(kind ? kind->name() : String());
    details_page::setHidden(maxLevelLabel_.get(), true);
    if (levelLabel_) levelLabel_->setText(StringFormats::stringWithAmount(shown->level()));
    Ref<Array> icons = Array::mutableArray();
    for (const Ref<Q7ImageView>& icon : {elementIcon1_, elementIcon2_, elementIcon3_, elementIcon4_})
        if (icon) icons->addObject(Value(icon));
    NoticeServices::instance().populateTraitViewSequence(icons, kind ? kind->typeImages() : Array::array());

    updateCitizenExperience();
    updateCitizenLevel();
    refreshFeedButtonLabel();
    if (isReadyToMorph(*shown)) enableMorphButton();

    if (details_page::isUserInTutorial()) {
        for (UIView* view : std::initializer_list<UIView*>{foodButton_.get(), morphButton_.get(), morphLabel_.get(), tradeCitizenButton_.get(),
                                                           sellCitizenButton_.get(), changeNameButton_.get(), switchHabitatButton_.get(),
                                                           backButton_.get(), healButton_.get()})
            details_page::setEnabled(view, false);
    } else {
        for (UIView* view : std::initializer_list<UIView*>{foodButton_.get(), morphButton_.get(), morphLabel_.get()}) details_page::setEnabled(view, true);
        details_page::setHidden(tradeCitizenButton_.get(), false);
        const bool tradable = shown->canBeTraded() && CreatureBoardManager::instance().isCitizenHome(shown->citizenId());
        details_page::setState(tradeCitizenButton_.get(), tradable, tradable ? 1.0 : details_page::kFadedAlpha);
        const bool sellable = kind && kind->isSellable();
        details_page::setState(sellCitizenButton_.get(), sellable, sellable ? 1.0 : details_page::kFadedAlpha);
        for (UIView* view : std::initializer_list<UIView*>{changeNameButton_.get(), switchHabitatButton_.get(), backButton_.get()})
            details_page::setEnabled(view, true);
    }
    if (shown->isExhausted()) {
        details_page::setAlpha(tradeCitizenButton_.get(), details_page::kFadedAlpha);
        details_page::setState(morphButton_.get(), false, details_page::kFadedAlpha);
        details_page::setState(morphLabel_.get(), false, details_page::kFadedAlpha);
        details_page::setState(healButton_.get(), true, 1.0);
    } else {
        details_page::setState(healButton_.get(), false, details_page::kFadedAlpha);
        details_page::setAlpha(morphButton_.get(), 1.0);
        details_page::setAlpha(morphLabel_.get(), 1.0);
    }
    if (shown->isGMD())
        for (UIView* view : std::initializer_list<UIView*>{healButton_.get(), tradeCitizenButton_.get(), sellCitizenButton_.get(),
                                                           switchHabitatButton_.get()})
            details_page::setState(view, false, details_page::kFadedAlpha);
    auto board = cast<CreatureBoard>(BoardBase::currentBoard());
    if (!board || !board->tradeShopCell()) details_page::setAlpha(tradeCitizenButton_.get(), 0);
    if (details_page::boardVersion() == 2) {
        details_page::setHidden(healButton_.get(), true);
        details_page::setHidden(tradeCitizenButton_.get(), true);
    }
    details_page::redraw(horizontalCenteringViews_.get());
}

void CitizenDetailsViewController::updateCitizenLevel() {
    Ref<CreatureCitizen> shown = citizen();
    if (!shown) return;
    const String menuItem = format("dragon%d", shown->citizenId());
    ContextMenu::menu().setAttribute("level", Value(StringFormats::stringWithAmount(shown->level())), menuItem);
    ContextMenu::menu().setAttribute("buttonImageName", performSelector(shown.get(), "hudImageName"), menuItem);

    Ref<CreatureItem> kind = cast<CreatureItem>(shown->item());
    const int64_t period = kind && kind->maturity() > 0 ? kind->maturity() : details_page::constant("defaultMaturityTime").intValue();
    if (earnsNumLabel_) earnsNumLabel_->setText(StringFormats::stringWithAmount(static_cast<long long>(std::floor(shown->incomeRateWithItem()))));
    if (earnsLabel_) earnsLabel_->setText(StringFormats::returnUnitString(StringFormats::maturityStrings(period).get()));
    if (earnsImageView_) {
        String icon = kind && kind->isFavorProducingItem() ? String("gem_xsmall.png") : String("coins_xsmall.png");
        if (details_page::boardVersion() == 2) {
            Ref<CreatureCell> habitat = CreatureBoardManager::instance().habitatOfCitizen(shown.get());
            auto* habitatKind = habitat ? dynamic_cast<const CreatureItem*>(habitat->itemPointer()) : nullptr;
            const String part = habitatKind ? habitatKind->typeOfPartProducingItem() : String();
            Ref<BoardBase> board = cast<BoardBase>(GameContextBase::instance().board());
            if (!part.isEmpty() && board) icon = format("%@hud_button_collect_%@.png", board->imagePrefixForBoard(), part);
        }
        earnsImageView_->setImageUrl(icon);
    }
    if (kind && kind->hasCreature() && infoTextView_) {
        infoTextView_->setText(String(""));
        const Value stage = kind->creatureField("info");
        if (const auto* stages = stage.ptr<Dictionary>())
            if (Ref<Dictionary> text = stages->dictionaryForKey(format("stage%d", shown->currentStage())))
                infoTextView_->setText(text->stringForKey("info").stringByReplacingOccurrencesOfString("%@", shown->name()));
    }
    shown->update();
    if (auto* view = dynamic_cast<CreatureCitizenDriveStar*>(shown->associatedView().get())) view->resetMotionBillboardScale();
    shown->animationStopped();
    updateProgressBar();
    details_page::redraw(horizontalCenteringViews_.get());
}

void CitizenDetailsViewController::updateCitizenExperience() {
    progressBarShouldUpdateLevel_ = false;
    updateProgressBar();
}

void CitizenDetailsViewController::updateProgressBar() {
    Ref<CreatureCitizen> shown = citizen();
    if (!shown) return;
    const int32_t perLevel = details_page::feedingsPerLevel();
    float fraction = perLevel > 0 ? static_cast<float>(shown->experience() % perLevel) / static_cast<float>(perLevel) : 0;
    // Right after the last feeding of a level the bar shows full.
    if ((isReadyToMorph(*shown) || !progressBarShouldUpdateLevel_) && fraction < 0.01f) fraction = 1;
    if (shown->level() >= shown->getMaxLevel()) {
        if (levelLabel_) levelLabel_->setText(StringFormats::stringWithAmount(shown->level()));
        fraction = 1;
    } else if (fraction != 1 && levelLabel_) {
        levelLabel_->setText(StringFormats::stringWithAmount(shown->level()));
    }
    if (progressBarView_)
        if (UIView* parent = progressBarView_->superview()) {
            const Size size = parent->bounds().size;
            progressBarView_->setFrame(Rect{{0, 0}, {fraction * size.width, size.height}});
        }
    progressBarShouldUpdateLevel_ = true;
}

void CitizenDetailsViewController::refreshFeedButtonLabel() {
    for (UIView* view : std::initializer_list<UIView*>{feedButton_.get(), foodButton_.get(), feedLabel_.get(), foodNeededLabel_.get(),
                                                       morphButton_.get(), morphLabel_.get(), maxLevelLabel_.get()})
        details_page::setHidden(view, true);
    Ref<CreatureCitizen> shown = citizen();
    if (!shown) return;
    if (shown->canFeed()) {
        for (UIView* view : std::initializer_list<UIView*>{feedButton_.get(), feedLabel_.get(), foodNeededLabel_.get(), foodButton_.get()})
            details_page::setHidden(view, false);
        foodNeeded_ = shown->foodNeededAtCurrentLevel();
        if (foodNeededLabel_) foodNeededLabel_->setText(format("%d", foodNeeded_));
    } else if (isReadyToMorph(*shown)) {
        for (UIView* view : std::initializer_list<UIView*>{morphButton_.get(), morphLabel_.get()}) {
            details_page::setHidden(view, false);
            details_page::setEnabled(view, false);
        }
    } else if (shown->isMaxLevel()) {
        details_page::setHidden(maxLevelLabel_.get(), false);
    }
}

void CitizenDetailsViewController::enableMorphButton() {
    details_page::setEnabled(morphButton_.get(), true);
    details_page::setEnabled(morphLabel_.get(), true);
}

void CitizenDetailsViewController::levelUpParticle() {
    Ref<CreatureCitizen> shown = citizen();
    auto* view = shown ? dynamic_cast<CreatureCitizenDriveStar*>(shown->associatedView().get()) : nullptr;
    Ref<Dictionary> particles = GameContextBase::instance().driveStarData() ? GameContextBase::instance().driveStarData()->dictionaryForKey("eventParticles")
                                                                            : Ref<Dictionary>();
    if (!view || !particles) return;
    ParticleRequest request;
    request.scheme = particles->stringForKey("levelUp");
    request.atPosition = true;
    request.position = view->displayPosition();
    request.withLayer = true;
    request.layer = details_page::kParticleLayer;
    if (auto primitive = cast<BillboardPrimitive>(BoardServices::instance().showEventParticle(*view, request)))
        primitive->setScale(Vertex{2, 2, 2});
}

// ---------------------------------------------------------------- buttons

void CitizenDetailsViewController::feedCitizen() {
    Ref<CitizenDetailsViewController> keep(this);
    Ref<CreatureCitizen> shown = citizen();
    if (!shown) return;
    if (!shown->canFeed()) {
        if (shown->canMorph()) startMetamorphosis();
        refresh();
        return;
    }
    const int32_t levelBefore = shown->level();
    if (!CreatureBoardManager::instance().feedCitizen(shown.get())) {
        showNotEnoughFood(*shown);
        refresh();
        return;
    }
    refreshFeedButtonLabel();
    if (isReadyToMorph(*shown)) {
        details_page::setAlpha(morphButton_.get(), 0);
        details_page::setAlpha(morphLabel_.get(), 0);
        const double to = shown->isExhausted() ? details_page::kFadedAlpha : 1.0;
        Ref<UIView> button = morphButton_, label = morphLabel_;
        UIView::animateWithDuration(details_page::kMorphFadeSeconds, [button, label, to] {
            details_page::setAlpha(button.get(), to);
            details_page::setAlpha(label.get(), to);
        });
        if (!shown->isExhausted()) RunLoop::main().perform(this, [this] { enableMorphButton(); }, details_page::kMorphFadeSeconds);
    }
    const String animation = shown->animation();
    if (animation == "a1" || animation == "a3") shown->act(String("a2"), 1);
    else if (animation == "b1" || animation == "b3") shown->act(String("b2"), 1);
    RunLoop::main().perform(this, [this] { updateCitizenExperience(); }, details_page::kAfterFeedingSeconds);
    CreatureBoardManager::instance().playCreatureSound(shown.get(), String("feed"));
    if (shown->level() > levelBefore) {
        RunLoop::main().perform(this, [this] { levelUpParticle(); }, details_page::kAfterFeedingSeconds);
        RunLoop::main().perform(this, [this] { updateCitizenLevel(); }, details_page::kLevelUpSeconds);
    }
    if (details_page::isUserInTutorial() && TutorialHelper::service()->feedCitizen(shown->experience())) {
        ContextMenu::menu().hideMenu();
        dismissed();
    }
    refresh();
}

void CitizenDetailsViewController::showNotEnoughFood(const CreatureCitizen& shown) {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    Ref<Object> screen = details_page::gameScreen();
    const bool growFood = player && player->level() < details_page::constant("minimumLevelForBuyFood").intValue() &&
                          performSelector(screen.get(), "firstAvailableFarm").isObject();
    Ref<MessageAlertDialogView> dialog = make<MessageAlertDialogView>();
    dialog->initWithHeaderLabel(details_page::localized("S_HEADER_REDEEM_FOOD"), "header_redeemfood.png",
                                details_page::withName("S_NO_ENOUGH_FOOD_FOR_DRAGON", shown.name()),
                                details_page::localized(growFood ? "S_GROW_FOOD" : "S_BUY_FOOD").uppercaseString(), growFood ? screen.get() : this,
                                growFood ? "selectAvailableFarm" : "foodButtonTapped", nullptr);
    details_page::showOverlay(dialog);
    if (growFood) dismissed();
}

void CitizenDetailsViewController::foodButtonTapped() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player || player->level() < details_page::constant("homeFavorButtonMinLevel").intValue()) return;
    const String storePage = details_page::constant("useNewStore").boolValue() ? "ExpressStoreViewController" : "StoreViewController";
    PageSupport::switchTo(storePage, details_page::kStoreAnimation);
    Ref<Object> store = CallCenter::getInstanceOfViewController(storePage);
    performSelector(store.get(), "loadAppleFoodStoreView");
    if (auto* page = dynamic_cast<VannicViewController*>(store.get())) {
        page->setOnBackPageName(String());
        page->setOnClosePageName(kPageName);
    }
}

void CitizenDetailsViewController::startMetamorphosis() {
    Ref<CitizenDetailsViewController> keep(this);
    Ref<CreatureCitizen> shown = citizen();
    if (!shown) return;
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    Ref<CreatureCell> habitat = manager.habitatOfCitizen(shown.get());
    dismissed();
    Ref<Object> screen = details_page::gameScreen();
    if (manager.hasAvailableMetamorphosisCell()) {
        Ref<CreatureCell> cave = manager.firstUnfullMetamorphosisCell();
        if (!cave) {
            performSelector(screen.get(), "fertilizeMetamorphosisCave:", {Value(manager.firstFullMetamorphosisCell())});
        } else if (manager.numberOfUnfullMetamorphosisCell() == 1 && manager.canMoveCitizenFromHabitatToMetamorphosisCave(shown.get(), habitat.get(), cave.get())) {
            performSelector(screen.get(), "startMorphStage1:toMetamorphosisCave:", {Value(shown->citizenId()), Value(cave)});
        } else {
            performSelector(screen.get(), "enterPlaceCitizenMode:citizenId:citizenItemId:fromCell:targetCell:",
                            {Value(3), Value(shown->citizenId()), Value(shown->itemId()), Value(habitat), Value(cave)});
        }
        return;
    }
    Ref<MessageFailureDialogView> dialog;
    if (Ref<CreatureCell> building = manager.firstBeingBuiltCell("isMetamorphosisCave")) {
        dialog = MessageFailureDialogView::viewWithItem(building->item().get(), details_page::withName("S_METAMORPHOSIS_CAVE_NOT_AVAILABLE", shown->name()),
                                                        details_page::localized("S_SPEED_UP"), screen.get(), "selectAndSpeedUpBuilding:", building.get());
    } else if (Ref<CellBase> busy = manager.firstFinishedCellForSelector("isMorphing")) {
        dialog = MessageFailureDialogView::viewWithItem(busy->item().get(), details_page::withName("S_METAMORPHOSIS_CAVE_BUSY", shown->name()),
                                                        details_page::localized("S_VIEW_TEMPLE"), screen.get(), "selectAndSpeedUpMorph:", busy.get());
    } else {
        Ref<ItemBase> cave = CreatureItem::itemByCategory(details_page::kMarketCategory, details_page::kMetamorphosisCaveSubcategory);
        dialog = MessageFailureDialogView::viewWithItem(cave.get(), details_page::withName("S_METAMORPHOSIS_CAVE_NOT_AVAILABLE", shown->name()),
                                                        details_page::localized("S_GO_TO_MARKET"),
                                                        format("showMarket:%d,%d,i,%d", details_page::kMarketCategory, details_page::kMetamorphosisCaveSubcategory,
                                                               cave ? static_cast<int32_t>(cave->id()) : 0));
    }
    details_page::showOverlay(dialog);
}

void CitizenDetailsViewController::tradeCitizenButtonTapped() {
    Ref<CitizenDetailsViewController> keep(this);
    Ref<CreatureCitizen> shown = citizen();
    if (!shown) return;
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    Ref<CellBase> post = manager.firstFinishedCellForItemSelector("isTradeShop");
    Ref<ItemBase> postItem = CreatureItem::itemBySelector("isTradeShop", 0);
    Ref<Object> screen = details_page::gameScreen();
    Ref<MessageFailureDialogView> dialog;
    if (post && shown->tradeId() != 0) {
        if (shown->canBeTraded() && shown->isHome() && !shown->isExhausted()) {
            performSelector(screen.get(), "menuClickTradeCitizen:", {Value(shown)});
            dismissed();
            return;
        }
        dialog = details_page::failure(post->item().get(), shown->isExhausted() ? "S_TRADE_DRAGON_IS_EXHAUSTED" : "S_TRADE_DRAGON_NOT_OLD_ENOUGH", *shown,
                         "S_XIB_BUTTON_CONTINUE");
    } else if (post) {
        dialog = details_page::failure(post->item().get(), "S_TRADE_NOT_HYBRID_DRAGON", *shown, "S_XIB_BUTTON_CONTINUE");
    } else if (Ref<CreatureCell> building = manager.firstBeingBuiltCell("isTradeShop")) {
        dialog = MessageFailureDialogView::viewWithItem(building->item().get(), details_page::localized("S_TRADE_SHOP_UNDER_CONSTRUCTION"), details_page::localized("S_SPEED_UP"),
                                                        screen.get(), "selectAndSpeedUpBuilding:", building.get());
    } else {
        dialog = MessageFailureDialogView::viewWithItem(postItem.get(), details_page::withName("S_TRADE_SHOP_NOT_EXIST", shown->name()),
                                                        details_page::localized("S_GO_TO_MARKET"),
                                                        format("showMarket:%d,%d,i,%d", details_page::kMarketCategory, postItem ? postItem->subcategory() : 0,
                                                               postItem ? static_cast<int32_t>(postItem->id()) : 0));
    }
    if (dialog) dialog->setGuideImage("guide_04");
    details_page::showOverlay(dialog);
    dismissed();
}

void CitizenDetailsViewController::sellCitizenButtonTapped() {
    Ref<CitizenDetailsViewController> keep(this);
    Ref<CreatureCitizen> shown = citizen();
    if (!shown) return;
    if (CreatureBoardManager::instance().canSellCitizen(shown.get())) {
        performSelector(details_page::gameScreen().get(), "menuClickSellCitizen:", {Value(shown)});
        dismissed();
    } else {
        details_page::showOverlay(MessageFailureDialogView::viewWithDescription(details_page::localized("S_CANNOT_SELL_DRAGON")));
    }
}

void CitizenDetailsViewController::moveCitizenButtonTapped() {
    Ref<CitizenDetailsViewController> keep(this);
    Ref<CreatureCitizen> shown = citizen();
    if (!shown) return;
    performSelector(details_page::gameScreen().get(), "menuClickMoveCitizen:", {Value(shown)});
    dismissed();
}

void CitizenDetailsViewController::storeButtonTapped() {
    Ref<CitizenDetailsViewController> keep(this);
    Ref<CreatureCitizen> shown = citizen();
    auto board = cast<CreatureBoard>(BoardBase::currentBoard());
    if (!shown || !board) return;
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    manager.moveCitizenFromHabitatToStorageCave(shown.get(), manager.habitatOfCitizen(shown.get()).get(), board->storageCaveCell().get());
    dismissed();
}

void CitizenDetailsViewController::healButtonTapped() {
    Ref<CitizenDetailsViewController> keep(this);
    Ref<CreatureCitizen> shown = citizen();
    if (!shown) return;
    if (!shown->isExhausted()) {
        Ref<MessageFailureDialogView> dialog = details_page::failure(shown->item().get(), "S_HOSPITAL_NOT_EXHAUSTED", *shown, "S_XIB_BUTTON_CONTINUE");
        dialog->setGuideImage("guide_04");
        details_page::showOverlay(dialog);
        dismissed();
        return;
    }
    if (CreatureBoardManager::instance().healCitizen(shown.get())) initializeData();
}

void CitizenDetailsViewController::changeNameTapped() { ChangeCitizenNameDialogView::setCitizenNameWithCitizenId(citizenId_, this); }

void CitizenDetailsViewController::dialogDidClose(const Ref<Object>&) { initializeData(); }
