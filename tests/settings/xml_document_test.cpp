// The settings file's XML: the exact bytes the writer produces and what the reader takes from
// any file, written by us, edited by hand or damaged.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "DefaultSettingsFile.h"
#include "XmlDump.h"
#include "platform/portable/PlatformError.h"
#include "platform/portable/XmlDocument.h"

using platform::PlatformError;
using platform::XmlDocument;
using platform::XmlElement;
using platform::XmlLeafDocument;

namespace {

// Keys in the order the settings file holds them; settingsDocument pairs the i-th value with the
// i-th key, so a value list holds at most these twelve entries.
const char* const kKeys[] = {"AutoRun",           "LogEvents", "SystemLog", "DiskStatus",
                             "Hibernation",       "TempWarn",  "Temp",      "PopupNotification",
                             "EmailNotification", "EmailAddr", "PlaySound", "SoundPath"};

// Builds the root Ombrelis with one leaf per value, in the values' order, so the tree's children
// follow kKeys. The text goes through setText, which also decides each leaf's CDATA mark.
std::unique_ptr<XmlDocument> settingsDocument(const std::vector<std::string>& values) {
  auto doc = std::make_unique<XmlDocument>();
  doc->setName("Ombrelis");
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto element = std::make_unique<XmlElement>();
    element->setName(kKeys[i]);
    element->setText(values[i]);
    doc->appendChild(std::move(element));
  }
  return doc;
}

// Defaults by key position: Temp is 50, SoundPath is alert.wav, and EmailAddr is empty, which the
// writer writes as a self-closing <EmailAddr/>.
const std::vector<std::string> kDefaults = {"0",  "0", "0", "0", "0", "0",
                                            "50", "0", "0", "",  "0", "alert.wav"};

// The default tree must write exactly kDefaultFile. The file has no newline after </Ombrelis>, so
// its line count is newlines plus one: declaration, root start, twelve keys and root end give
// 1+1+12+1 = 15.
TEST(XmlWriter, DefaultSettingsFileIsFifteenExactLines) {
  const std::string& expected = kDefaultFile;
  const std::string text = settingsDocument(kDefaults)->saveToText();
  EXPECT_EQ(text, expected);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 15u);
  // The declaration is 44 bytes: its five characters "<?xml", the version and encoding attributes
  // with their blanks, and the closing "?>".
  EXPECT_EQ(text.substr(0, 44), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>");
}

// One writer case: the text given to setText, the CDATA mark expected from it, and the exact
// element line the writer should put under the root.
struct TextCase {
  std::string text;
  bool cdata;
  std::string element;  // as written under the root
};

// The text is printed in brackets so that empty or blank-padded texts stay visible in failure
// output.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << "[" << c.text << "]";
}

class XmlWriterText : public testing::TestWithParam<TextCase> {};

// The element sits between the declaration and the root's end, indented two blanks, with CRLF line
// ends and nothing after </Ombrelis>. text() must give back the input unchanged, whether or not it
// is marked CDATA.
TEST_P(XmlWriterText, WritesTextUnescapedAndInCDataOnlyForAngleBrackets) {
  const TextCase& c = GetParam();
  XmlDocument doc;
  doc.setName("Ombrelis");
  auto element = std::make_unique<XmlElement>();
  element->setName("EmailAddr");
  element->setText(c.text);
  EXPECT_EQ(element->isCData(), c.cdata);
  EXPECT_EQ(element->text(), c.text);
  doc.appendChild(std::move(element));
  EXPECT_EQ(doc.saveToText(),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Ombrelis>\r\n  " + c.element +
                "\r\n</Ombrelis>");
}

// Only < or > makes a CDATA section. &, quotes, backslashes, an already escaped &amp;, the high
// byte 0xB0 and leading or trailing blanks are all written as they are, with no entities added.
const TextCase kTextCases[] = {
    TextCase{"", false, "<EmailAddr/>"},
    TextCase{"me@example.org", false, "<EmailAddr>me@example.org</EmailAddr>"},
    TextCase{"Ann <ann@example.org>", true,
             "<EmailAddr><![CDATA[Ann <ann@example.org>]]></EmailAddr>"},
    TextCase{"a>b", true, "<EmailAddr><![CDATA[a>b]]></EmailAddr>"},
    TextCase{"<", true, "<EmailAddr><![CDATA[<]]></EmailAddr>"},
    TextCase{"C:\\Sounds & Alarms\\a.wav", false,
             "<EmailAddr>C:\\Sounds & Alarms\\a.wav</EmailAddr>"},
    TextCase{"&amp; \"q\" 'a'", false, "<EmailAddr>&amp; \"q\" 'a'</EmailAddr>"},
    TextCase{" 55 ", false, "<EmailAddr> 55 </EmailAddr>"},
    TextCase{"\xB0", false, "<EmailAddr>\xB0</EmailAddr>"}};

