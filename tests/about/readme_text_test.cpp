// The read-me shipped beside the program, which the About page shows line by line: each heading
// stands on a line of its own, after a blank line, underlined by dashes (the title by equals
// signs) of its own length; no underline runs into a paragraph.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Holds the accepted heading titles in file order and one message per bad line, each starting with
// its 1-based line number.
struct Headings {
  std::vector<std::string> titles;
  std::vector<std::string> faults;  // "line N: what is wrong"
};

// An underline is at least three copies of one character, and that character is '-' or '='; so
// "--" and "-=-" are not underlines.
bool isUnderline(const std::string& line) {
  return line.size() >= 3 && line.find_first_not_of(line[0]) == std::string::npos &&
         (line[0] == '-' || line[0] == '=');
}

// The text is split on '\n' with every '\r' dropped, so CRLF and LF files give the same lines.
// Each underline is then checked against the line above it, and only the first failing check is
// reported.
Headings headingsOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  // A last line without a newline still counts; a text ending in '\n' adds no empty line after it.
  if (!line.empty()) lines.push_back(line);

  Headings headings;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string at = "line " + std::to_string(i + 1) + ": ";
    if (!isUnderline(lines[i])) {
      // Any other line with three dashes or equals signs in a row is a fault, while "- a list
      // item" or "--" pass.
      if (lines[i].find("---") != std::string::npos || lines[i].find("===") != std::string::npos)
        headings.faults.push_back(at + "an underline inside the text: " + lines[i]);
      continue;
    }
    // An underline on the first line has no line above, so it is reported as having no heading.
    const std::string title = i > 0 ? lines[i - 1] : std::string();
    if (title.empty()) {
      headings.faults.push_back(at + "an underline without a heading above it");
    } else if (i >= 2 && !lines[i - 2].empty()) {
      headings.faults.push_back(at + "the heading \"" + title + "\" ends a paragraph");
    } else if (title.size() != lines[i].size()) {
      headings.faults.push_back(at + "the heading \"" + title + "\" is " +
                                std::to_string(title.size()) + " characters long, its underline " +
                                std::to_string(lines[i].size()));
    } else {
      headings.titles.push_back(title);
    }
  }
  return headings;
}

TEST(ReadMeHeadings, EachFaultOfAHeadingIsNamed) {
  struct Case {
    const char* text;
    std::vector<std::string> titles;
    std::vector<std::string> faults;
  } cases[] = {
      {"Title\n=====\n\nText.\n\nPart\n----\nText.\n", {"Title", "Part"}, {}},
      {"Title\r\n=====\r\n\r\nPart\r\n----\r\nText.\r\n", {"Title", "Part"}, {}},
      {"- a list item\n- and -- a dash\n", {}, {}},
      {"Text.\n\nSettings -------- The preferences are kept.\n",
       {},
       {"line 3: an underline inside the text: Settings -------- The preferences are kept."}},
      {"Text.\n\nPart\n---\n",
       {},
       {"line 4: the heading \"Part\" is 4 characters long, its underline 3"}},
      {"Text.\n\nPart\n------\n",
       {},
       {"line 4: the heading \"Part\" is 4 characters long, its underline 6"}},
      {"Text.\nPart\n----\n", {}, {"line 3: the heading \"Part\" ends a paragraph"}},
      {"Text.\n\n----\n", {}, {"line 3: an underline without a heading above it"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Headings headings = headingsOf(c.text);
    EXPECT_EQ(headings.titles, c.titles);
    EXPECT_EQ(headings.faults, c.faults);
  }
}

// Opening in binary keeps any '\r', which headingsOf strips. The file must give at least one
// heading and no fault.
TEST(ReadMeHeadings, TheShippedReadMeHasEveryHeadingOnItsOwnLine) {
  std::ifstream in(OMBRELIS_SHIPPED_README, std::ios::binary);
  ASSERT_TRUE(in) << OMBRELIS_SHIPPED_README;
  const Headings headings = headingsOf(std::string(std::istreambuf_iterator<char>(in), {}));
  EXPECT_FALSE(headings.titles.empty());
  EXPECT_EQ(headings.faults, std::vector<std::string>{});
}

}  // namespace
