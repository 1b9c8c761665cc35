// The main window's layout as data, read like a form: one row per component, in the order the
// components are made. Two tables: the windows (Visual rows) and the components without a
// window (NonVisual rows: the image list, the menu, timers, the tray icon, the file dialogs),
// which are made first since windows refer to them. A third table holds the lists' columns.
// app::buildLayout turns the rows into the window's components when the window is created.
//
// A row names its fields: the member that holds the component (COMPONENT), its parent (the
// window unless given, else the member that holds the parent), and for a window its place,
// size, alignment, anchors and caption; then its settings as code on the component's own type,
// its event bindings and, last and rarely, settings that need components made after it. A
// field left out keeps its default: the window as parent, no alignment, anchored left and top,
// no caption (a label fits its caption, so it needs no size).
//
// The order of the rows is the tab order: Tab visits the windows that are tab stops in the
// order they were made, each one's children right after it, so the rows list a component's
// children right after it (buildLayout refuses rows out of that order).
//
// A member, parent, setting or event that does not fit the component, or an unknown resource
// name, does not compile.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/LinkTargets.h"
#include "app/Main_Unit.h"
#include "resources/ResourceIds.h"

using platform::akBottom;
using platform::akLeft;
using platform::akRight;
using platform::akTop;
using platform::TAlign;
using platform::TAnchors;
using platform::TBitmap;
using platform::TButton;
using platform::TCheckBox;
using platform::TComponent;
using platform::TControl;
using platform::TCoolTrayIcon;
using platform::TCursor;
using platform::TEdit;
using platform::TFont;
using platform::TForm;
using platform::TImage;
using platform::TImageList;
using platform::TLabel;
using platform::TListView;
using platform::TMemo;
using platform::TMenuItem;
using platform::TOpenDialog;
using platform::TPageControl;
using platform::TPopupMenu;
using platform::TSaveDialog;
using platform::TTabSheet;
using platform::TTimer;

namespace {

using F = TOmbrelis_Form;

// A component of the window: the member that holds it and the component's name, which is the
// member's name. COMPONENT spells it once, so the two cannot disagree.
template <class T>
struct Component {
  T* F::*member;
  const char* name;
};
// clang-format off
#define COMPONENT(member) Component{&F::member, #member}
// clang-format on

// The parent of a component that sits in the window itself. Any other parent is given as the
// member that holds it (&F::Main_PageControl), so a parent that does not exist fails to compile.
struct Window {};

template <class P>
struct ParentRef;
template <>
struct ParentRef<Window> {
  using Type = F;
  static TComponent* get(F& form, Window) { return &form; }
};
template <class T>
struct ParentRef<T * F::*> {
  using Type = T;
  static TComponent* get(F& form, T* F::*member) { return form.*member; }
};

// Where a component of kind T may sit: a page in a page control, a control in a control (the
// window is one), a menu item in a popup menu, anything else in the window alone.
template <class T, class P>
constexpr bool fitsIn() {
  if constexpr (std::is_base_of_v<TTabSheet, T>)
    return std::is_base_of_v<TPageControl, P>;
  else if constexpr (std::is_base_of_v<TControl, T>)
    return std::is_base_of_v<TControl, P>;
  else if constexpr (std::is_base_of_v<TMenuItem, T>)
    return std::is_base_of_v<TPopupMenu, P>;
  else
    return std::is_same_v<P, F>;
}

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
};

// Binds the window's handler to the component's event; an event of another kind of component
// does not compile.
template <auto Event, auto Handler, class T>
requires std::is_base_of_v<typename MemberOf<decltype(Event)>::Class, T>
void bindEvent(F& form, T& component) {
  auto handler = [&form](auto&&... args) {
    (form.*Handler)(std::forward<decltype(args)>(args)...);
  };
  component.*Event = handler;
}

// A row's event bindings.
template <class T>
using Bindings = std::vector<void (*)(F&, T&)>;
// A row's settings: code run on the component of the row's own kind, right after it is made,
// with the window at hand for references to components made before it.
template <class T>
using Settings = void (*)(T&, F&);

