#pragma once
// The control layer: one small class per kind of component, each owning its window and GDI
// objects, with the properties and events the program uses. Events are std::function members;
// they run guarded, so an error escaping a handler goes to the error display.
//
// A component is made in three steps (the window layout does them):
//   1. construct it and give it its Name;
//   2. Create(parent, bounds, caption) for controls (windows), or attach it to its owner;
//   3. SetProperty(key, value, form) for each further setting, then Loaded(form) once every
//      component of the form exists.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Graphics.h"

class TForm;
class TPopupMenu;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
 public:
  std::string Name;

  // Applies one setting of the layout; throws std::invalid_argument for a key it does not
  // know, so a mistyped setting fails loudly when the window is built.
  virtual void SetProperty(const std::string& key, const std::string& value, TForm& owner);
  // Runs once every component of the form exists and carries its settings.
  virtual void Loaded(TForm& owner);
};

enum class TAlign { None, Top, Bottom, Left, Right, Client };

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

enum class TCursor { Default, HandPoint };

// A control: a window with position, alignment or anchors, caption, font and visibility.
class TControl : public TComponent {
 public:
  TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  ~TControl() override;

  // Creates the window inside parent (nullptr: a top-level window) at the given bounds.
  void Create(TControl* parent, int left, int top, int width, int height,
              const std::string& caption);

  HWND Handle() const { return handle_; }
  TControl* Parent() const { return parent_; }
  const std::vector<TControl*>& Controls() const { return children_; }
  // The control that owns a window of this layer, or nullptr.
  static TControl* FromHandle(HWND hwnd);

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  RECT BoundsRect() const;  // in the parent's client coordinates
  int ClientWidth() const;
  int ClientHeight() const;
  // Moves the control from code; its anchors keep it there relative to the parent's edges.
  void SetBounds(int left, int top, int width, int height);
  void SetSize(int width, int height);

  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);

  virtual std::string Caption() const;
  virtual void SetCaption(const std::string& caption);

  void SetFocus();
  bool Focused() const;

  TAlign Align = TAlign::None;
  TAnchors Anchors = akLeft | akTop;
  TCursor Cursor = TCursor::Default;
  TPopupMenu* PopupMenu = nullptr;  // opened by a right click

  // The control's font: its own when set, else its parent's.
  const TFont& Font() const;
  HFONT FontHandle() const;
  void SetFont(const TFont& font);

  // Places the aligned and anchored children for the current client size.
  virtual void AlignControls();
  // The area in which the children are laid out: the client area, unless scrolled.
  virtual RECT AlignArea() const;
  // The client size against which the children's anchors were laid out.
  SIZE DesignClientSize() const { return designClient_; }
  void SetDesignClientSize(int width, int height) { designClient_ = {width, height}; }

  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;

  // The focus moved from this control to another control of the same window, and stayed.
  virtual void DoExit() {}

 protected:
  struct CreateParams {
    const char* className = "";
    DWORD style = 0;
    DWORD exStyle = 0;
  };
  virtual CreateParams Params() const = 0;
  // Runs right after the window exists.
  virtual void CreateWnd() {}
  // Makes the window again, for a style that only takes effect at creation.
  void RecreateWnd();

  // The window procedure of this control; the default passes the message on.
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // Notifications the parent receives from this control, handed back to it.
  virtual void Command(WORD /*code*/) {}
  virtual bool Notify(NMHDR* /*header*/, LRESULT& /*result*/) { return false; }
  virtual HBRUSH CtlColor(HDC /*dc*/) { return nullptr; }
  // The window's size changed (after the children were placed again).
  virtual void Resized() {}

  // Places the control for its alignment or anchors.
  void Place(int left, int top, int width, int height);
  void AddChild(TControl* child);
  void RemoveChild(TControl* child);
  void ApplyFont();

 private:
  friend class TPageControl;
  friend class TForm;
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR refData);
  void PlaceAnchored(TControl& child, const RECT& client);

  HWND handle_ = nullptr;
  TControl* parent_ = nullptr;
  std::vector<TControl*> children_;
  SIZE designClient_{0, 0};
  RECT designBounds_{};  // this control's bounds when it was created
  bool hasOwnFont_ = false;
  TFont font_;
  platform::UniqueFont fontHandle_;
  bool aligning_ = false;
};

