#include "platform/portable/XmlDocument.h"

#include <utility>

#include "platform/portable/FileSeam.h"
#include "platform/portable/PlatformError.h"
#include "platform/portable/Text.h"

namespace platform {

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";
constexpr std::string_view kLineBreak = "\r\n";

// The outcome of reading attributes: fine, or which of the three faults.
enum class AttributeFault { kNone, kMissingEquals, kMissingDelimiter, kUnclosed };

struct AttributeResult {
  AttributeFault fault = AttributeFault::kNone;
  char quote = 0;
};

// Attributes: each a name, "=", and a value between double or between single quotes. They are
// checked for form only; nothing keeps them.
AttributeResult readAttributes(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  auto skipBlanks = [&] {
    while (i < n && isBlankOrControl(s[i])) ++i;
  };
  for (;;) {
    skipBlanks();
    if (i == n) return {};
    while (i < n && s[i] != '=' && !isBlankOrControl(s[i])) ++i;
    skipBlanks();
    if (i == n || s[i] != '=') return {AttributeFault::kMissingEquals};
    ++i;
    skipBlanks();
    if (i == n || (s[i] != '"' && s[i] != '\'')) return {AttributeFault::kMissingDelimiter};
    const char quote = s[i];
    const std::size_t close = s.find(quote, i + 1);
    if (close == std::string_view::npos) return {AttributeFault::kUnclosed, quote};
    i = close + 1;
  }
}

void writeText(std::string& out, const XmlElement& e) {
  if (e.isCData()) {
    out += "<![CDATA[";
    out += e.text();
    out += "]]>";
  } else {
    out += e.text();
  }
}

void writeIndent(std::string& out, std::size_t depth) {
  out += kLineBreak;
  out.append(2 * depth, ' ');
}

// Reads a document's bytes by the settings file's reading rules. Open elements are kept on a
// list rather than the call stack, so any nesting depth is read safely.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : s_(bytes) {}

  // Fills the document; a fault ends the reading silently, keeping what was read.
  void read(XmlDocument& document) {
    std::size_t pos = 0;
    const std::size_t first = s_.find('<');
    if (first != std::string_view::npos && startsAt(first, "<?xml")) {
      const std::size_t end = s_.find("?>", first + 5);
      if (end == std::string_view::npos) return;
      checkDeclaration(s_.substr(first + 5, end - first - 5));
      pos = end + 2;
    }
    std::size_t lt = nextTag(pos);
    if (lt == std::string_view::npos) return;
    std::size_t gt = s_.find('>', lt + 1);
    if (gt == std::string_view::npos) return;
    bool empty = false;
    if (!readStartTag(lt, gt, document, pos, empty) || empty) return;
    if (!readText(document, pos)) return;
    std::vector<XmlElement*> open{&document};
    while (!open.empty()) {
      lt = nextTag(pos);
      if (lt == std::string_view::npos) return;
      gt = s_.find('>', lt + 1);
      if (gt == std::string_view::npos) return;
      if (s_[lt + 1] == '/') {
        if (s_.substr(lt + 2, gt - lt - 2) != open.back()->name()) return;
        pos = gt + 1;
        open.pop_back();
        continue;
      }
      XmlElement& child = open.back()->appendChild(std::make_unique<XmlElement>());
      if (!readStartTag(lt, gt, child, pos, empty)) return;
      if (empty) continue;
      if (!readText(child, pos)) return;
      open.push_back(&child);
    }
  }

 private:
  bool startsAt(std::size_t pos, std::string_view what) const {
    return pos <= s_.size() && s_.compare(pos, what.size(), what) == 0;
  }

  static void checkDeclaration(std::string_view attributes) {
    const AttributeResult result = readAttributes(attributes);
    switch (result.fault) {
      case AttributeFault::kNone:
        return;
      case AttributeFault::kMissingEquals:
        throw PlatformError("missing = when parsing attributes");
      case AttributeFault::kMissingDelimiter:
        throw PlatformError("missing value delimiter when parsing attributes");
      case AttributeFault::kUnclosed:
        throw PlatformError(std::string("Expected closing ") + result.quote +
                            " when parsing attributes");
    }
  }

  // The "<" of the next tag from `from`, after skipping one comment; npos at a fault.
  std::size_t nextTag(std::size_t from) const {
    std::size_t lt = s_.find('<', from);
    if (lt == std::string_view::npos || !startsAt(lt, "<!--")) return lt;
    const std::size_t end = s_.find("-->", lt + 4);
    if (end == std::string_view::npos) return std::string_view::npos;
    return s_.find('<', end + 3);
  }

  // The start tag from `lt` to `gt`: names the element, then checks its attributes. The
  // element keeps its name even when an attribute is badly formed.
  bool readStartTag(std::size_t lt, std::size_t gt, XmlElement& element, std::size_t& pos,
                    bool& empty) const {
    std::string_view tag = s_.substr(lt + 1, gt - lt - 1);
    empty = !tag.empty() && tag.back() == '/';
    if (empty) {
      tag.remove_suffix(1);
      tag = trimBlanksAndControls(tag);
    }
    const std::size_t blank = tag.find(' ');
    element.setName(std::string(tag.substr(0, blank)));
    pos = gt + 1;
    if (blank == std::string_view::npos) return true;
    return readAttributes(tag.substr(blank + 1)).fault == AttributeFault::kNone;
  }

