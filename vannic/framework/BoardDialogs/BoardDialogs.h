#pragma once
// The board's dialogs: their classes for interface files and class operations, and the
// ones the dialog manager knows by name.

class DialogManagerBase;

void registerBoardDialogClasses();
void registerBoardDialogsWithDialogManager(DialogManagerBase& manager);