struct Place {
  int left = 0, top = 0;
};
struct Size {
  int width = 0, height = 0;
};

// A row of a window: a control, a page, a picture. The kind T comes from the member; the
// settings and events are checked against it.
template <class T, class P = Window>
struct Visual {
  Component<T> member;
  P parent{};
  Place place{};
  Size size{};
  TAlign align = TAlign::None;
  TAnchors anchors = akLeft | akTop;
  const char* caption = "";
  std::type_identity_t<Settings<T>> settings = nullptr;
  std::type_identity_t<Bindings<T>> events{};
  // Settings that refer to components made after this one.
  std::type_identity_t<Settings<T>> whenAllMade = nullptr;
};

// A row of a component without a window; only a menu item has a caption.
template <class T, class P = Window>
struct NonVisual {
  Component<T> member;
  P parent{};
  const char* caption = "";
  std::type_identity_t<Settings<T>> settings = nullptr;
  std::type_identity_t<Bindings<T>> events{};
};

// Makes the component of a row and stores it in its member; its name is the member's.
template <class T>
T& makeComponent(F& form, Component<T> component) {
  if (form.*component.member) throw std::logic_error(std::string("made twice: ") + component.name);
  T* made = form.Add(std::make_unique<T>());
  form.*component.member = made;
  made->Name = component.name;
  return *made;
}

// A row of either table, as buildLayout goes through it.
struct Row {
  template <class T, class P>
  Row(Visual<T, P> row) : name(row.member.name) {
    static_assert(std::is_base_of_v<TControl, T>, "a component without a window among windows");
    using Parent = typename ParentRef<P>::Type;
    static_assert(fitsIn<T, Parent>(), "a component in a parent that cannot hold it");
    setParent(row.parent);
    make = [row](F& form, TComponent& holder) -> TComponent& {
      T& made = makeComponent(form, row.member);
      made.Align = row.align;
      made.Anchors = row.anchors;
      made.Create(static_cast<Parent*>(&holder), row.place.left, row.place.top, row.size.width,
                  row.size.height, row.caption);
      if (row.settings) row.settings(made, form);
      return made;
    };
    setEvents(row.events);
    if (row.whenAllMade)
      whenAllMade = [set = row.whenAllMade](F& form, TComponent& made) {
        set(static_cast<T&>(made), form);
      };
  }

  template <class T, class P>
  Row(NonVisual<T, P> row) : name(row.member.name) {
    static_assert(!std::is_base_of_v<TControl, T>, "a window among the components without one");
    using Parent = typename ParentRef<P>::Type;
    static_assert(fitsIn<T, Parent>(), "a component in a parent that cannot hold it");
    setParent(row.parent);
    make = [row](F& form, TComponent& holder) -> TComponent& {
      T& made = makeComponent(form, row.member);
      if constexpr (std::is_base_of_v<TMenuItem, T>) {
        made.Caption = row.caption;
        static_cast<Parent&>(holder).Add(&made);
      } else if (*row.caption) {
        throw std::logic_error(std::string("a caption for a component without one: ") +
                               row.member.name);
      }
      if (row.settings) row.settings(made, form);
      return made;
    };
    setEvents(row.events);
  }

  const char* name;
  // The parent, or nullptr while it is not made.
  std::function<TComponent*(F&)> parent;
  // Makes the component in its parent (the one `parent` found), stores it in its member and
  // applies the row's settings.
  std::function<TComponent&(F&, TComponent&)> make;
  std::function<void(F&, TComponent&)> bind;
  std::function<void(F&, TComponent&)> whenAllMade;

 private:
  template <class P>
  void setParent(P parentRef) {
    parent = [parentRef](F& form) { return ParentRef<P>::get(form, parentRef); };
  }
  template <class T>
  void setEvents(Bindings<T> events) {
    bind = [events = std::move(events)](F& form, TComponent& made) {
      for (auto event : events) event(form, static_cast<T&>(made));
    };
  }
};

// A picture of the program's resources.
TBitmap resourceBitmap(const char* resourceName) {
  TBitmap bitmap;
  bitmap.LoadFromResourceName(resourceName);
  return bitmap;
}

