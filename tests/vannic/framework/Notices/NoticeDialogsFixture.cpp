#include "tests/vannic/framework/Notices/NoticeDialogsFixture.h"

BEGIN_METHODS(NoticeTestItem)
METHOD("typeImages", &NoticeTestItem::typeImages)
END_METHODS
