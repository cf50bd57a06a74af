#pragma once
// What the player can do with a factory cell running a contract: finish it now for
// premium currency, finish every running contract of the board together, or cancel it
// (a running one through the production screen, a dead one cleared at once). Every action
// looks the cell up on the board again; a cell that is gone only closes the dialog. Main
// thread only.

#include <cstdint>
#include <vector>

#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define FACTORY_ACTIONS_VIEW_FIELDS(F)                                          \
    F(Ref<UILabel>, fertilizeCostLabel, setFertilizeCostLabel)                  \
    F(Ref<UILabel>, fertilizeAllCostLabel, setFertilizeAllCostLabel)            \
    F(Ref<UILabel>, completeThisContractLabel, setCompleteThisContractLabel)    \
    F(Ref<UILabel>, completeAllContractsLabel, setCompleteAllContractsLabel)    \
    F(Ref<UILabel>, cancelThisContractLabel, setCancelThisContractLabel)        \
    F(Ref<UIView>, completeAllContractsView, setCompleteAllContractsView)       \
    F(Ref<UIView>, completeSingleAndCancelView, setCompleteSingleAndCancelView)

class FactoryActionsView : public XibDialogView {
    DECLARE_MODEL(FactoryActionsView, XibDialogView, FACTORY_ACTIONS_VIEW_FIELDS)
public:
    FactoryActionsView() = default;
    static Ref<FactoryActionsView> viewWithFactoryCell(CellBase* cell);
    void initWithFactoryCell(CellBase* cell);

    CellBase* factoryCell() const { return factoryCell_.get(); }
    // Told to refresh after a finished contract; not held.
    Object* caller() const { return caller_.lock().get(); }
    void setCaller(Object* caller) { caller_ = WeakRef<Object>(caller); }
    const std::vector<Ref<CellBase>>& arrayCellsToFertilize() const { return cellsToFertilize_; }

    void completeContract();
    void completeAllContracts();
    void cancelContract();
    void cancelContractForUnfinishedCell();
    // The dead contract is cleared off the cell, then the dialog closes.
    void clearContractForDeadCell();

private:
    // The board's cell at the dialog cell's point now; nil when it is gone.
    Ref<CellBase> currentCell() const;
    Ref<CellBase> factoryCell_;
    WeakRef<Object> caller_;
    std::vector<Ref<CellBase>> cellsToFertilize_;
};
