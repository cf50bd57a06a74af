// The creature genre's header over the base header: the level over its experience ring, food,
// favour and the level label, each written only when it changed; the star ratings; the HUD
// laid out for large screens; and what the notice button stands for.

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/device/RectOperations.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIGeometry.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameScreen/BottomContextMenuView.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/ProgressViews.h"
#include "vannic/framework/UIToolkit/Q7ScalingView.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

#include <algorithm>

namespace {
void setCreatureTitle(UIButton* button, const String& title) {
    if (button) button->setTitle(title, UIControl::StateNormal);
}

int64_t levelScheduleEntry(const Array* schedule, int64_t index) {
    return schedule && index >= 0 && index < static_cast<int64_t>(schedule->count()) ? schedule->objectAtIndex(index).longLongValue() : 0;
}

void rateStars(UIView* view, double rating) {
    if (view) performSelector(view, "setRating:", {Value(rating)});
}
}  // namespace

int32_t CreatureGameViewController::experienceRingPercent(int64_t level, int64_t displayExperience, const Array* schedule) {
    const float ratio = experienceRatio(level, displayExperience, schedule);
    return ratio < 0 ? 0 : static_cast<int32_t>(ratio * 100.0f);
}

void CreatureGameViewController::refreshHeader() {
    GameViewControllerBase::refreshHeader();
    GameContextBase& context = GameContextBase::instance();
    // Borrowed, as the base refresh does: the context keeps the record.
    UserInfoBase* const user = context.heldUserInfo();
    if (!user) return;
    const Ref<BoardBase> board = BoardBase::currentBoard();
    const int32_t boardVersion = board ? board->boardVersion() : 0;
    if (lastBoardVersion_ != boardVersion || oldExperienceValue_ != user->displayExperience()) {
        lastBoardVersion_ = boardVersion;
        updateHeaderImagesForBoardVersion();
        updateHUDButtonsForBoardVersion();
        headerAnimationWithSelector("experienceAnimation");
        const int64_t level = user->level();
        const Array* schedule = context.levelSchedule().get();
        auto* ring = dynamic_cast<RadialProgressBarView*>(radialExperienceProgressBarView_.get());
        if (level >= 2 || (level == 1 && boardVersion == 1)) {
            if (level >= 2 && user->displayExperience() < levelScheduleEntry(schedule, level - 2)) user->setDisplayExperience(user->experience());
            setCreatureTitle(xpButton_.get(), format("%ld", static_cast<long>(level)));
            if (ring) ring->setProgressPercent(experienceRingPercent(level, user->displayExperience(), schedule));
        }
    }
    if (lastDisplayedFood_ != user->food()) {
        setCreatureTitle(foodButton_.get(), StringFormats::stringWithAmount(static_cast<long long>(user->food())));
        lastDisplayedFood_ = user->food();
    }
    if (lastDisplayedFavor_ != user->favorAmount()) {
        setCreatureTitle(favorButton_.get(), StringFormats::stringWithAmount(static_cast<long long>(user->favorAmount())));
        lastDisplayedFavor_ = user->favorAmount();
    }
    if (lastDisplayedLevel_ != user->level()) {
        if (levelLabel_) levelLabel_->setText(format("%ld", static_cast<long>(user->level())));
        lastDisplayedLevel_ = user->level();
    }
    if (context.isCurrentBoardForeign()) {
        const Ref<ProfileInfo> visited = cast<ProfileInfo>(context.foreignProfileInfo());
        rateStars(visitorRatingStarView_.get(), visited ? visited->happiness() / 100.0 : 0.0);
    } else {
        rateStars(ratingStarView_.get(), static_cast<double>(user->happiness()) / 100.0);
    }
}

void CreatureGameViewController::updateHUDButtonsForBoardVersion() {
    const Ref<BoardBase> board = BoardBase::currentBoard();
    if (questManagerButton_ && board)
        questManagerButton_->setBackgroundImage(UIImage::imageNamed(board->stringWithBoardPrefix("hud_button_goals.png")), UIControl::StateNormal);
}