// A picture button of the bottom bar: sized to its picture, with its over picture and the
// hand cursor.
void setRolloverPictures(TRolloverImage& button, const char* picture, const char* over) {
  button.SetAutoSize(true);
  button.SetPicture(resourceBitmap(picture));
  button.OverBitmap().LoadFromResourceName(over);
  button.Cursor = TCursor::HandPoint;
}

// A column of a list: its caption; the width the layout gives it (scaled with the window at
// start-up), or, for an auto-size column, a share of the width the others leave; and the
// width start-up sets afterwards in plain pixels, where it sets one (an auto-size column goes
// on taking its share).
struct ListColumn {
  const char* caption;
  int width = 50;
  bool autoSize = false;
  std::optional<int> startupWidth{};
};

struct ListColumns {
  TListView* F::*list;
  std::vector<ListColumn> columns;
};

// clang-format off
// The columns of each list, from the left; start-up sets its widths in this order.
const std::vector<ListColumns>& listColumns() {
  static const std::vector<ListColumns> lists = {
    {&F::DiskInfo_ListView, {
      {.caption = "Name", .autoSize = true, .startupWidth = 200},
      {.caption = "Value", .autoSize = true, .startupWidth = 150},
    }},
    {&F::SMARTInfo_ListView, {
      {.caption = "ID", .startupWidth = 45},
      {.caption = "Attribute Name", .autoSize = true, .startupWidth = 150},
      {.caption = "Threshold", .startupWidth = 70},
      {.caption = "Value", .startupWidth = 50},
      {.caption = "Worst", .startupWidth = 50},
      {.caption = "RAW", .width = 60},
      {.caption = "Status"},
    }},
    {&F::HDDs_ListView, {
      {.caption = "ID", .startupWidth = 50},
      {.caption = "Model", .autoSize = true, .startupWidth = 200},
      {.caption = "Temp", .startupWidth = 50},
      {.caption = "Status", .autoSize = true, .startupWidth = 50},
    }},
  };
  return lists;
}
// clang-format on

// Gives a list of the layout its columns at their layout widths.
void addColumns(TListView& list, F& form) {
  for (const ListColumns& entry : listColumns()) {
    if (form.*entry.list != &list) continue;
    std::vector<TListView::Column> columns;
    for (const ListColumn& c : entry.columns) columns.push_back({c.caption, c.width, c.autoSize});
    list.AddColumns(columns);
    return;
  }
  throw std::logic_error("a list without columns: " + list.Name);
}

// The file dialogs' options.
constexpr DWORD kFileOptions =
    OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;

// The links of the About page.
const TFont kLinkFont{
    .Name = "MS Sans Serif", .Height = -11, .Color = RGB(252, 83, 0), .Underline = true};

constexpr TAnchors kTR = akTop | akRight;
constexpr TAnchors kLB = akLeft | akBottom;
constexpr TAnchors kRB = akRight | akBottom;
constexpr TAnchors kLRB = akLeft | akRight | akBottom;
constexpr TAnchors kAll = akLeft | akTop | akRight | akBottom;

// Size of the window and of its client area at the design resolution.
constexpr int kWidth = 709, kHeight = 545, kClientWidth = 693, kClientHeight = 509;

