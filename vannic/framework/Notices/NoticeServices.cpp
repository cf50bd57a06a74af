#include "vannic/framework/Notices/NoticeServices.h"

DEFINE_CLASS(NoticeServices)