void CreatureGameViewController::updateKarmaBar(int64_t karmaAmount) {
    GameViewControllerBase::updateKarmaBar(karmaAmount);
    const ClassInfo* karma = ClassRegistry::classNamed("KarmaHelper");
    if (ratingKarmaView_ && karma)
        performSelector(ratingKarmaView_.get(), "setRating:",
                        {Value(static_cast<double>(karma->invokeClassMethod("getKarmaLevel:", {Value(static_cast<long long>(karmaAmount))}).doubleValue()))});
}

void CreatureGameViewController::scaleFrameForSubviewsOfView(UIView* view) { Q7ScalingView::scaleFrameForSubviewsOfView(view); }

void CreatureGameViewController::scaleByScalingFactor() {
    const float f = ConfigManager::instance().C_SCALING_FACTOR();
    if (f <= 1.0f) return;
    const float k = f / 1.5f;
    // The moves are summed in float, not in double narrowed afterwards: a compiler may drop
    // that narrowing, and 8 + 50·k then cuts to 67 instead of 68.
    const auto moved = [](double from, float by) { return static_cast<float>(from) + by; };
    // The lab, move and market row and the main menu's row, scaled alike, stand on the
    // bottom bar's items, which the tablet scales too: lifted by 105·k points of the scaled
    // screen they clear a cell menu's items there; lifted by 105·k before the scaling the
    // rows lay over the middle of the board, and left at their phone size the main menu's
    // row lay under the end of the bar.
    for (UIView* row : {navigationView_.get(), utilityMenuView_.get()}) {
        if (!row) continue;
        ViewArrangement::setScaledFrame(*row, row->frame());
        Rect frame = row->frame();
        frame.origin.y = moved(frame.origin.y, -105.0f * k);
        row->setFrame(frame);
        scaleFrameForSubviewsOfView(row);
    }
    if (topHeaderView_) ViewArrangement::setScaledSize(*topHeaderView_, topHeaderView_->frame().size);
    if (questView_) {
        ViewArrangement::setScaledFrame(*questView_, questView_->frame());
        scaleFrameForSubviewsOfView(questView_.get());
    }
    if (friendMenuView_) {
        Rect frame = friendMenuView_->frame();
        frame.origin.y = moved(frame.origin.y, -70.0f * k);
        friendMenuView_->setFrame(frame);
        ViewArrangement::setScaledSize(*friendMenuView_, frame.size);
        scaleFrameForSubviewsOfView(friendMenuView_.get());
    }
    if (visitorHeader_) scaleFrameForSubviewsOfView(visitorHeader_.get());
    if (karmaView_) {
        Rect frame = karmaView_->frame();
        frame.origin.x = moved(frame.origin.x, 50.0f * k);
        frame.origin.y = moved(frame.origin.y, -22.0f * f * k);
        karmaView_->setFrame(frame);
        ViewArrangement::setScaledSize(*karmaView_, frame.size);
    }
    if (activeNoticeView_) {
        ViewArrangement::setScaledFrame(*activeNoticeView_, activeNoticeView_->frame());
        Rect frame = activeNoticeView_->frame();
        frame.origin.x = (isViewLoaded() ? view()->frame().size.width * f : 0) - frame.size.width;
        activeNoticeView_->setFrame(frame);
    }
    for (UIView* scaled : {navigationView_.get(), utilityMenuView_.get(), topHeaderView_.get(), questView_.get(), friendMenuView_.get(), karmaView_.get(),
                           activeNoticeView_.get()})
        placeOnScaledScreen(scaled);
}

void CreatureGameViewController::placeOnScaledScreen(UIView* scaled) {
    // The screen is still its file's size here; the scaled view's frame is in the scaled
    // file's points. Its mask takes it from that size back to the file's, so that fitting the
    // file to the window does not move it by the file's size a second time.
    const float f = ConfigManager::instance().C_SCALING_FACTOR();
    if (!scaled || !scaled->autoresizingMask() || f <= 1.0f || !isViewLoaded() || scaled->superview() != view()) return;
    UIView* screen = view();
    const Size file = screen->bounds().size;
    const auto& siblings = screen->subviews();
    size_t index = 0;
    while (index < siblings.size() && siblings[index].get() != scaled) ++index;
    // A holder of the scaled file's size, shrunk to the file's, runs the view's mask.
    const Ref<UIView> kept(scaled);
    const Ref<UIView> holder = make<UIView>();
    holder->setFrame(Rect{{0, 0}, Size{file.width * f, file.height * f}});
    holder->addSubview(scaled);
    holder->setFrame(Rect{{0, 0}, file});
    screen->insertSubviewAtIndex(scaled, index);
}