// The main window of a program, or any top-level window of ours.
class TForm : public TControl {
 public:
  TForm();
  ~TForm() override;

  // Builds the window with a client area of the design size, in which the components are then
  // made at their design places; SetSize afterwards gives the window its own size.
  void CreateForm(int designClientWidth, int designClientHeight);

  // Components owned by the form, found by name.
  template <class T>
  T* Add(std::unique_ptr<T> component) {
    T* raw = component.get();
    components_.push_back(std::move(component));
    return raw;
  }
  TComponent* FindComponent(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }

  // Shows the window; the first time, centred on the screen.
  void Show();
  void Close();
  void SetIcon(const std::string& resourceName);
  HICON Icon() const { return icon_; }

  // Runs after every component exists, before the window is first shown.
  TNotifyEvent OnCreate;
  // Runs at every close; setting CanClose to false keeps the window open.
  std::function<void(TObject* Sender, bool& CanClose)> OnCloseQuery;

  // Runs OnCreate (guarded).
  void DoCreate();

  // Scroll bars show when controls reach beyond the client area.
  SIZE ScrollRange() const;
  POINT ScrollPosition() const { return scroll_; }
  RECT AlignArea() const override;

 protected:
  CreateParams Params() const override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  bool CloseQuery();
  void UpdateScrollBars();
  void Scroll(int bar, WORD request);
  POINT scroll_{0, 0};
  std::vector<std::unique_ptr<TComponent>> components_;
  HICON icon_ = nullptr;
  bool shownOnce_ = false;
  HWND lastFocus_ = nullptr;
};

// A plain container without bevel or caption.
class TPanel : public TControl {
 protected:
  CreateParams Params() const override;
};

class TGroupBox : public TControl {
 protected:
  CreateParams Params() const override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class TCheckBox : public TControl {
 public:
  bool Checked() const { return checked_; }
  // Runs OnClick when, and only when, the ticked state changes.
  void SetChecked(bool checked);
  TNotifyEvent OnClick;

 protected:
  CreateParams Params() const override;
  void Command(WORD code) override;

 private:
  bool checked_ = false;
};

// A one-line edit: OnChange when its text changes (byte for byte), OnExit when the input
// focus leaves it for another control of the same window.
class TEdit : public TControl {
 public:
  std::string Text() const { return text_; }
  void SetText(const std::string& text);
  TNotifyEvent OnChange;
  TNotifyEvent OnExit;

  std::string Caption() const override { return Text(); }
  void SetCaption(const std::string& caption) override { SetText(caption); }
  void DoExit() override;

 protected:
  CreateParams Params() const override;
  void CreateWnd() override;
  void Command(WORD code) override;

 private:
  std::string text_;
  bool settingText_ = false;
};

// A push button with a caption ("&" marks the accelerator) and an optional picture.
class TButton : public TControl {
 public:
  ~TButton() override;
  void Click();
  // Shows a 16 x 16 picture left of the caption; magenta is see-through.
  void SetGlyph(const std::string& resourceName);
  TNotifyEvent OnClick;
  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;

 protected:
  CreateParams Params() const override;
  void Command(WORD code) override;

 private:
  HIMAGELIST glyph_ = nullptr;
};

class TLabel : public TControl {
 public:
  bool AutoSize = true;  // the label takes the size of its caption
  void SetCaption(const std::string& caption) override;
  TNotifyEvent OnClick;
  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;

 protected:
  CreateParams Params() const override;
  void CreateWnd() override;
  void Command(WORD code) override;
  HBRUSH CtlColor(HDC dc) override;

 private:
  void FitCaption();
};

// A picture control: stretched or not, drawn transparently or not, sized to its picture when
// AutoSize is on; raises OnClick for a left click.
class TImage : public TControl {
 public:
  bool Stretch = false;
  bool Transparent = false;
  bool AutoSize = false;

