// Log page and event log.
#include "app/Log.h"

#include "app/Main_Unit.h"

void AddLog(const std::string& Msg) {
  Ombrelis_Form->Log_Memo->Append(Msg);
}

void TOmbrelis_Form::Save_ButtonClick(TObject*) {}

void TOmbrelis_Form::Clear_ButtonClick(TObject*) {}