  // The element's text, up to the next "<" or from the CDATA section that begins there.
  bool readText(XmlElement& element, std::size_t& pos) const {
    const std::size_t lt = s_.find('<', pos);
    if (lt == std::string_view::npos) return false;
    constexpr std::string_view kCDataStart = "<![CDATA[";
    if (startsAt(lt, kCDataStart)) {
      const std::size_t begin = lt + kCDataStart.size();
      const std::size_t end = s_.find("]]>", begin);
      if (end == std::string_view::npos) return false;
      element.setText(std::string(trimBlanksAndControls(s_.substr(begin, end - begin))));
      pos = end + 3;
    } else {
      element.setText(std::string(trimBlanksAndControls(s_.substr(pos, lt - pos))));
      pos = lt;
    }
    return true;
  }

  std::string_view s_;
};

// A leaf element: "<K/>" for an empty text, else the text between its tags, in a CDATA section
// when it needs one. One way for both writers.
void appendLeafPieces(std::vector<std::string_view>& pieces, std::string_view name,
                      std::string_view text, bool cdata) {
  if (text.empty()) {
    pieces.insert(pieces.end(), {"<", name, "/>"});
    return;
  }
  pieces.insert(pieces.end(), {"<", name, ">"});
  if (cdata) {
    pieces.insert(pieces.end(), {"<![CDATA[", text, "]]>"});
  } else {
    pieces.push_back(text);
  }
  pieces.insert(pieces.end(), {"</", name, ">"});
}

void writeLeaf(std::string& out, const XmlElement& e) {
  std::vector<std::string_view> pieces;
  appendLeafPieces(pieces, e.name(), e.text(), e.isCData());
  for (const std::string_view piece : pieces) out += piece;
}

bool needsCData(std::string_view text) {
  return text.find_first_of("<>") != std::string_view::npos;
}

}  // namespace

XmlElement::~XmlElement() {
  clear();
}

void XmlElement::clear() {
  std::vector<std::unique_ptr<XmlElement>> pending = std::move(children_);
  children_.clear();
  while (!pending.empty()) {
    std::unique_ptr<XmlElement> last = std::move(pending.back());
    pending.pop_back();
    for (auto& child : last->children_) pending.push_back(std::move(child));
    last->children_.clear();
  }
  name_.clear();
  text_.clear();
  cdata_ = false;
}

void XmlElement::setText(std::string text) {
  cdata_ = needsCData(text);
  text_ = std::move(text);
}

XmlElement& XmlElement::appendChild(std::unique_ptr<XmlElement> child) {
  children_.push_back(std::move(child));
  return *children_.back();
}

XmlElement* XmlElement::findChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name() == name) return child.get();
  }
  return nullptr;
}

std::string XmlDocument::saveToText() const {
  std::string out(kDeclaration);
  out += kLineBreak;
  out += "<" + name() + ">";
  writeText(out, *this);
  // Elements still open, each with the index of its next child; a list, not recursion.
  struct Open {
    const XmlElement* element;
    std::size_t next;
  };
  std::vector<Open> open{{this, 0}};
  while (!open.empty()) {
    const XmlElement* element = open.back().element;
    const std::size_t next = open.back().next;
    if (next < element->children().size()) {
      ++open.back().next;
      const XmlElement& child = *element->children()[next];
      writeIndent(out, open.size());
      if (child.children().empty()) {
        writeLeaf(out, child);
      } else {
        out += "<" + child.name() + ">";
        writeText(out, child);
        open.push_back({&child, 0});
      }
    } else {
      writeIndent(out, open.size() - 1);
      out += "</" + element->name() + ">";
      open.pop_back();
    }
  }
  return out;
}

void XmlDocument::loadFromText(std::string_view bytes) {
  clear();
  Reader(bytes).read(*this);
}

void XmlDocument::loadFromFile(const std::wstring& fileName, IFileSystem& fs) {
  const std::string bytes = readWholeFile(fs, fileName);
  loadFromText(bytes);
}

void XmlDocument::saveToFile(const std::wstring& fileName, IFileSystem& fs) const {
  writeWholeFile(fs, fileName, saveToText());
}

void XmlLeafDocument::appendLeaf(std::string_view name, std::string_view text) {
  leaves_.push_back({name, text});
}

std::vector<std::string_view> XmlLeafDocument::pieces() const {
  std::vector<std::string_view> pieces{kDeclaration, kLineBreak, "<", root_, ">"};
  for (const Leaf& leaf : leaves_) {
    pieces.insert(pieces.end(), {kLineBreak, "  "});
    appendLeafPieces(pieces, leaf.name, leaf.text, needsCData(leaf.text));
  }
  pieces.insert(pieces.end(), {kLineBreak, "</", root_, ">"});
  return pieces;
}

}  // namespace platform