// clang-format off
const std::vector<Row>& nonVisualRows() {
  static const std::vector<Row> rows = {
    NonVisual{.member = COMPONENT(ImageListIcons),
              .settings = [](TImageList& c, F&) { c.LoadStrip(IDB_IMAGELIST); }},
    NonVisual{.member = COMPONENT(PopupMenu1)},
    NonVisual{.member = COMPONENT(ShowOmbrelis1), .parent = &F::PopupMenu1,
              .caption = "Show Ombrelis",
              .events = {bindEvent<&TMenuItem::OnClick, &F::CoolTrayIcon1DblClick>}},
    NonVisual{.member = COMPONENT(N2), .parent = &F::PopupMenu1, .caption = "-"},
    NonVisual{.member = COMPONENT(Checkdrivenow1), .parent = &F::PopupMenu1,
              .caption = "Check drive now!",
              .events = {bindEvent<&TMenuItem::OnClick, &F::Checkdrivenow1Click>}},
    NonVisual{.member = COMPONENT(N1), .parent = &F::PopupMenu1, .caption = "-"},
    NonVisual{.member = COMPONENT(Exit1), .parent = &F::PopupMenu1, .caption = "Exit",
              .events = {bindEvent<&TMenuItem::OnClick, &F::Exit1Click>}},
    NonVisual{.member = COMPONENT(CheckTemp_Timer),
              .settings = [](TTimer& c, F&) { c.SetEnabled(false); c.SetInterval(30000); },
              .events = {bindEvent<&TTimer::OnTimer, &F::CheckTemp_TimerTimer>}},
    NonVisual{.member = COMPONENT(Hibernate_Timer),
              .settings = [](TTimer& c, F&) { c.SetEnabled(false); c.SetInterval(1000); },
              .events = {bindEvent<&TTimer::OnTimer, &F::Hibernate_TimerTimer>}},
    NonVisual{.member = COMPONENT(Monitor_Timer),
              .settings = [](TTimer& c, F&) { c.SetInterval(300000); c.SetEnabled(true); },
              .events = {bindEvent<&TTimer::OnTimer, &F::Monitor_TimerTimer>}},
    NonVisual{.member = COMPONENT(CoolTrayIcon1),
              .settings = [](TCoolTrayIcon& c, F& f) {
                c.SetIconResource(IDI_TRAY);
                c.PopupMenu = f.PopupMenu1;
              },
              .events = {bindEvent<&TCoolTrayIcon::OnDblClick, &F::CoolTrayIcon1DblClick>,
                         bindEvent<&TCoolTrayIcon::OnBalloonHintClick, &F::CoolTrayIcon1DblClick>,
                         bindEvent<&TCoolTrayIcon::OnMinimizeToTray,
                                   &F::CoolTrayIcon1MinimizeToTray>}},
    NonVisual{.member = COMPONENT(OpenDialog1),
              .settings = [](TOpenDialog& c, F&) {
                c.Filter = "Wave File (*.wav)|*.WAV";
                c.Options = kFileOptions;
              }},
    NonVisual{.member = COMPONENT(SaveDialog1),
              .settings = [](TSaveDialog& c, F&) {
                c.Filter = "Log File (*.txt)|*.txt";
                c.Options = kFileOptions;
              }},
  };
  return rows;
}