  const TBitmap& Picture() const { return picture_; }
  void SetPicture(const TBitmap& bitmap);
  TNotifyEvent OnClick;
  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;

 protected:
  CreateParams Params() const override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc);
  // Takes the picture's size when AutoSize is on, and repaints.
  void PictureChanged();
  TBitmap picture_;

 private:
  bool pressed_ = false;
};

// A multi-line, read-only text (the log page, the read-me text). Appending a line costs the
// line, and there is no limit on the length of the text.
class TMemo : public TControl {
 public:
  enum class ScrollBars { None, Vertical };
  ScrollBars ScrollBarsSetting = ScrollBars::None;  // lines wrap at the width either way

  std::string Text() const { return text_; }
  void SetText(const std::string& text);  // lines separated by CR LF
  std::vector<std::string> Lines() const;
  int LineCount() const;
  // Adds the line and CR LF at the end. The text has it at once; the window shows the lines
  // appended since the last message at the next one (or when its text is read), so a burst
  // of lines reaches the edit control as one insertion.
  void Append(const std::string& line);
  void Clear();
  std::string Caption() const override { return Text(); }
  void SetCaption(const std::string& caption) override { SetText(caption); }

  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;

 protected:
  CreateParams Params() const override;
  void CreateWnd() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  HBRUSH CtlColor(HDC dc) override;

 private:
  void ShowAppended();
  std::string text_;      // the whole text, as the window shows it once ShowAppended ran
  std::string appended_;  // the end of text_ that the window does not show yet
  bool showPosted_ = false;
};

class TImageList : public TComponent {
 public:
  TImageList() = default;
  TImageList(const TImageList&) = delete;
  TImageList& operator=(const TImageList&) = delete;
  ~TImageList() override;
  int Width = 16;
  int Height = 16;
  // Fills the list from a strip bitmap; magenta is see-through.
  void LoadStrip(const std::string& resourceName);
  HIMAGELIST Handle() const { return handle_; }
  int Count() const;
  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;

 private:
  HIMAGELIST handle_ = nullptr;
};

// A report-style list: grid lines, whole-row selection, selection kept visible, flat frame,
// captions not editable, header clicks do nothing; optional check boxes. Auto-size columns
// share the client width the others leave, recomputed on creation and on every resize.
class TListView : public TControl {
 public:
  struct Column {
    std::string Caption;
    int Width = 50;
    bool AutoSize = false;
  };

  bool Checkboxes = false;
  bool FlatScrollBars = false;

  void AddColumn(const std::string& caption, int width = 50, bool autoSize = false);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const Column& ColumnAt(int index) const { return columns_.at(index); }
  int ColumnWidth(int index) const;  // as the list shows it
  void SetColumnWidth(int index, int width);
  // Gives the auto-size columns their equal shares of the width the others leave.
  void ShareAutoSizeWidths();
  void SetSmallImages(TImageList* images);

  // Rows: a caption (column 0) and sub-items (columns 1...).
  int AddItem(const std::string& caption);  // appended at the end, image index 0, unticked
  void AddSubItem(int row, const std::string& text);
  void SetSubItem(int row, int subItem, const std::string& text);
  std::string ItemCaption(int row) const;
  std::string SubItem(int row, int subItem) const;  // sub-item n is column n + 1
  int SubItemCount(int row) const;
  int ItemCount() const;
  bool ItemChecked(int row) const;
  void SetItemChecked(int row, bool checked);
  bool ItemSelected(int row) const;
  void SetItemSelected(int row, bool selected);
  int Selected() const;  // the first selected row, or -1
  int ItemImageIndex(int row) const;
  POINT ItemPosition(int row) const;  // the row item's upper-left corner, client coordinates
  void Clear();

  // The canvas of the cell being drawn; valid during OnCustomDrawSubItem.
  TCanvas& Canvas() { return canvas_; }

