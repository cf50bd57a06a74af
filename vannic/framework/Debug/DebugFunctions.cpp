#include "vannic/framework/Debug/DebugFunctions.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/EntityComponent/ESEngine.h"
#include "vannic/framework/EntityComponent/ESMessage.h"
#include "vannic/framework/Lua/ESLuaComponent.h"
#include "vannic/framework/Shell/DebugTools.h"

DEFINE_CLASS(DebugFunctions)

namespace {
// The script is a few debug actions; anything larger is no script of ours.
constexpr size_t kMaxScriptLength = size_t{1} << 20;

Ref<DebugFunctions>& sharedSlot() {
    static Ref<DebugFunctions> menu;
    return menu;
}

bool lessIgnoringCase(const String& a, const String& b) {
    const std::string_view x = a.view(), y = b.view();
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const bool less = std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                                   [&](char l, char r) { return lower(l) < lower(r); });
    const bool greater = std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(),
                                                      [&](char l, char r) { return lower(l) < lower(r); });
    // Names equal but for case keep one order whatever the script's table order.
    return less || (!greater && x < y);
}
}  // namespace

DebugFunctions::DebugFunctions() = default;
DebugFunctions::~DebugFunctions() = default;

DebugFunctions* DebugFunctions::startShared() {
    if (!DebugTools::isEnabled()) return nullptr;
    Ref<DebugFunctions>& menu = sharedSlot();
    if (!menu) {
        menu = make<DebugFunctions>();
        menu->init();
    }
    return menu.get();
}

DebugFunctions* DebugFunctions::shared() { return sharedSlot().get(); }

void DebugFunctions::forgetShared() { sharedSlot() = nullptr; }

void DebugFunctions::setScriptComponent(const Ref<ESLuaComponent>& component) { scriptComponent_ = component; }

void DebugFunctions::init() {
    scriptEntity_ = make<ESEntity>();
    scriptEntity_->setName("DebugFunctions");
    scriptComponent_ = make<ESLuaComponent>();
    scriptEntity_->addComponent(scriptComponent_);
    loadShippedScript();
    // Adding the entity starts the script's component: its start hook has run after this.
    ESEngine::instance().addEntity(scriptEntity_);
    functionNames_ = sortedNames(scriptComponent_->callMethod("getFunctionNames", {}));
    activateObserver_ = NotificationCenter::defaultCenter().observe(
        kActivateNotification, nullptr, [this](const Notification& notification) { activateDebugMode(notification); });
}

void DebugFunctions::loadShippedScript() {
    Ref<Bundle> bundle = Bundle::mainBundle();
    const String path = bundle ? bundle->pathForResource("DebugFunctions", "esl") : String();
    Ref<Data> text = path.isEmpty() ? nullptr : Files::readFile(path.view(), kMaxScriptLength);
    if (!text) {
        LOG_DIAG("DebugFunctions: the game ships no %s", kScriptFile);
        return;
    }
    // The path is set only once the shipped copy is in: the component would otherwise look
    // for the file among downloaded content when it starts.
    if (scriptComponent_->loadScriptText(text->view(), "@DebugFunctions.esl")) scriptComponent_->setFilePath(kScriptFile);
}

Ref<Array> DebugFunctions::sortedNames(const Value& scriptResult) {
    std::vector<String> names;
    const auto take = [&](const Value& value) {
        if (value.isString()) names.push_back(value.string());
    };
    if (const auto* table = scriptResult.ptr<Dictionary>()) {
        for (const auto& entry : *table) take(entry.value);
    } else if (const auto* list = scriptResult.ptr<Array>()) {
        for (const Value& value : *list) take(value);
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    Ref<Array> sorted = Array::mutableArray(names.size());
    for (const String& name : names) sorted->addObject(Value(name));
    return sorted;
}

void DebugFunctions::activateDebugMode(const Notification& notification) {
    const Ref<Dictionary>& info = notification.userInfo();
    auto* table = info ? info->objectForKey("tableView").ptr<UITableView>() : nullptr;
    if (!table) return;
    // The table holds its data source and delegate weakly: nothing is left pointing here
    // or there once either goes.
    table->setDataSource(this);
    table->setDelegate(this);
    table->reloadData();
    // The menu posts on every move of the finger: a table taken over once is told once.
    if (table_.lock().get() == table) return;
    table_ = WeakRef<UITableView>(table);
    LOG_DIAG("debug functions: %d in the table", static_cast<int>(functionNames_->count()));
}

String DebugFunctions::nameAtRow(long row) const {
    if (row < 0 || static_cast<size_t>(row) >= functionNames_->count()) return String();
    const Value name = functionNames_->objectAtIndex(static_cast<size_t>(row));
    return name.isString() ? name.string() : String();
}

void DebugFunctions::runFunctionNamed(const String& name) {
    if (name.isEmpty() || !scriptEntity_) return;
    Ref<ESOutMsgDef> message = make<ESOutMsgDef>(name);
    scriptEntity_->sendMessage(*message);
}

long DebugFunctions::tableViewNumberOfRowsInSection(UITableView&, long) { return static_cast<long>(functionNames_->count()); }

Ref<UITableViewCell> DebugFunctions::tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) {
    Ref<UITableViewCell> cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = make<UITableViewCell>(UITableViewCell::StyleDefault, String(kCellIdentifier));
    // The menu's rows lie on the shade over the board: white reads there.
    cell->textLabel()->setTextColor(UIColor::whiteColor());
    cell->textLabel()->setText(nameAtRow(indexPath.row));
    return cell;
}

double DebugFunctions::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) { return kRowHeight; }

void DebugFunctions::tableViewDidSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    runFunctionNamed(nameAtRow(indexPath.row));
}
