#pragma once
#include <string>

// The one log writer: adds the message as a line to the log page.
void AddLog(const std::string& Msg);