const std::vector<Row>& visualRows() {
  static const std::vector<Row> rows = {
    // Banner.
    Visual{.member = COMPONENT(Image1), .size = {693, 55}, .align = TAlign::Top,
           .settings = [](TImage& c, F&) {
             c.SetStretch(true);
             c.SetPicture(resourceBitmap(IDB_BANNER_FILL));
           }},
    Visual{.member = COMPONENT(Image3), .place = {0, -4}, .size = {395, 55},
           .settings = [](TImage& c, F&) {
             c.SetAutoSize(true);
             c.SetPicture(resourceBitmap(IDB_BANNER_LEFT));
           }},
    Visual{.member = COMPONENT(Image2), .place = {395, 0}, .size = {306, 55}, .anchors = kTR,
           .settings = [](TImage& c, F&) {
             c.SetAutoSize(true);
             c.SetPicture(resourceBitmap(IDB_BANNER_RIGHT));
           }},

    // Pages.
    Visual{.member = COMPONENT(Main_PageControl), .place = {0, 113}, .size = {693, 369},
           .align = TAlign::Client,
           .settings = [](TPageControl& c, F& f) { c.SetImages(f.ImageListIcons); },
           // The About page is in front until start-up selects the first page.
           .whenAllMade = [](TPageControl& c, F& f) { c.SetActivePage(f.about_TabSheet); }},

    Visual{.member = COMPONENT(DiskInfo_TabSheet), .parent = &F::Main_PageControl,
           .place = {4, 25}, .size = {685, 340}, .caption = "Disk Info",
           .settings = [](TTabSheet& c, F&) { c.SetImageIndex(2); }},
    Visual{.member = COMPONENT(DiskInfo_ListView), .parent = &F::DiskInfo_TabSheet,
           .size = {685, 340}, .align = TAlign::Client,
           .settings = [](TListView& c, F& f) {
             addColumns(c, f);
             c.SetSmallImages(f.ImageListIcons);
           }},

    Visual{.member = COMPONENT(SMARTInfo_TabSheet), .parent = &F::Main_PageControl,
           .place = {4, 25}, .size = {685, 340}, .caption = "SMART Info",
           .settings = [](TTabSheet& c, F&) { c.SetImageIndex(3); },
           .events = {bindEvent<&TTabSheet::OnShow, &F::SMARTInfo_TabSheetShow>}},
    Visual{.member = COMPONENT(SMARTInfo_ListView), .parent = &F::SMARTInfo_TabSheet,
           .size = {685, 340}, .align = TAlign::Client,
           .settings = [](TListView& c, F& f) {
             addColumns(c, f);
             c.SetFlatScrollBars(true);
           },
           .events = {bindEvent<&TListView::OnCustomDrawSubItem,
                                &F::SMARTInfo_ListViewCustomDrawSubItem>}},

    Visual{.member = COMPONENT(Preferences_TabSheet), .parent = &F::Main_PageControl,
           .place = {4, 25}, .size = {685, 340}, .caption = "Preferences",
           .settings = [](TTabSheet& c, F&) { c.SetImageIndex(5); }},
    Visual{.member = COMPONENT(AutoRun_CheckBox), .parent = &F::Preferences_TabSheet,
           .place = {6, 16}, .size = {397, 17}, .caption = "Auto run Ombrelis at Windows Startup",
           .events = {bindEvent<&TCheckBox::OnClick, &F::AutoRun_CheckBoxClick>}},
    Visual{.member = COMPONENT(LogEvents_CheckBox), .parent = &F::Preferences_TabSheet,
           .place = {6, 36}, .size = {397, 17}, .caption = "Log Events",
           .events = {bindEvent<&TCheckBox::OnClick, &F::LogEvents_CheckBoxClick>}},
    Visual{.member = COMPONENT(SystemLogEvents_CheckBox), .parent = &F::Preferences_TabSheet,
           .place = {6, 56}, .size = {397, 17}, .caption = "Use System Log Events",
           .events = {bindEvent<&TCheckBox::OnClick, &F::SystemLogEvents_CheckBoxClick>}},
    Visual{.member = COMPONENT(DiskStatus_CheckBox), .parent = &F::Preferences_TabSheet,
           .place = {6, 76}, .size = {397, 17}, .caption = "Show disk status in the system tray",
           .events = {bindEvent<&TCheckBox::OnClick, &F::DiskStatus_CheckBoxClick>}},
    Visual{.member = COMPONENT(Hibernate_CheckBox), .parent = &F::Preferences_TabSheet,
           .place = {6, 96}, .size = {397, 17}, .caption = "Enable emergency PC hibernation",
           .events = {bindEvent<&TCheckBox::OnClick, &F::Hibernate_CheckBoxClick>}},
    Visual{.member = COMPONENT(PopupNotify_CheckBox), .parent = &F::Preferences_TabSheet,
           .place = {6, 136}, .size = {195, 17}, .caption = "Popup Notification",
           .events = {bindEvent<&TCheckBox::OnClick, &F::PopupNotify_CheckBoxClick>}},
    Visual{.member = COMPONENT(EmailNotify_CheckBox), .parent = &F::Preferences_TabSheet,
           .place = {6, 156}, .size = {205, 17}, .caption = "Email Notification",
           .events = {bindEvent<&TCheckBox::OnClick, &F::EmailNotify_CheckBoxClick>}},
    Visual{.member = COMPONENT(SndFile_CheckBox), .parent = &F::Preferences_TabSheet,
           .place = {6, 176}, .size = {205, 17}, .caption = "Play the sound",
           .events = {bindEvent<&TCheckBox::OnClick, &F::SndFile_CheckBoxClick>}},
    // Placed above the three boxes before it, it comes after them in tab order.
    Visual{.member = COMPONENT(TempWarn_CheckBox), .parent = &F::Preferences_TabSheet,
           .place = {6, 116}, .size = {199, 17}, .caption = "Enable Temperature warning at :",
           .events = {bindEvent<&TCheckBox::OnClick, &F::TempWarn_CheckBoxClick>}},
    Visual{.member = COMPONENT(CritTemp_Edit), .parent = &F::Preferences_TabSheet,
           .place = {216, 116}, .size = {33, 19}, .caption = "50",
           .events = {bindEvent<&TEdit::OnChange, &F::CritTemp_EditChange>,
                      bindEvent<&TEdit::OnExit, &F::CritTemp_EditExit>}},
    Visual{.member = COMPONENT(Email_Edit), .parent = &F::Preferences_TabSheet,
           .place = {216, 150}, .size = {145, 19},
           .events = {bindEvent<&TEdit::OnChange, &F::Email_EditChange>,
                      bindEvent<&TEdit::OnExit, &F::Email_EditExit>}},
    Visual{.member = COMPONENT(SoundPath_Edit), .parent = &F::Preferences_TabSheet,
           .place = {216, 174}, .size = {145, 19}, .caption = "alert.wav",
           .events = {bindEvent<&TEdit::OnChange, &F::SoundPath_EditChange>,
                      bindEvent<&TEdit::OnExit, &F::SoundPath_EditExit>}},
    Visual{.member = COMPONENT(MailTest_Button), .parent = &F::Preferences_TabSheet,
           .place = {368, 150}, .size = {71, 20}, .caption = "Test     ",
           .settings = [](TButton& c, F&) { c.SetGlyph(IDB_BTN_TEST); },
           .events = {bindEvent<&TButton::OnClick, &F::MailTest_ButtonClick>}},
    Visual{.member = COMPONENT(SndBrowse_Button), .parent = &F::Preferences_TabSheet,
           .place = {368, 171}, .size = {71, 20}, .caption = "Choose",
           .settings = [](TButton& c, F&) { c.SetGlyph(IDB_BTN_CHOOSE); },
           .events = {bindEvent<&TButton::OnClick, &F::SndBrowse_ButtonClick>}},
    Visual{.member = COMPONENT(BAD_Image), .parent = &F::Preferences_TabSheet,
           .place = {224, 240}, .size = {16, 16},
           .settings = [](TImage& c, F&) {
             c.SetVisible(false);
             c.SetTransparent(true);
             c.SetPicture(resourceBitmap(IDB_STATUS_BAD));
           }},
    Visual{.member = COMPONENT(OK_Image), .parent = &F::Preferences_TabSheet,
           .place = {240, 240}, .size = {16, 16},
           .settings = [](TImage& c, F&) {
             c.SetVisible(false);
             c.SetTransparent(true);
             c.SetPicture(resourceBitmap(IDB_STATUS_OK));
           }},

    Visual{.member = COMPONENT(Log_TabSheet), .parent = &F::Main_PageControl,
           .place = {4, 25}, .size = {685, 340}, .caption = "Log",
           .settings = [](TTabSheet& c, F&) { c.SetImageIndex(6); }},
    Visual{.member = COMPONENT(Log_Memo), .parent = &F::Log_TabSheet,
           .size = {685, 291}, .align = TAlign::Client,
           .settings = [](TMemo& c, F&) { c.SetScrollBars(TMemo::ScrollBars::None); }},
    Visual{.member = COMPONENT(Log_GroupBox), .parent = &F::Log_TabSheet,
           .place = {0, 291}, .size = {685, 49}, .align = TAlign::Bottom,
           .caption = "Logs Control"},
    Visual{.member = COMPONENT(Save_Button), .parent = &F::Log_GroupBox,
           .place = {6, 18}, .size = {75, 25}, .caption = "&Save",
           .settings = [](TButton& c, F&) { c.SetGlyph(IDB_BTN_SAVE); },
           .events = {bindEvent<&TButton::OnClick, &F::Save_ButtonClick>}},
    Visual{.member = COMPONENT(Clear_Button), .parent = &F::Log_GroupBox,
           .place = {84, 18}, .size = {75, 25}, .caption = "&Clear",
           .settings = [](TButton& c, F&) { c.SetGlyph(IDB_BTN_CLEAR); },
           .events = {bindEvent<&TButton::OnClick, &F::Clear_ButtonClick>}},

    Visual{.member = COMPONENT(about_TabSheet), .parent = &F::Main_PageControl,
           .place = {4, 25}, .size = {685, 340}, .caption = "About",
           .settings = [](TTabSheet& c, F&) {
             c.SetImageIndex(4);
             c.SetTabVisible(false);
           }},
    Visual{.member = COMPONENT(websiteLabel), .parent = &F::about_TabSheet,
           .place = {5, 7}, .caption = "Main website:"},
    Visual{.member = COMPONENT(websiteValue), .parent = &F::about_TabSheet,
           .place = {90, 7}, .caption = WebsiteURL,
           .settings = [](TLabel& c, F&) {
             c.SetFont(kLinkFont);
             c.Cursor = TCursor::HandPoint;
           },
           .events = {bindEvent<&TLabel::OnClick, &F::websiteValueClick>}},
    Visual{.member = COMPONENT(emailLabel), .parent = &F::about_TabSheet,
           .place = {5, 42}, .caption = "Support email:"},
    Visual{.member = COMPONENT(emailValue), .parent = &F::about_TabSheet,
           .place = {90, 42}, .caption = SupportMailAddress,
           .settings = [](TLabel& c, F&) {
             c.SetFont(kLinkFont);
             c.Cursor = TCursor::HandPoint;
           },
           .events = {bindEvent<&TLabel::OnClick, &F::emailValueClick>}},
    Visual{.member = COMPONENT(readmeMemo), .parent = &F::about_TabSheet,
           .place = {5, 72}, .size = {653, 259}, .anchors = kAll,
           .settings = [](TMemo& c, F&) { c.SetScrollBars(TMemo::ScrollBars::Vertical); }},

    // Drive strip.
    Visual{.member = COMPONENT(HDDs_ListView), .place = {0, 55}, .size = {693, 58},
           .align = TAlign::Top,
           .settings = [](TListView& c, F& f) {
             addColumns(c, f);
             c.SetCheckboxes(true);
             c.SetFlatScrollBars(true);
           },
           .events = {bindEvent<&TListView::OnCustomDrawSubItem,
                                &F::HDDs_ListViewCustomDrawSubItem>,
                      bindEvent<&TListView::OnSelectItem, &F::HDDs_ListViewSelectItem>}},

    // Bottom bar; each later picture paints over the earlier ones.
    Visual{.member = COMPONENT(Panel1), .place = {0, 482}, .size = {693, 27},
           .align = TAlign::Bottom},
    Visual{.member = COMPONENT(Image10), .parent = &F::Panel1,
           .place = {-9, 0}, .size = {702, 27}, .anchors = kLRB,
           .settings = [](TImage& c, F&) {
             c.SetStretch(true);
             c.SetPicture(resourceBitmap(IDB_BAR_IMAGE10));
           }},
    Visual{.member = COMPONENT(helpRollover), .parent = &F::Panel1,
           .place = {8, 0}, .size = {32, 27}, .anchors = kLB,
           .settings = [](TRolloverImage& c, F& f) {
             setRolloverPictures(c, IDB_BAR_HELP, IDB_BAR_HELP_OVER);
             c.PopupMenu = f.PopupMenu1;
           },
           .events = {bindEvent<&TImage::OnClick, &F::helpRolloverClick>}},
    Visual{.member = COMPONENT(SupportRollover), .parent = &F::Panel1,
           .place = {40, 0}, .size = {54, 27}, .anchors = kLB,
           .settings = [](TRolloverImage& c, F&) {
             setRolloverPictures(c, IDB_BAR_SUPPORT, IDB_BAR_SUPPORT_OVER);
           },
           .events = {bindEvent<&TImage::OnClick, &F::SupportRolloverClick>}},
    Visual{.member = COMPONENT(UpdateRollover), .parent = &F::Panel1,
           .place = {96, 0}, .size = {49, 27}, .anchors = kLB,
           .settings = [](TRolloverImage& c, F&) {
             setRolloverPictures(c, IDB_BAR_UPDATE, IDB_BAR_UPDATE_OVER);
           },
           .events = {bindEvent<&TImage::OnClick, &F::UpdateRolloverClick>}},
    Visual{.member = COMPONENT(aboutRollover), .parent = &F::Panel1,
           .place = {146, 0}, .size = {42, 27}, .anchors = kLB,
           .settings = [](TRolloverImage& c, F&) {
             setRolloverPictures(c, IDB_BAR_ABOUT, IDB_BAR_ABOUT_OVER);
           },
           .events = {bindEvent<&TImage::OnClick, &F::aboutRolloverClick>}},
    Visual{.member = COMPONENT(websiteRollover), .parent = &F::Panel1,
           .place = {509, 0}, .size = {165, 27}, .anchors = kRB,
           .settings = [](TRolloverImage& c, F&) {
             setRolloverPictures(c, IDB_BAR_WEBSITE, IDB_BAR_WEBSITE_OVER);
           },
           .events = {bindEvent<&TImage::OnClick, &F::websiteRolloverClick>}},
    Visual{.member = COMPONENT(Image9), .parent = &F::Panel1,
           .place = {675, 0}, .size = {18, 27}, .align = TAlign::Right,
           .settings = [](TImage& c, F&) { c.SetPicture(resourceBitmap(IDB_BAR_IMAGE9)); }},
  };
  return rows;
}
// clang-format on

