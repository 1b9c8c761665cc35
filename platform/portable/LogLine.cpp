#include "platform/portable/LogLine.h"

#include <cstdio>

std::string ShortDateText(const CivilTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.month, t.day, t.year);
  return text;
}

std::string DateTimeText(const CivilTime& t, std::string_view longTimeText) {
  std::string text = ShortDateText(t);
  if (t.hour != 0 || t.minute != 0 || t.second != 0) {
    text += ' ';
    text += longTimeText;
  }
  return text;
}

std::string LogLine(std::string_view dateTimeText, std::string_view message) {
  std::string line;
  line.reserve(dateTimeText.size() + 3 + message.size());
  line += dateTimeText;
  line += " * ";
  line += message;
  return line;
}
