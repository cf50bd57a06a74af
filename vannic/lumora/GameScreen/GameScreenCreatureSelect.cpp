// The game screen's way to the creature select page for a building.

#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Citizens/CreatureSelectViewController.h"
#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

namespace {
constexpr uint32_t kCreaturePageAnimation = 12;

Ref<CreatureSelectViewController> selectPage() {
    return cast<CreatureSelectViewController>(CallCenter::getInstanceOfViewController(CreatureSelectViewController::kPageName));
}

CreatureBoard* currentCreatureBoard() { return dynamic_cast<CreatureBoard*>(BoardBase::currentBoard().get()); }
}  // namespace

void CreatureGameViewController::selectDragonForCell(const Ref<CellBase>& cell) {
    Ref<CreatureSelectViewController> page = selectPage();
    CreatureBoard* board = currentCreatureBoard();
    if (!page || !board) return;
    page->setupWithCitizens(board->allCitizensFromCurrentBoard().get(), cell.get());
    PageSupport::switchTo(CreatureSelectViewController::kPageName, kCreaturePageAnimation);
}

void CreatureGameViewController::selectStoredDragonForCell(const Ref<CellBase>& cell) {
    Ref<CreatureSelectViewController> page = selectPage();
    CreatureBoard* board = currentCreatureBoard();
    if (!page || !board) return;
    page->setupWithStoredCitizens(board->storedCitizens().get(), cell.get());
    PageSupport::switchTo(CreatureSelectViewController::kPageName, kCreaturePageAnimation);
}
