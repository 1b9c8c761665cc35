// Preferences page and autorun.
#include "app/Main_Unit.h"

void TOmbrelis_Form::AutoRun_CheckBoxClick(TObject*) {}
void TOmbrelis_Form::LogEvents_CheckBoxClick(TObject*) {}
void TOmbrelis_Form::SystemLogEvents_CheckBoxClick(TObject*) {}
void TOmbrelis_Form::DiskStatus_CheckBoxClick(TObject*) {}
void TOmbrelis_Form::Hibernate_CheckBoxClick(TObject*) {}
void TOmbrelis_Form::TempWarn_CheckBoxClick(TObject*) {}
void TOmbrelis_Form::PopupNotify_CheckBoxClick(TObject*) {}
void TOmbrelis_Form::EmailNotify_CheckBoxClick(TObject*) {}
void TOmbrelis_Form::SndFile_CheckBoxClick(TObject*) {}
void TOmbrelis_Form::CritTemp_EditChange(TObject*) {}
void TOmbrelis_Form::Email_EditChange(TObject*) {}
void TOmbrelis_Form::SoundPath_EditChange(TObject*) {}
void TOmbrelis_Form::CritTemp_EditExit(TObject*) {}
void TOmbrelis_Form::Email_EditExit(TObject*) {}
void TOmbrelis_Form::SoundPath_EditExit(TObject*) {}
void TOmbrelis_Form::SndBrowse_ButtonClick(TObject*) {}