void CreatureGameViewController::stackNavigationOverUtilityMenu() {
    if (!navigationView_ || !utilityMenuView_ || navigationView_->superview() != utilityMenuView_->superview()) return;
    const Rect menu = utilityMenuView_->frame();
    Rect row = navigationView_->frame();
    // The rows' buttons, not their clear holders, must not meet.
    const auto rightmost = [](const UIView& holder) {
        double end = 0;
        for (const Ref<UIView>& button : holder.subviews()) end = std::max(end, button->frame().origin.x + button->frame().size.width);
        return end;
    };
    const bool sameRow = row.origin.y < menu.origin.y + menu.size.height && menu.origin.y < row.origin.y + row.size.height;
    if (!sameRow || menu.origin.x + rightmost(*utilityMenuView_) <= row.origin.x) return;
    row.origin = {menu.origin.x, menu.origin.y - row.size.height - 4};
    navigationView_->setFrame(row);
}

namespace {
// Between the HUD's views and the bottom bar's.
constexpr double kHudGap = 4;

Rect moved(const Rect& r, double dx, double dy) { return rectIsNull(r) ? r : makeRect(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height); }

// The boxes of a row's buttons, hidden ones too (a row shown later under the same menu is
// clear already), in the screen's points, moved by `by`.
Rect buttonsBox(const UIView& row, const UIView& screen, Point by) {
    Rect box = rectNull();
    for (const Ref<UIView>& button : row.subviews()) box = rectUnion(box, row.convertRectToView(button->frame(), &screen));
    return rectIsNull(box) ? box : moved(box, by.x, by.y);
}
}  // namespace

void CreatureGameViewController::arrangeHudAroundMenu() {
    auto* menu = dynamic_cast<BottomContextMenuView*>(ContextMenu::menu().menuView());
    UIView* screen = isViewLoaded() ? view() : nullptr;
    if (!menu || !screen) return;
    // The plate at the right edge: at home below the header's notice button (hidden while a
    // cell's menu is up), above the notice column; where the column is away (moving or placing
    // an item, a neighbour's board) below the info banner's band, which the move frame's
    // message takes, above the storage item's picture.
    UIView* plate = menu->menuNameView().get();
    UIView* above = displayState_ == 0 ? static_cast<UIView*>(noticeButton_.get()) : infoMessageView_.get();
    if (plate && plate->superview() && above && above->superview() == screen) {
        const Rect band = above->frame();
        Rect frame = plate->frame();
        frame.origin.y = plate->superview()->convertPointFromView({0, band.origin.y + band.size.height + kHudGap}, screen).y;
        plate->setFrame(frame);
    }
    placeBottomRowsClearOf(*menu, *screen);
}

