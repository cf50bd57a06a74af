#include "vannic/framework/GameScreen/ContextMenu.h"

#include <algorithm>

#include "base/PAL/JsonParser.h"
#include "base/PAL/ReflectionUtilPal.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/FileManager.h"

DEFINE_CLASS(ContextMenuViewBase)

namespace {

bool isTemplateNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// The name of a text that as a whole is "<name>", the name being letters, digits and
// hyphens; empty otherwise.
std::string_view templateName(std::string_view text) {
    if (text.size() < 3 || text.front() != '<' || text.back() != '>') return {};
    const std::string_view name = text.substr(1, text.size() - 2);
    return std::all_of(name.begin(), name.end(), isTemplateNameChar) ? name : std::string_view();
}

// A template whose parameter is present becomes the parameter; anything else stays.
Value filledValue(const Value& value, const Dictionary* params) {
    const String* text = value.stringPtr();
    if (!text || !params) return value;
    const std::string_view name = templateName(text->view());
    if (name.empty()) return value;
    const Value* found = params->find(name);
    return found ? *found : value;
}

Ref<Array> filledParams(const Value& value, const Dictionary* params) {
    Ref<Array> list = Array::mutableArray();
    if (const String* text = value.stringPtr()) {
        const std::string_view whole = text->view();
        for (size_t start = 0;;) {
            const size_t comma = whole.find(',', start);
            const String part = String(whole.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)).trim();
            list->addObject(filledValue(Value(part), params));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    } else if (const Array* array = value.ptr<Array>()) {
        for (const Value& element : *array) list->addObject(filledValue(element, params));
    } else {
        list->addObject(value);
    }
    return list;
}

const Dictionary* menuDictionary(const Value& value) { return value.ptr<Dictionary>(); }

}  // namespace

namespace {
Value sharedContextMenu() { return Value(&ContextMenu::instance()); }
}  // namespace

// Modules below the game screen (the mine) show the board's menu again by name.
BEGIN_METHODS(ContextMenu)
CLASS_METHOD("instance", &sharedContextMenu)
METHOD("showMenu", static_cast<void (ContextMenu::*)()>(&ContextMenu::showMenu))
METHOD("hideMenu", &ContextMenu::hideMenu)
END_METHODS

ContextMenu::ContextMenu() {
    Ref<Data> content = FileManager::dataFromFile(kFileName);
    FileContents contents = readMenuFile(content.get());
    if (!contents.menus) {
        LOG_DIAG("ContextMenu: %s is missing or not a menu file; no menus", kFileName);
        return;
    }
    menus_ = contents.menus;
    viewClass_ = contents.viewClass;
}

ContextMenu::FileContents ContextMenu::readMenuFile(const Data* content) {
    FileContents contents;
    if (!content) return contents;
    // Plain containers: a "type" member of an item must not make objects of its class.
    const Value root = JsonParser::parseWithContent(content, false);
    const Dictionary* file = menuDictionary(root);
    const Dictionary* menus = file ? menuDictionary(file->objectForKey("menus")) : nullptr;
    if (!menus) return contents;
    contents.menus = Dictionary::mutableDictionary();
    for (const auto& entry : *menus)
        if (entry.key.isString() && entry.value.ptr<Array>()) contents.menus->setObject(entry.value, entry.key);
    const Dictionary* settings = menuDictionary(file->objectForKey("settings"));
    const String viewClassName = settings ? settings->objectForKey("viewClassName").string() : String();
    const ClassInfo* cls = !viewClassName.isEmpty() && ClassRegistry::hasClassNamed(viewClassName.view())
                               ? ClassRegistry::classNamed(viewClassName.view())
                               : nullptr;
    // Only menu views: the file must not make objects of any other class.
    if (cls && cls->isSubclassOf(ContextMenuViewBase::staticClassInfo()) && cls != &ContextMenuViewBase::staticClassInfo() &&
        cls->canCreateInstances())
        contents.viewClass = cls;
    else
        LOG_DIAG("ContextMenu: \"%@\" names no menu view; menus have no view", viewClassName);
    return contents;
}

ContextMenuViewBase* ContextMenu::menuView() {
    if (!menuView_ && viewClass_) {
        menuView_ = cast<ContextMenuViewBase>(viewClass_->createInstance());
        if (menuView_) menuView_->init();
    }
    return menuView_.get();
}

Ref<Dictionary> ContextMenu::filledItem(const Dictionary& definition, const Dictionary* params, const Ref<Object>& target) {
    Ref<Dictionary> item = Dictionary::mutableDictionary(definition.count() + 1);
    for (const auto& entry : definition) {
        const String* key = entry.key.stringPtr();
        if (key && *key == "id") {
            item->setObject(entry.value, entry.key);
        } else if (key && *key == "params") {
            item->setObject(Value(filledParams(entry.value, params)), entry.key);
        } else if (const Array* array = entry.value.ptr<Array>()) {
            if (array->count() == 1) {
                item->setObject(filledValue((*array)[0], params), entry.key);
            } else {
                Ref<Array> filled = Array::mutableArray(array->count());
                for (const Value& element : *array) filled->addObject(filledValue(element, params));
                item->setObject(Value(filled), entry.key);
            }
        } else {
            item->setObject(filledValue(entry.value, params), entry.key);
        }
    }
    if (target && !item->containsKey("target")) item->setObject(Value(target), "target");
    return item;
}

