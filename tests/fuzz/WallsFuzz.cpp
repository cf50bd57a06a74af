// Arbitrary bytes as the server's two serialized walls: the text up to the first line
// break as the x wall, the rest as the z wall, with offsets at the ends of the integer
// range. Then every query over the walls and their doors, and an index walk past both
// ends. Nothing may crash, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/PAL/AppConstants.h"
#include "base/PAL/PAL.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Foundation.h"
#include "base/platform/foundation/Log.h"
#include "tests/test_support/BoardModelClasses.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardClasses.h"
#include "vannic/framework/Board/LegacyWall.h"
#include "vannic/framework/Board/LegacyWallFeature.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Citizens/Citizens.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/framework/Scene/Scene.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/Shell.h"

namespace {
// Decorations 1 to 3 exist; 2 is a door.
class DoorItem : public ItemBase {
public:
    bool isDoor() const override { return id() == 2; }
};

Ref<AppConstants> constants;

void makeGame() {
    registerBoardModelClasses();
    Log::setSink([](std::string_view) {});
    SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    GameContextBase& context = GameContextBase::instance();
    Ref<Dictionary> items = Dictionary::mutableDictionary();
    for (int32_t id = 1; id <= 3; ++id) {
        Ref<ItemBase> item = make<DoorItem>();
        item->setId(id);
        item->setWidth(120);
        item->setHeight(120);
        items->setObject(Value(item), Value(std::to_string(id)));
    }
    context.setItems(items);
    constants = make<AppConstants>();
    context.setAppConstants(constants);
    Ref<BoardBase> board = make<BoardBase>();
    board->setWidth(1200);
    board->setHeight(1200);
    context.setBoard(board);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool ready = (makeGame(), true);
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const size_t lineBreak = text.find('\n');
    // The input's length picks the offsets: none, the smallest or the largest integer.
    const int32_t offsets[] = {0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    constants->setWallItemIdOffset(offsets[size % 3]);
    constants->setWallDecorationItemIdOffset(offsets[size % 3 == 0 ? 0 : 3 - size % 3]);

    Ref<LegacyWallFeature> feature = make<LegacyWallFeature>();
    feature->setSerializedWallx(String(text.substr(0, lineBreak)));
    feature->setSerializedWallz(lineBreak == std::string_view::npos ? String("") : String(text.substr(lineBreak + 1)));
    feature->refreshDoorsInfo();
    feature->doorCount();
    feature->findFirstUsableDoor();
    feature->findARandomUsableDoor();
    for (const Ref<LegacyWall>& wall : {feature->wallx(), feature->wallz()}) {
        for (int32_t i = -2; i <= wall->width() + 2; ++i) {
            wall->itemIdAtX(i);
            wall->decorationItemIdAtX(i);
            wall->setItemId(1, 2, i);
            feature->isWallDecorationAtPoint(Vertex{static_cast<float>(i), 0, 0}, 1);
            feature->isWallDecorationAtPoint(Vertex{0, 0, static_cast<float>(i)}, 2);
            if (LegacyWallTile* tile = wall->tileAtX(i)) tile->setOpenDoor(i % 2 == 0);
        }
        wall->doorsToggled();
        wall->addExpandedWallsWithWidth(wall->width() + 1);
    }
    feature->refreshDoorsInfo();
    return 0;
}