INSTANTIATE_TEST_SUITE_P(Table, XmlWriterText, testing::ValuesIn(kTextCases));

// Joins the pieces in order. The result is the whole file text, so it compares directly with
// saveToText.
std::string joined(const XmlLeafDocument& doc) {
  std::string text;
  for (const std::string_view piece : doc.pieces()) text += piece;
  return text;
}

// The writer of leaves gives the same bytes, and the piece that holds a text is the caller's
// text itself: no copy is made, however long the text.
class XmlLeafWriterText : public testing::TestWithParam<TextCase> {};

// The leaf writer must match the tree writer byte for byte. It must also hold exactly one piece
// that points into c.text's own buffer with the same length.
TEST_P(XmlLeafWriterText, WritesTheSameBytesFromTheCallersText) {
  const TextCase& c = GetParam();
  XmlLeafDocument doc("Ombrelis");
  doc.appendLeaf("EmailAddr", c.text);
  EXPECT_EQ(joined(doc), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Ombrelis>\r\n  " +
                             c.element + "\r\n</Ombrelis>");
  // An empty text writes as <EmailAddr/>, so there are no text bytes to look for among the pieces.
  if (c.text.empty()) return;
  std::size_t itself = 0;
  for (const std::string_view piece : doc.pieces())
    itself += piece.data() == c.text.data() && piece.size() == c.text.size();
  EXPECT_EQ(itself, 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, XmlLeafWriterText, testing::ValuesIn(kTextCases));

// All twelve defaults through the leaf writer give kDefaultFile. A leaf document with no leaves
// gives the same text as an XmlDocument with only a name.
TEST(XmlLeafWriter, WritesTheSettingsFileAsTheDocumentDoes) {
  XmlLeafDocument leaves("Ombrelis");
  for (std::size_t i = 0; i < kDefaults.size(); ++i) leaves.appendLeaf(kKeys[i], kDefaults[i]);
  EXPECT_EQ(joined(leaves), kDefaultFile);
  XmlDocument empty;
  empty.setName("Root");
  EXPECT_EQ(joined(XmlLeafDocument("Root")), empty.saveToText());
}

// Outer has both text and a child. Its text follows the start tag on the same line ("<Outer>t"),
// the child goes on the next line at four blanks, and </Outer> gets its own line at two blanks.
// Inner and Last have neither text nor children, so they self-close.
TEST(XmlWriter, IndentsTwoBlanksPerLevelAndNamesAreKept) {
  XmlDocument doc;
  doc.setName("Root");
  auto outer = std::make_unique<XmlElement>("Outer");
  outer->setText("t");
  outer->appendChild(std::make_unique<XmlElement>("Inner"));
  doc.appendChild(std::move(outer));
  doc.appendChild(std::make_unique<XmlElement>("Last"));
  EXPECT_EQ(doc.saveToText(),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Root>\r\n  <Outer>t\r\n"
            "    <Inner/>\r\n  </Outer>\r\n  <Last/>\r\n</Root>");
  XmlDocument empty;
  empty.setName("Ombrelis");
  EXPECT_EQ(empty.saveToText(),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<Ombrelis>\r\n</Ombrelis>");
}

// findChild looks only at direct children and matches the name exactly, so case or a trailing
// blank makes it miss. Temp inside Group is not found. Of two AutoRun children it returns the
// first, and both stay in the list.
TEST(XmlElementTest, FindsFirstDirectChildByExactName) {
  XmlDocument doc;
  auto nested = std::make_unique<XmlElement>("Group");
  nested->appendChild(std::make_unique<XmlElement>("Temp"));
  doc.appendChild(std::move(nested));
  // appendChild returns the element the document now owns, so its address can be compared with
  // what findChild gives.
  XmlElement& first = doc.appendChild(std::make_unique<XmlElement>("AutoRun"));
  doc.appendChild(std::make_unique<XmlElement>("AutoRun"));
  EXPECT_EQ(doc.findChild("AutoRun"), &first);
  EXPECT_EQ(doc.findChild("autorun"), nullptr);
  EXPECT_EQ(doc.findChild("AutoRun "), nullptr);
  EXPECT_EQ(doc.findChild("Temp"), nullptr);
  EXPECT_EQ(doc.children().back()->name(), "AutoRun");
  EXPECT_NE(doc.children().back().get(), &first);
}

// Each setText recomputes the CDATA mark from the new text, so it does not stick. A new element
// starts unmarked.
TEST(XmlElementTest, SettingTextSetsTheCDataMarkEachTime) {
  XmlElement e("K");
  EXPECT_FALSE(e.isCData());
  e.setText("a<b");
  EXPECT_TRUE(e.isCData());
  e.setText("ab");
  EXPECT_FALSE(e.isCData());
}

// ---- Reading ----

struct ReadCase {
  const char* what;
  std::string bytes;
  // Dump notation: the name, then "text" in quotes if the text is not empty, then children in
  // braces separated by commas. For example, r{a"1"} is root r holding a with text 1.
  std::string tree;  // dump() of the document after the load
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.what;
}

class XmlReader : public testing::TestWithParam<ReadCase> {};

// The document starts as "old" with a stale child. An expected dump of "" for empty input shows
// that loadFromText clears the earlier name and children before reading.
TEST_P(XmlReader, TakesTheTreeByTheReadingRules) {
  const ReadCase& c = GetParam();
  XmlDocument doc;
  doc.setName("old");
  doc.appendChild(std::make_unique<XmlElement>("stale"));
  doc.loadFromText(c.bytes);
  EXPECT_EQ(dump(doc), c.tree);
}

// The writer's first line, CRLF included, put in front of bodies to show that a well-formed
// declaration changes nothing.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n";

// Notable rules in the table: "<?XML" and a second comment in a row read as elements named "?XML"
// and "!--b--". Only the first end tag of the root is needed. Texts lose bytes up to 32 at both
// ends. On a fault the load stops without an error and keeps the elements read before it, so
// "<r><a>-1</a><b>-1" gives b with no text.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlReader,
    testing::Values(
        ReadCase{"written file", settingsDocument(kDefaults)->saveToText(),
                 "Ombrelis{AutoRun\"0\",LogEvents\"0\",SystemLog\"0\",DiskStatus\"0\","
                 "Hibernation\"0\",TempWarn\"0\",Temp\"50\",PopupNotification\"0\","
                 "EmailNotification\"0\",EmailAddr,PlaySound\"0\",SoundPath\"alert.wav\"}"},
        ReadCase{"empty file", "", ""}, ReadCase{"no element at all", "just text", ""},
        ReadCase{"no declaration", "<r><a>1</a></r>", "r{a\"1\"}"},
        ReadCase{"declaration without its end", "<?xml version=\"1.0\"<r><a>1</a></r>", ""},
        ReadCase{"single quotes and no attributes", "<?xml version='1.0'?><r/>", "r"},
        ReadCase{"declaration is case sensitive", "<?XML v=\"1\"?><r/>", "?XML"},
        ReadCase{"another root name", kDecl + "<Settings><Temp>75</Temp></Settings>",
                 "Settings{Temp\"75\"}"},
        ReadCase{"trailing content ignored", "<r><a/></r>garbage<x>1</y>", "r{a}"},
        ReadCase{"texts trimmed of bytes up to 32, others kept",
                 "<r><a> \t\r\n\x01 x  y\x1f </a><b>\xB0\x7F</b></r>",
                 "r{a\"x  y\",b\"\xB0\x7F\"}"},
        ReadCase{"no entity decoded", "<r><a>&amp;&lt;</a></r>", "r{a\"&amp;&lt;\"}"},
        ReadCase{"empty elements", "<r><a/><b /><c  /><d></d></r>", "r{a,b,c,d}"},
        ReadCase{"name ends at the first blank only", "<r><a\tb x='1'>t</a\tb></r>",
                 "r{a\tb\"t\"}"},
        ReadCase{"attributes read and ignored", "<r k = \"v\"><a x='1' y=\"2\">t</a></r>",
                 "r{a\"t\"}"},
        ReadCase{"CDATA text, bytes before it dropped", "<r><a>junk<![CDATA[ <b>&x ]]></a></r>",
                 "r{a\"<b>&x\"}"},
        ReadCase{"text with ]]> cut where it begins", "<r><a><![CDATA[x>y]]>z]]></a><b>2</b></r>",
                 "r{a\"x>y\",b\"2\"}"},
        ReadCase{"text after a child, a comment or CDATA ignored",
                 "<r>t<a>1</a>u<!--c-->v<b><![CDATA[2]]>w</b></r>", "r\"t\"{a\"1\",b\"2\"}"},
        ReadCase{"one comment before each element",
                 kDecl + "<!-- c --><r><!-- a --><a>1</a><!-- end --></r>", "r{a\"1\"}"},
        ReadCase{"a second comment reads as an element", "<r><!--a--><!--b--><k>1</k></r>",
                 "r{!--b--{k\"1\"}}"},
        ReadCase{"comment as the element's text", "<r><a><!--c-->x</a></r>", "r{a}"},
        ReadCase{"nested elements", "<r><g><Temp>1</Temp></g><Temp>2</Temp></r>",
                 "r{g{Temp\"1\"},Temp\"2\"}"},
        ReadCase{"duplicates kept in order", "<r><a>1</a><a>2</a></r>", "r{a\"1\",a\"2\"}"},
        // Faults: the load stops silently, keeping what was read before.
        ReadCase{"different end tag", "<r><a>1</b><c>2</c></r>", "r{a\"1\"}"},
        ReadCase{"end tag with a blank", "<r><a>1</a ><c>2</c></r>", "r{a\"1\"}"},
        ReadCase{"root end tag missing", "<r><a>1</a>", "r{a\"1\"}"},
        ReadCase{"cut inside the keys", kDecl + "<Ombrelis>\r\n  <AutoRun>-1</AutoRun>\r\n  <Te",
                 "Ombrelis{AutoRun\"-1\"}"},
        ReadCase{"cut between start tag and text end", "<r><a>-1</a><b>-1", "r{a\"-1\",b}"},
        ReadCase{"cut inside a start tag", "<r><a>1</a><b", "r{a\"1\"}"},
        ReadCase{"comment never closed", "<r><a>1</a><!-- x <b>2</b></r>", "r{a\"1\"}"},
        ReadCase{"CDATA never closed", "<r><a><![CDATA[x</a><b>2</b></r>", "r{a}"},
        ReadCase{"badly formed attribute of an element", "<r><a>1</a><b x>2</b><c/></r>",
                 "r{a\"1\",b}"},
        ReadCase{"element attribute value never closed", "<r><a x=\"1>t</a></r>", "r{a}"},
        ReadCase{"root attribute fault keeps the root's name", "<r x><a/></r>", "r"}));

// A faulty declaration and the exact message that its PlatformError must carry.
struct DeclarationCase {
  std::string declaration;
  std::string message;
};

void PrintTo(const DeclarationCase& c, std::ostream* os) {
  *os << c.declaration;
}

class XmlDeclarationFault : public testing::TestWithParam<DeclarationCase> {};

// A valid body follows the declaration, so the load has something to read if it did not throw.
// ADD_FAILURE marks a missing throw. Afterwards no Temp child exists, so nothing after the bad
// declaration was kept.
TEST_P(XmlDeclarationFault, FailsTheLoadWithItsMessage) {
  XmlDocument doc;
  try {
    doc.loadFromText(GetParam().declaration + "\r\n<Ombrelis><Temp>75</Temp></Ombrelis>");
    ADD_FAILURE() << "no error for " << GetParam().declaration;
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
  EXPECT_EQ(doc.findChild("Temp"), nullptr);
}

// The messages tell apart an attribute name without '=', a value with no opening quote, and an
// unclosed value, which names the quote character it opened with.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlDeclarationFault,
    testing::Values(
        DeclarationCase{"<?xml version?>", "missing = when parsing attributes"},
        DeclarationCase{"<?xml version=\"1.0\" encoding ?>", "missing = when parsing attributes"},
        DeclarationCase{"<?xml version=1.0 ?>", "missing value delimiter when parsing attributes"},
        DeclarationCase{"<?xml version= ?>", "missing value delimiter when parsing attributes"},
        DeclarationCase{"<?xml version=\"1.0 ?>", "Expected closing \" when parsing attributes"},
        DeclarationCase{"<?xml version='1.0 ?>", "Expected closing ' when parsing attributes"}));

// 200000 nested <a> elements. The tree is freed by reset() inside the test, so a crash while
// reading or freeing at this depth fails this test.
TEST(XmlReaderDepth, DeepNestingIsReadAndFreedWithoutRecursion) {
  constexpr int kDepth = 200000;
  std::string bytes;
  for (int i = 0; i < kDepth; ++i) bytes += "<a>";
  for (int i = 0; i < kDepth; ++i) bytes += "</a>";
  auto doc = std::make_unique<XmlDocument>();
  doc->loadFromText(bytes);
  int depth = 0;
  // After the load the document itself is the outermost a, so the walk down first children takes
  // 199999 steps to reach the innermost a, which has none.
  for (const XmlElement* e = doc.get(); !e->children().empty(); e = e->children()[0].get()) {
    ++depth;
  }
  EXPECT_EQ(depth, kDepth - 1);
  doc.reset();
}

}  // namespace