void ContextMenu::performItem(const Dictionary& item) {
    const Value target = item.objectForKey("target");
    const String action = item.objectForKey("action").string();
    const Ref<Array> params = item.objectForKey("params").as<Array>();
    const String itemId = item.objectForKey("id").stringValue();
    Object* receiver = target.object();
    if (!receiver || action.isEmpty()) {
        LOG_DIAG("ContextMenu: item %@ has no target object for %@ (target %@)", itemId, action, target.description());
        return;
    }
    const MethodInfo* method = receiver->classInfo().methodForSelector(action.view());
    if (!method) {
        Unanswered::report(Unanswered::Kind::Operation, receiver->className(), action.view());
        return;
    }
    const std::vector<Value> arguments = params ? params->values() : std::vector<Value>();
    // An unfilled template is text: it must never reach a parameter that wants a cell.
    if (!method->acceptsArguments(arguments.data(), arguments.size())) {
        LOG_DIAG("ContextMenu: item %@: %@ of %s does not take %@", itemId, action, receiver->className(),
                 params ? params->description() : String("no parameters"));
        return;
    }
    ReflectionUtilPal::invokeWithTarget(receiver, action, params.get());
}

void ContextMenu::resetMenuItems() {
    if (ContextMenuViewBase* view = menuView()) view->resetMenuItems(animatedTransition_);
    animatedTransition_ = true;
}

void ContextMenu::showMenu(const String& name, const Ref<Object>& target, const Ref<Dictionary>& params, const Ref<Array>& extraItems,
                           const std::vector<size_t>& indexes) {
    resetMenuItems();
    currentMenu_ = name;
    currentParams_ = params;
    currentTarget_ = target;
    const Array* definitions = menus_ ? menus_->objectForKey(name).ptr<Array>() : nullptr;
    if (!definitions) return;
    ContextMenuViewBase* view = menuView();
    Ref<Array> list = Array::mutableArray(definitions->count() + (extraItems ? extraItems->count() : 0));
    for (const Value& value : *definitions) {
        const Dictionary* definition = menuDictionary(value);
        if (!definition) continue;
        list->addObject(Value(filledItem(*definition, params.get(), target)));
        if (view) view->enableMenuItem(Ref<Dictionary>(const_cast<Dictionary*>(definition)));
    }
    if (extraItems && extraItems->count()) {
        std::vector<Ref<Dictionary>> extras;
        for (const Value& value : *extraItems)
            if (const Dictionary* extra = menuDictionary(value)) extras.push_back(filledItem(*extra, params.get(), target));
        std::vector<size_t> at = indexes;
        if (at.size() != extras.size()) {
            at.resize(extras.size());
            for (size_t i = 0; i < at.size(); ++i) at[i] = i;
        }
        std::sort(at.begin(), at.end());
        for (size_t i = 0; i < extras.size(); ++i) list->insertObject(Value(extras[i]), std::min(at[i], list->count()));
    }
    if (!view) return;
    view->displayMenuItems(list);
    std::string ids;
    for (const Value& item : *list) ids += (ids.empty() ? "" : ", ") + item.ptr<Dictionary>()->objectForKey("id").stringValue().str();
    LOG_DIAG("context menu: %@ (%s)", name, ids.c_str());
}

Ref<Dictionary> ContextMenu::definitionWithId(const String& itemId) const {
    const Array* definitions = menus_ && !currentMenu_.isNil() ? menus_->objectForKey(currentMenu_).ptr<Array>() : nullptr;
    if (!definitions) return {};
    for (const Value& value : *definitions)
        if (const Dictionary* definition = menuDictionary(value); definition && definition->objectForKey("id") == Value(itemId))
            return Ref<Dictionary>(const_cast<Dictionary*>(definition));
    return {};
}

void ContextMenu::showMenu() {
    if (ContextMenuViewBase* view = menuView()) view->show();
}

void ContextMenu::hideMenu() {
    if (ContextMenuViewBase* view = menuView()) view->hide();
}

void ContextMenu::clearMenu() {
    if (ContextMenuViewBase* view = menuView()) view->clear();
}

void ContextMenu::setMenuTitle(const String& title) {
    if (ContextMenuViewBase* view = menuView()) view->setMenuTitle(title);
}

void ContextMenu::hideMenuItem(const String& itemId) {
    if (ContextMenuViewBase* view = menuView()) view->hideMenuItem(definitionWithId(itemId));
}

void ContextMenu::showMenuItem(const String& itemId) {
    if (ContextMenuViewBase* view = menuView()) view->showMenuItem(definitionWithId(itemId));
}

void ContextMenu::disableMenuItem(const String& itemId) {
    if (ContextMenuViewBase* view = menuView()) view->disableMenuItem(definitionWithId(itemId));
}

void ContextMenu::enableMenuItem(const String& itemId) {
    if (ContextMenuViewBase* view = menuView()) view->enableMenuItem(definitionWithId(itemId));
}

void ContextMenu::enableMenuItemKey(const String& itemId) {
    if (ContextMenuViewBase* view = menuView()) view->enableMenuItem(Dictionary::with({{"id", Value(itemId)}}));
}

void ContextMenu::disableAllMenuItems() {
    if (ContextMenuViewBase* view = menuView()) view->disableAllMenuItems();
}

void ContextMenu::setAttribute(const String& attribute, const Value& value, const String& itemId) {
    if (ContextMenuViewBase* view = menuView()) view->setAttribute(attribute, value, itemId);
}

Value ContextMenu::objectForAttribute(const String& attribute, const String& itemId) {
    ContextMenuViewBase* view = menuView();
    return view ? view->attribute(attribute, itemId) : Value();
}

bool ContextMenu::isViewHidden() {
    ContextMenuViewBase* view = menuView();
    return !view || view->isHidden();
}