void CreatureGameViewController::placeBottomRowsClearOf(BottomContextMenuView& menu, UIView& screen) {
    UIView* const rows[] = {utilityMenuView_.get(), navigationView_.get()};
    Point* const shifts[] = {&utilityMenuShift_, &navigationShift_};
    Rect atRest[2];
    for (int i = 0; i < 2; ++i)
        atRest[i] = rows[i] && rows[i]->superview() == &screen ? buttonsBox(*rows[i], screen, {-shifts[i]->x, -shifts[i]->y}) : rectNull();
    std::vector<Rect> items;
    UIView* container = menu.itemContainer().get();
    for (const Ref<BottomContextMenuItemView>& item : container ? menu.currentItemViews() : std::vector<Ref<BottomContextMenuItemView>>{})
        // Laid out in the container's points before the change-over puts them in it.
        if (!item->isHidden()) items.push_back(container->convertRectToView(item->frame(), &screen));
    const auto meetsAny = [&items](const Rect& box) {
        return !rectIsNull(box) && std::any_of(items.begin(), items.end(), [&box](const Rect& item) { return rectIntersectsRect(box, item); });
    };
    Point moves[2] = {};
    if (meetsAny(atRest[0]) || meetsAny(atRest[1])) {
        // First along the bottom, between the bar's left and right groups: the main menu's row
        // right of the left items, the lab's beside it or, where the gap is too narrow, above it.
        const double middle = screen.bounds().size.width / 2;
        double leftEnd = 0, rightStart = screen.bounds().size.width;
        bool centred = false;
        for (const Rect& item : items) {
            if (rectMaxX(item) <= middle) leftEnd = std::max(leftEnd, rectMaxX(item));
            else if (item.origin.x >= middle) rightStart = std::min(rightStart, item.origin.x);
            else centred = true;
        }
        Rect placed[2] = {atRest[0], atRest[1]};
        if (!rectIsNull(placed[0])) moves[0].x = std::max(0.0, leftEnd + kHudGap - placed[0].origin.x);
        placed[0] = moved(placed[0], moves[0].x, 0);
        if (!rectIsNull(placed[1])) {
            const bool besideAtRest = rectIsNull(placed[0]) || (placed[1].origin.y < rectMaxY(placed[0]) && placed[0].origin.y < rectMaxY(placed[1]));
            if (!besideAtRest) moves[1].x = moves[0].x;  // stacked above it on a narrow screen: it goes along
            else moves[1].x = std::max(0.0, (rectIsNull(placed[0]) ? leftEnd : rectMaxX(placed[0])) + kHudGap - placed[1].origin.x);
            Rect beside = moved(placed[1], moves[1].x, 0);
            if (besideAtRest && !rectIsNull(placed[0]) && rectMaxX(beside) > rightStart - kHudGap) {
                moves[1] = {placed[0].origin.x - placed[1].origin.x, placed[0].origin.y - kHudGap - placed[1].size.height - placed[1].origin.y};
                beside = moved(placed[1], moves[1].x, moves[1].y);
            }
            placed[1] = beside;
        }
        // Else both rise above the bar's items, together.
        if (centred || meetsAny(placed[0]) || meetsAny(placed[1])) {
            double lift = 0;
            for (const Rect& row : atRest)
                for (const Rect& item : items)
                    if (!rectIsNull(row) && rectIntersectsRect(row, item)) lift = std::max(lift, rectMaxY(row) - (item.origin.y - kHudGap));
            moves[0] = moves[1] = {0, -lift};
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (rectIsNull(atRest[i]) || (moves[i].x == shifts[i]->x && moves[i].y == shifts[i]->y)) continue;
        Rect frame = rows[i]->frame();
        frame.origin.x += moves[i].x - shifts[i]->x;
        frame.origin.y += moves[i].y - shifts[i]->y;
        rows[i]->setFrame(frame);
        *shifts[i] = moves[i];
    }
}

void CreatureGameViewController::putBottomRowsAtRest() {
    UIView* const rows[] = {utilityMenuView_.get(), navigationView_.get()};
    Point* const shifts[] = {&utilityMenuShift_, &navigationShift_};
    for (int i = 0; i < 2; ++i) {
        if (rows[i]) {
            Rect frame = rows[i]->frame();
            frame.origin.x -= shifts[i]->x;
            frame.origin.y -= shifts[i]->y;
            rows[i]->setFrame(frame);
        }
        *shifts[i] = {};
    }
}

void CreatureGameViewController::updateNoticeButton() {
    if (noticeButton_) noticeButton_->setHidden(true);
    if (myGiftsView_) myGiftsView_->setHidden(true);
    if (promotionNewsIconView_) promotionNewsIconView_->setHidden(true);
    if (noticeButtonStaysHidden()) return;
    const bool mainMenuUp = ContextMenu::instance().currentMenu() == "main-menu";
    if (promotionNewsIconView_) {
        promotionNewsIconView_->refresh();
        if (promotionNewsIconView_->isShown()) {
            if (mainMenuUp) promotionNewsIconView_->setHidden(false);
            return;
        }
    }
    chooseOptionalNotice(mainMenuUp);
}
