#pragma once
// The log: log lines on the log page (Log_Memo) and in the Windows event log.
#include <string>

// The one log writer: the line (date and time, " * ", the message) goes to the end of the log
// page and, once the event source is registered, into the event log.
void AddLog(const std::string& Msg);

// The two halves of AddLog, for the end of the hibernation countdown, whose event-log entry
// carries no date and time: the log line of Msg on the page only, and an entry of Text only.
void AddLogPageLine(const std::string& Msg);
void WriteEventLogEntry(const std::string& Text);