const Bindings<F>& windowEvents() {
  static const Bindings<F> events = {bindEvent<&TForm::OnCreate, &F::FormCreate>,
                                     bindEvent<&TForm::OnCloseQuery, &F::FormCloseQuery>};
  return events;
}

}  // namespace

namespace app {

void buildLayout(TOmbrelis_Form& form) {
  form.Name = "Ombrelis_Form";
  form.CreateForm(kClientWidth, kClientHeight);
  form.SetIcon(IDI_MAIN);

  // The components without a window first: the windows refer to them.
  std::vector<std::pair<const Row*, TComponent*>> made;
  // The component and those holding it, whose children the rows may still list.
  std::vector<TComponent*> open = {&form};
  for (const std::vector<Row>* table : {&nonVisualRows(), &visualRows()}) {
    for (const Row& row : *table) {
      TComponent* parent = row.parent(form);
      if (!parent) throw std::logic_error(std::string("parent made after ") + row.name);
      while (open.size() > 1 && open.back() != parent) open.pop_back();
      if (open.back() != parent)
        throw std::logic_error(std::string("a row apart from its parent's other rows: ") +
                               row.name);
      TComponent& component = row.make(form, *parent);
      open.push_back(&component);
      made.emplace_back(&row, &component);
    }
  }
  // Handlers are attached after the layout's own texts and states are set, so those run none.
  for (auto [row, component] : made) row->bind(form, *component);
  for (auto bind : windowEvents()) bind(form, form);
  for (auto [row, component] : made) {
    component->Loaded(form);
    if (row->whenAllMade) row->whenAllMade(form, *component);
  }
  // The window's own size; everything is placed again for its client area.
  form.SetSize(kWidth, kHeight);
  form.AlignControls();
  for (auto [row, component] : made)
    if (auto* control = dynamic_cast<TControl*>(component); control && !control->Controls().empty())
      control->AlignControls();
}

void setStartupColumnWidths(TOmbrelis_Form& form) {
  for (const ListColumns& entry : listColumns()) {
    TListView& list = *(form.*entry.list);
    for (size_t i = 0; i < entry.columns.size(); ++i)
      if (entry.columns[i].startupWidth)
        list.SetColumnWidth(static_cast<int>(i), *entry.columns[i].startupWidth);
    list.ShareAutoSizeWidths();
  }
}

}  // namespace app
