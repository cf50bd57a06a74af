#pragma once
// A watcher of the diagnostic log: it sees every line besides where the line goes (the
// scripted player waits on lines). Called on the writing thread, one line at a time, so it
// must be quick and write no line itself.

#include "base/platform/foundation/Log.h"

namespace Log {
// Installs the watcher; nullptr removes it.
void setWatcher(Sink watcher);
}  // namespace Log
