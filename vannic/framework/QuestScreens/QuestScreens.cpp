#include "vannic/framework/QuestScreens/QuestScreens.h"

#include "vannic/framework/Shell/CallCenter.h"

DEFINE_CLASS(QuestScreenServices)

void registerQuestScreenClasses() {
    registerClass<QuestHelper>();
    registerClass<QuestScreenServices>();
    registerClass<QuestMenuAssistant>();
    registerClass<QuestMenuRowView>();
    registerClass<QuestPartHeaderView>();
    registerClass<QuestPartRowView>();
    registerClass<QuestAlertDialogView>();
    registerClass<QuestCompleteDialogView>();
    registerClass<QuestIllustrationDialogView>();
    registerClass<QuestMenuViewController>();
    registerClass<QuestPartViewController>();
    CallCenter::registerViewControllerClass(QuestMenuViewController::staticClassInfo());
    CallCenter::registerViewControllerClass(QuestPartViewController::staticClassInfo());
}
