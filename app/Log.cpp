// Log page and event log.
#include "app/Log.h"

#include "app/Main_Unit.h"
#include "platform/DateTimeText.h"
#include "platform/FileSystem.h"
#include "platform/portable/LogLine.h"

namespace {

std::string CurrentLogLine(const std::string& Msg) {
  return LogLine(CurrentDateTimeText(), Msg);
}

}  // namespace

void AddLog(const std::string& Msg) {
  const std::string line = CurrentLogLine(Msg);
  Ombrelis_Form->Log_Memo->Append(line);
  Ombrelis_Form->fisNTEventLog1.write(line);
}

void AddLogPageLine(const std::string& Msg) {
  Ombrelis_Form->Log_Memo->Append(CurrentLogLine(Msg));
}

void WriteEventLogEntry(const std::string& Text) {
  Ombrelis_Form->fisNTEventLog1.write(Text);
}

void TOmbrelis_Form::Save_ButtonClick(TObject*) {
  if (!SaveDialog1->Execute()) return;
  // The page's text as it is: every line already ends in CR LF, in the system code page. It
  // replaces the chosen file only once it is written whole.
  writeWholeFile(FileSystem(), SaveDialog1->FileName, Log_Memo->Text());
}

void TOmbrelis_Form::Clear_ButtonClick(TObject*) {
  Log_Memo->Clear();
}
