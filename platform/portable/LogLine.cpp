/*
 * Builds the text of log lines from a civil time and the region's time settings. applyTimeFormat
 * scans a regional time pattern once. The first h or H run gives the hour form, whatever lies
 * between it and the first m run gives the separator, and the place of t relative to the hour
 * gives the AM/PM place. timeText renders a time with the result, dateTimeText puts the date
 * before it, and logLine joins that to the message.
 */
#include "platform/portable/LogLine.h"

#include <cstdio>

namespace platform {

RegionalTime applyTimeFormat(RegionalTime region, std::string_view format, TimeFormatParts* shown) {
  bool hourSeen = false;
  bool markSeen = false;
  bool separatorDone = false;
  bool separatorShown = false;
  std::string separator;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    // An unclosed quote runs to the end of the format; "'o''clock'" gives the literal "o'clock",
    // and i then moves past the closing quote.
    if (c == '\'') {
      // Quoted text is literal; two quotes in a row stand for one.
      std::size_t end = i + 1;
      std::string literal;
      while (end < format.size()) {
        if (format[end] == '\'') {
          if (end + 1 < format.size() && format[end + 1] == '\'') {
            literal += '\'';
            end += 2;
            continue;
          }
          break;
        }
        literal += format[end++];
      }
      // Quoted text counts toward the separator only between the hour and the first minute field.
      if (hourSeen && !separatorDone) separator += literal;
      i = end + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    if ((c == 'h' || c == 'H') && !hourSeen) {
      hourSeen = true;
      region.twelveHour = c == 'h';
      region.hourLeadingZero = run >= 2;
      // A t before the hour, as in "tt hh:mm:ss", puts the mark first.
      if (markSeen) region.markFirst = true;
    } else if (c == 't') {
      // A t after the hour, as in "h:mm:ss tt", puts the mark last; a later t cannot change an
      // earlier decision.
      if (!markSeen && hourSeen) region.markFirst = false;
      markSeen = true;
    } else if (c == 'm' && hourSeen && !separatorDone) {
      separatorDone = true;
      // An empty separator, as in "HHmm", keeps the region's old one, and the format is not
      // counted as deciding it.
      if (!separator.empty()) {
        region.separator = separator;
        separatorShown = true;
      }
    } else if (c != 'h' && c != 'H' && c != 's' && hourSeen && !separatorDone) {
      separator.append(run, c);
    }
    i += run;
  }
  if (shown) *shown = {hourSeen, hourSeen && markSeen, separatorShown};
  return region;
}

std::string timeText(const CivilTime& t, const RegionalTime& region) {
  int hour = t.hour;
  // On a 12-hour clock 0 and 12 show as 12 and 13 shows as 1.
  if (region.twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
  char number[16];
  std::snprintf(number, sizeof number, region.hourLeadingZero ? "%02d" : "%d", hour);
  std::string text = number;
  std::snprintf(number, sizeof number, "%02d", t.minute);
  text += region.separator;
  text += number;
  std::snprintf(number, sizeof number, "%02d", t.second);
  text += region.separator;
  text += number;
  if (!region.twelveHour) return text;
  // Hours 0 to 11 take the AM text; an empty mark leaves out the mark and its blank.
  const std::string& mark = t.hour < 12 ? region.am : region.pm;
  if (mark.empty()) return text;
  return region.markFirst ? mark + ' ' + text : text + ' ' + mark;
}

std::string shortDateText(const CivilTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.month, t.day, t.year);
  return text;
}

std::string dateTimeText(const CivilTime& t, std::string_view longTimeText) {
  std::string text = shortDateText(t);
  // Only exactly 00:00:00 drops the time; milliseconds are not looked at.
  if (t.hour != 0 || t.minute != 0 || t.second != 0) {
    text += ' ';
    text += longTimeText;
  }
  return text;
}

std::string logLine(std::string_view dateTimeText, std::string_view message) {
  std::string line;
  line.reserve(dateTimeText.size() + 3 + message.size());
  line += dateTimeText;
  line += " * ";
  line += message;
  return line;
}

}  // namespace platform
