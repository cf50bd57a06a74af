#pragma once
// The developers' menu of script actions: the shipped script "DebugFunctions.esl" runs on
// an entity of its own and names its actions through getFunctionNames; "activateDebugMode"
// (posted by the promotion menu with its table under "tableView") hands this object that
// table, which then lists the names, 40 points a row; a chosen row's name goes to the
// script's onMessage as an entity message. Made at launch only with the debug gate on.
// Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/EntityComponent/ESEntity.h"

class ESLuaComponent;

class DebugFunctions : public Object, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_CLASS(DebugFunctions, Object)
public:
    static constexpr const char* kScriptFile = "DebugFunctions.esl";
    static constexpr const char* kActivateNotification = "activateDebugMode";
    static constexpr const char* kCellIdentifier = "DebugItem";
    static constexpr double kRowHeight = 40;

    DebugFunctions();
    ~DebugFunctions() override;

    // The process's menu, made once when the debug gate is on; nil otherwise.
    static DebugFunctions* startShared();
    static DebugFunctions* shared();
    static void forgetShared();

    // The script on its entity in the engine, its names, and the observation.
    void init();
    // Takes over the table under "tableView"; a notification without one changes nothing.
    void activateDebugMode(const Notification& notification);
    // Sends the name to the script's onMessage.
    void runFunctionNamed(const String& name);

    const Ref<ESEntity>& scriptEntity() const { return scriptEntity_; }
    void setScriptEntity(const Ref<ESEntity>& entity) { scriptEntity_ = entity; }
    const Ref<ESLuaComponent>& scriptComponent() const { return scriptComponent_; }
    void setScriptComponent(const Ref<ESLuaComponent>& component);
    const Ref<Array>& functionNames() const { return functionNames_; }
    void setFunctionNames(const Ref<Array>& names) { functionNames_ = names; }

    // ---- the table ----
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

    // The script's values that are texts, ordered ignoring letter case.
    static Ref<Array> sortedNames(const Value& scriptResult);

private:
    // Only the copy shipped with the game: never downloaded content.
    void loadShippedScript();
    String nameAtRow(long row) const;

    Ref<ESEntity> scriptEntity_;
    Ref<ESLuaComponent> scriptComponent_;
    Ref<Array> functionNames_ = Array::array();
    // The table taken over last, only to tell a new one from a repeated post.
    WeakRef<UITableView> table_;
    ObserverToken activateObserver_;
};
