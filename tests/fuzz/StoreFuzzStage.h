#pragma once
// The set-up the store fuzz targets share, done once per process: the view stage, the model
// classes the store's game data are read into, a fresh game context with its constants, and
// the store dialogs' interface files. `more` registers further classes before the JSON
// reader learns the registered ones.

#include <functional>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Bundle.h"
#include "tests/fuzz/UIFuzzStage.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/Shell.h"
#include "vannic/framework/Store/Store.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"
#include "vannic/framework/UIToolkit/UIToolkit.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

struct StoreFuzzStage : UIFuzzStage {
    Ref<AppGameConstants> constants = make<AppGameConstants>();

    explicit StoreFuzzStage(const std::function<void()>& more = {}) : UIFuzzStage(1, makeRect(0, 0, 480, 320)) {
        registerChangeEventClasses();
        registerShellClasses();
        registerItemClasses();
        registerStoreClasses();
        registerUIToolkitClasses();
        if (more) more();
        registerStoreDialogClasses();
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        GameContextBase::instance().setAppConstants(constants);
        Bundle::setMainBundlePath(STORE_DIALOGS_RESOURCES);
        ViewUtilOverlays::setTopLevelView(view.get());
    }
};
