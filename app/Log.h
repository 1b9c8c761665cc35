#pragma once
// The log: log lines on the log page (Log_Memo) and in the Windows event log.
#include <string>

// The one log writer: the line (date and time, " * ", the message) goes to the end of the log
// page and, once the event source is registered, into the event log.
void AddLog(const std::string& Msg);

namespace app {

// The two halves of AddLog, for the end of the hibernation countdown, whose event-log entry
// carries no date and time: the log line of a message on the page only, and an entry of the
// text only.
void addLogPageLine(const std::string& message);
void writeEventLogEntry(const std::string& text);

}  // namespace app
