#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IFileSystem;

// One element of an XML document: a name, a text with its CDATA mark, and child elements in
// order. Attributes are read past and not kept: nothing of the program uses them.
class XmlElement {
 public:
  XmlElement() = default;
  explicit XmlElement(std::string name) : name_(std::move(name)) {}
  virtual ~XmlElement();
  XmlElement(const XmlElement&) = delete;
  XmlElement& operator=(const XmlElement&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Setting the text also sets the CDATA mark: on exactly when the text holds "<" or ">".
  const std::string& text() const { return text_; }
  void setText(std::string text);
  bool isCData() const { return cdata_; }

  // The element becomes the last child; gives it back.
  XmlElement& appendChild(std::unique_ptr<XmlElement> child);
  // The first direct child whose name equals `name` byte for byte; null when none does.
  XmlElement* findChild(std::string_view name) const;
  const std::vector<std::unique_ptr<XmlElement>>& children() const { return children_; }

 protected:
  void clear();

 private:
  std::string name_;
  std::string text_;
  bool cdata_ = false;
  std::vector<std::unique_ptr<XmlElement>> children_;
};

// A document is itself its root element.
class XmlDocument : public XmlElement {
 public:
  // The document's text: the declaration, then the root with its children, CR LF between lines
  // and two blanks of indent per level; texts are never escaped.
  std::string saveToText() const;

  // Replaces the contents by what the reading rules take from the bytes. Malformed content ends
  // the reading silently and keeps what was read before it; only a badly formed attribute of the
  // declaration raises PlatformError.
  void loadFromText(std::string_view bytes);

  // Reads the whole file, then as loadFromText; a file that cannot be opened raises
  // PlatformError "Cannot open file ...".
  void loadFromFile(const std::wstring& fileName, IFileSystem& fs);
  // Writes saveToText() as the file's whole new contents (see writeWholeFile).
  void saveToFile(const std::wstring& fileName, IFileSystem& fs) const;
};

// A root whose children are leaves (a name and a text each), written without copying a name or
// a text: the pieces refer to the caller's strings, which must outlive them, so that a text of
// any length is written as it stands. Joined, the pieces are saveToText() of the XmlDocument
// with the same root and children.
class XmlLeafDocument {
 public:
  explicit XmlLeafDocument(std::string_view rootName) : root_(rootName) {}

  // A leaf of that name and text becomes the root's last child.
  void appendLeaf(std::string_view name, std::string_view text);
  // The document's text, piece after piece.
  std::vector<std::string_view> pieces() const;

 private:
  struct Leaf {
    std::string_view name;
    std::string_view text;
  };
  std::string_view root_;
  std::vector<Leaf> leaves_;
};

}  // namespace platform
