#include "vannic/framework/BoardDialogs/CellDialogSupport.h"

#include <algorithm>
#include <cstdint>

#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

namespace CellDialogs {

int32_t now() { return GameContextBase::instance().now(); }

int32_t secondsBetween(int32_t from, int32_t to) {
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(to) - from, INT32_MIN, INT32_MAX));
}

String localized(const char* key) { return DialogSupport::localizedText(key); }

void showThumbnail(Q7ImageView* view, const ItemBase* item) {
    if (!view || !item) return;
    Ref<ItemBase> unrotated = ItemBase::loadById(item->unrotatedItemId());
    const String path = unrotated ? unrotated->imagePath() : item->imagePath();
    view->setImageUrl(DialogServices::instance().itemThumbnailImageUrl(path));
}

namespace {
double clamped(double progress) { return std::clamp(progress, 0.0, 1.0); }
}  // namespace

void setBarFromOrigin(UIView* bar, double progress) {
    if (!bar) return;
    UIView* track = bar->superview();
    const Rect frame = track ? track->frame() : Rect{};
    bar->setFrame(makeRect(0, 0, clamped(progress) * frame.size.width, frame.size.height));
}

void setBarWidth(UIView* bar, double progress) {
    if (!bar) return;
    UIView* track = bar->superview();
    const Rect frame = bar->frame();
    const double width = track ? track->frame().size.width : 0;
    bar->setFrame(makeRect(frame.origin.x, frame.origin.y, clamped(progress) * width, frame.size.height));
}

Value sendToGameScreen(const char* selector, std::initializer_list<Value> args) {
    Ref<Object> screen = CallCenter::getInstanceOfViewController("GameViewController");
    return performSelector(screen.get(), selector, args);
}

Ref<CellBase> cellAtServerPoint(int32_t x, int32_t z) {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->cellAtServerPoint(x, z) : Ref<CellBase>();
}

}  // namespace CellDialogs
