#include "vannic/framework/Content/Content.h"

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Content/Download.h"
#include "vannic/framework/Content/Manifest.h"

void registerContentClasses() {
    registerClass<Download>();
    registerClass<ManifestItem>();
}
