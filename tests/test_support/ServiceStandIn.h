#pragma once
// A fake registered under the name of a service the game looks up by name
// ("LootManagerProtocol"). Where the program has the class that serves it in the game, the
// fake may answer only what that class answers, so a name the real service lacks fails here
// instead of passing through the fake. Programs below that class rely on the census.
//
//   registerServiceStandIn(loot_, "LootManagerProtocol", "LootManager");

#include <gtest/gtest.h>

#include "base/platform/foundation/ClassInfo.h"
#include "vannic/framework/Shell/ClassFactory.h"

inline void registerServiceStandIn(const Ref<Object>& fake, const char* service, const char* servingClass) {
    if (ClassRegistry::hasClassNamed(servingClass)) {
        const ClassInfo* real = ClassRegistry::classNamed(servingClass);
        for (const ClassInfo* c = &fake->classInfo(); c && !real->isSubclassOf(*c); c = c->superclass())
            for (const MethodInfo& method : c->ownMethods())
                EXPECT_TRUE(real->instancesRespondToSelector(method.selector))
                    << c->name() << " stands in for " << service << " with " << method.selector << ", which "
                    << servingClass << " does not answer";
    }
    ClassFactory::instance().setObject(fake, service);
}
