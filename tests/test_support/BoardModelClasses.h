#pragma once
// The classes the board's game data need (no server, shell screens or game controller),
// registered as the game's start-up does.

#include "base/PAL/PAL.h"
#include "base/platform/foundation/Foundation.h"
#include "vannic/framework/Board/BoardClasses.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Citizens/Citizens.h"
#include "vannic/framework/Items/Items.h"
#include "vannic/framework/Scene/Scene.h"
#include "vannic/framework/Shell/Shell.h"

inline void registerBoardModelClasses() {
    registerFoundationClasses();
    registerPALClasses();
    registerChangeEventClasses();
    registerShellClasses();
    registerItemClasses();
    registerSceneClasses();
    registerCitizenClasses();
    registerBoardClasses();
}