  // For every cell, just before it is painted. Before each call the canvas holds the list's
  // font and brush again; the font colour and face left in Canvas().Font are those the cell's
  // text is painted with. Clearing DefaultDraw leaves the cell's painting to the handler.
  std::function<void(TObject* Sender, int Item, int SubItem, UINT State, bool& DefaultDraw)>
      OnCustomDrawSubItem;
  // For every change of a row's selection, gained or lost.
  std::function<void(TObject* Sender, int Item, bool Selected)> OnSelectItem;

  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;

 protected:
  CreateParams Params() const override;
  void CreateWnd() override;
  bool Notify(NMHDR* header, LRESULT& result) override;
  void Resized() override;

 private:
  void ApplyExtendedStyle();
  void InsertColumn(int index);
  LRESULT CustomDraw(NMLVCUSTOMDRAW* draw);

  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> subItems_;  // kept so that reading needs no buffers
  TCanvas canvas_;
  platform::UniqueFont cellFont_;
  platform::UniqueBrush cellBrush_;
  bool sharing_ = false;
};

class TPageControl;

// A page of a page control; its tab can be hidden.
class TTabSheet : public TControl {
 public:
  int ImageIndex = -1;
  bool TabVisible = true;
  TNotifyEvent OnShow;
  TPageControl* PageControl() const;
  int PageIndex() const;
  void SetCaption(const std::string& caption) override;
  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;

 protected:
  CreateParams Params() const override;
  void CreateWnd() override;
};

// Tabs over pages. A page index counts every page, hidden tabs included.
class TPageControl : public TControl {
 public:
  void SetImages(TImageList* images);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(index); }
  TTabSheet* ActivePage() const { return active_; }
  // Shows the page and runs its OnShow; nothing happens when it is the active page already.
  void SetActivePage(TTabSheet* page);
  // The captions of the tabs shown, in order.
  std::vector<std::string> TabCaptions() const;
  int TabIndex() const;  // the selected tab, or -1 when the active page has no tab
  // The page the tab at this index shows (as a user's choice of that tab does).
  void SelectTab(int tabIndex);

  void AlignControls() override;
  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;
  void Loaded(TForm& owner) override;

 protected:
  CreateParams Params() const override;
  bool Notify(NMHDR* header, LRESULT& result) override;

 private:
  friend class TTabSheet;
  void AddPage(TTabSheet* page);
  void UpdateTabs();
  void InsertTab(int tab, TTabSheet* page);
  void UpdateTabImage(TTabSheet* page);
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
  std::string pendingActive_;
};

// A timer: ticks every Interval milliseconds while Enabled. Enabling a running timer changes
// nothing; enabling a stopped one starts a full period.
class TTimer : public TComponent {
 public:
  TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned interval);
  TNotifyEvent OnTimer;
  HWND Handle() const { return window_; }

  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Update();
  HWND window_ = nullptr;
  bool enabled_ = true;
  unsigned interval_ = 1000;
};

class TMenuItem : public TComponent {
 public:
  std::string Caption;  // "-" makes a separator line
  TNotifyEvent OnClick;
  bool IsSeparator() const { return Caption == "-"; }
  void Click();
};

class TPopupMenu : public TComponent {
 public:
  void Add(TMenuItem* item) { items_.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return items_; }
  // Opens the menu at the screen point and runs the chosen item's OnClick.
  void Popup(int x, int y);

 private:
  std::vector<TMenuItem*> items_;
};

// The open and save dialogs, run through the dialog seam.
class TOpenDialog : public TComponent {
 public:
  std::string Filter;  // "Description|Pattern"
  std::string Title;
  std::string DefaultExt;
  std::string InitialDir;
  std::string FileName;
  DWORD Options = OFN_HIDEREADONLY | OFN_ENABLESIZING;
  // True when the user chose a file; FileName then holds its full path.
  bool Execute();
  void SetProperty(const std::string& key, const std::string& value, TForm& owner) override;

 protected:
  virtual bool IsSave() const { return false; }
};

class TSaveDialog : public TOpenDialog {
 protected:
  bool IsSave() const override { return true; }
};
