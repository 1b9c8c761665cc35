// Log page and event log.
#include "app/Log.h"

#include "app/Main_Unit.h"
#include "platform/DateTimeText.h"
#include "platform/FileSystem.h"
#include "platform/portable/LogLine.h"

namespace {

std::string currentLogLine(const std::string& message) {
  return platform::logLine(platform::currentDateTimeText(), message);
}

}  // namespace

void AddLog(const std::string& Msg) {
  const std::string line = currentLogLine(Msg);
  Ombrelis_Form->Log_Memo->Append(line);
  Ombrelis_Form->fisNTEventLog1.write(line);
}

namespace app {

void addLogPageLine(const std::string& message) {
  Ombrelis_Form->Log_Memo->Append(currentLogLine(message));
}

void writeEventLogEntry(const std::string& text) {
  Ombrelis_Form->fisNTEventLog1.write(text);
}

}  // namespace app

void TOmbrelis_Form::Save_ButtonClick(TObject*) {
  if (!SaveDialog1->Execute()) return;
  // The page's text as it is: every line already ends in CR LF, in the system code page. It
  // replaces the chosen file, wherever its folder and whatever its name, only once it is
  // written whole.
  platform::writeWholeFile(platform::Seam<platform::IFileSystem>::get(), SaveDialog1->FileName,
                           Log_Memo->Text());
}

void TOmbrelis_Form::Clear_ButtonClick(TObject*) {
  Log_Memo->Clear();
}
