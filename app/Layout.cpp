// The main window's layout as data: one row per component, in the order the components are
// made (a parent before its children; among the windowed children of one parent, tab order).
// app::buildLayout turns the rows into the window's components when the window is created.
//
// A row: COMPONENT(member), its parent (kWindow or &F::member), left, top, width, height,
// alignment, anchors, caption, tab order (-1: none), its settings as code on the component's
// own type, its event bindings and, last and rarely, settings that need components made after
// it. A member, parent, setting or event that does not fit the component does not compile.
#include <functional>
#include <map>
#include <memory>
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
constexpr Window kWindow;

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

template <class T>
using Bindings = std::vector<void (*)(F&, T&)>;
// A row's settings: code run on the component of the row's own kind, right after it is made,
// with the window at hand for references to components made before it.
template <class T>
using Settings = void (*)(T&, F&);

struct Row {
  template <class T, class P>
  Row(Component<T> component, P parentRef, int left, int top, int width, int height, TAlign align,
      TAnchors anchors, const char* caption, int tabOrder, std::type_identity_t<Settings<T>> set,
      std::type_identity_t<Bindings<T>> events,
      // Settings that refer to components made after this one.
      std::type_identity_t<Settings<T>> setWhenAllMade = nullptr)
      : name(component.name), tabOrder(tabOrder) {
    using Parent = typename ParentRef<P>::Type;
    static_assert(fitsIn<T, Parent>(), "a component in a parent that cannot hold it");
    parent = [parentRef](F& form) { return ParentRef<P>::get(form, parentRef); };
    make = [component, left, top, width, height, align, anchors, caption, set](
               F& form, TComponent& holder) -> TComponent& {
      if (form.*component.member)
        throw std::logic_error(std::string("made twice: ") + component.name);
      T* made = form.Add(std::make_unique<T>());
      form.*component.member = made;
      made->Name = component.name;
      auto* in = static_cast<Parent*>(&holder);
      if constexpr (std::is_base_of_v<TControl, T>) {
        made->Align = align;
        made->Anchors = anchors;
        made->Create(in, left, top, width, height, caption);
      } else if constexpr (std::is_base_of_v<TMenuItem, T>) {
        made->Caption = caption;
        in->Add(made);
      }
      if (set) set(*made, form);
      return *made;
    };
    bind = [events = std::move(events)](F& form, TComponent& made) {
      for (auto event : events) event(form, static_cast<T&>(made));
    };
    if (setWhenAllMade)
      whenAllMade = [setWhenAllMade](F& form, TComponent& made) {
        setWhenAllMade(static_cast<T&>(made), form);
      };
  }

  const char* name;
  int tabOrder;  // -1: not a tab stop
  // The parent, or nullptr while it is not made.
  std::function<TComponent*(F&)> parent;
  // Makes the component, stores it in its member, places it in its parent and applies the
  // row's settings.
  // Makes the component in its parent (the one `parent` found).
  std::function<TComponent&(F&, TComponent&)> make;
  std::function<void(F&, TComponent&)> bind;
  std::function<void(F&, TComponent&)> whenAllMade;
};

// A picture of the program's resources.
TBitmap resourceBitmap(const char* resourceName) {
  TBitmap bitmap;
  bitmap.LoadFromResourceName(resourceName);
  return bitmap;
}

// A column of a list that takes a share of the width the others leave; the others are 50
// pixels wide unless a width is given.
TListView::Column autoSizeColumn(const char* caption) {
  return {caption, 50, true};
}

// A picture button of the bottom bar: sized to its picture, with its over picture and the
// hand cursor.
void setRolloverPictures(TRolloverImage& button, const char* picture, const char* over) {
  button.SetAutoSize(true);
  button.SetPicture(resourceBitmap(picture));
  button.OverBitmap().LoadFromResourceName(over);
  button.Cursor = TCursor::HandPoint;
}

// The file dialogs' options.
constexpr DWORD kFileOptions =
    OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;

// The links of the About page.
const TFont kLinkFont{
    .Name = "MS Sans Serif", .Height = -11, .Color = RGB(252, 83, 0), .Underline = true};

constexpr TAnchors kLT = akLeft | akTop;
constexpr TAnchors kLB = akLeft | akBottom;
constexpr TAnchors kRB = akRight | akBottom;
constexpr TAnchors kTR = akTop | akRight;
constexpr TAnchors kAll = akLeft | akTop | akRight | akBottom;
constexpr TAnchors kLRB = akLeft | akRight | akBottom;
constexpr auto kNone = TAlign::None;

// Size of the window and of its client area at the design resolution.
constexpr int kWidth = 709, kHeight = 545, kClientWidth = 693, kClientHeight = 509;

// clang-format off
const std::vector<Row>& layoutRows() {
  static const std::vector<Row> rows = {
    // Components without a place on the screen come first: controls refer to them.
    {COMPONENT(ImageListIcons), kWindow, 0, 0, 0, 0, kNone, kLT, "", -1,
     [](TImageList& c, F&) { c.LoadStrip(IDB_IMAGELIST); }, {}},
    {COMPONENT(PopupMenu1), kWindow, 0, 0, 0, 0, kNone, kLT, "", -1, {}, {}},
    {COMPONENT(ShowOmbrelis1), &F::PopupMenu1, 0, 0, 0, 0, kNone, kLT, "Show Ombrelis", -1,
     {}, {bindEvent<&TMenuItem::OnClick, &F::CoolTrayIcon1DblClick>}},
    {COMPONENT(N2), &F::PopupMenu1, 0, 0, 0, 0, kNone, kLT, "-", -1, {}, {}},
    {COMPONENT(Checkdrivenow1), &F::PopupMenu1, 0, 0, 0, 0, kNone, kLT, "Check drive now!", -1,
     {}, {bindEvent<&TMenuItem::OnClick, &F::Checkdrivenow1Click>}},
    {COMPONENT(N1), &F::PopupMenu1, 0, 0, 0, 0, kNone, kLT, "-", -1, {}, {}},
    {COMPONENT(Exit1), &F::PopupMenu1, 0, 0, 0, 0, kNone, kLT, "Exit", -1,
     {}, {bindEvent<&TMenuItem::OnClick, &F::Exit1Click>}},
    {COMPONENT(CheckTemp_Timer), kWindow, 0, 0, 0, 0, kNone, kLT, "", -1,
     [](TTimer& c, F&) { c.SetEnabled(false); c.SetInterval(30000); },
     {bindEvent<&TTimer::OnTimer, &F::CheckTemp_TimerTimer>}},
    {COMPONENT(Hibernate_Timer), kWindow, 0, 0, 0, 0, kNone, kLT, "", -1,
     [](TTimer& c, F&) { c.SetEnabled(false); c.SetInterval(1000); },
     {bindEvent<&TTimer::OnTimer, &F::Hibernate_TimerTimer>}},
    {COMPONENT(Monitor_Timer), kWindow, 0, 0, 0, 0, kNone, kLT, "", -1,
     [](TTimer& c, F&) { c.SetInterval(300000); c.SetEnabled(true); },
     {bindEvent<&TTimer::OnTimer, &F::Monitor_TimerTimer>}},
    {COMPONENT(CoolTrayIcon1), kWindow, 0, 0, 0, 0, kNone, kLT, "", -1,
     [](TCoolTrayIcon& c, F& f) { c.SetIconResource(IDI_TRAY); c.PopupMenu = f.PopupMenu1; },
     {bindEvent<&TCoolTrayIcon::OnDblClick, &F::CoolTrayIcon1DblClick>,
      bindEvent<&TCoolTrayIcon::OnBalloonHintClick, &F::CoolTrayIcon1DblClick>,
      bindEvent<&TCoolTrayIcon::OnMinimizeToTray, &F::CoolTrayIcon1MinimizeToTray>}},
    {COMPONENT(OpenDialog1), kWindow, 0, 0, 0, 0, kNone, kLT, "", -1,
     [](TOpenDialog& c, F&) { c.Filter = "Wave File (*.wav)|*.WAV"; c.Options = kFileOptions; },
     {}},
    {COMPONENT(SaveDialog1), kWindow, 0, 0, 0, 0, kNone, kLT, "", -1,
     [](TSaveDialog& c, F&) { c.Filter = "Log File (*.txt)|*.txt"; c.Options = kFileOptions; },
     {}},

    // Banner.
    {COMPONENT(Image1), kWindow, 0, 0, 693, 55, TAlign::Top, kLT, "", -1,
     [](TImage& c, F&) { c.SetStretch(true); c.SetPicture(resourceBitmap(IDB_BANNER_FILL)); }, {}},
    {COMPONENT(Image3), kWindow, 0, -4, 395, 55, kNone, kLT, "", -1,
     [](TImage& c, F&) { c.SetAutoSize(true); c.SetPicture(resourceBitmap(IDB_BANNER_LEFT)); }, {}},
    {COMPONENT(Image2), kWindow, 395, 0, 306, 55, kNone, kTR, "", -1,
     [](TImage& c, F&) { c.SetAutoSize(true); c.SetPicture(resourceBitmap(IDB_BANNER_RIGHT)); }, {}},

    // Pages.
    {COMPONENT(Main_PageControl), kWindow, 0, 113, 693, 369, TAlign::Client, kLT, "", 0,
     [](TPageControl& c, F& f) { c.SetImages(f.ImageListIcons); }, {},
     // The About page is in front until start-up selects the first page.
     [](TPageControl& c, F& f) { c.SetActivePage(f.about_TabSheet); }},

    {COMPONENT(DiskInfo_TabSheet), &F::Main_PageControl, 4, 25, 685, 340, kNone, kLT,
     "Disk Info", -1, [](TTabSheet& c, F&) { c.SetImageIndex(2); }, {}},
    {COMPONENT(DiskInfo_ListView), &F::DiskInfo_TabSheet, 0, 0, 685, 340, TAlign::Client, kLT,
     "", 0,
     [](TListView& c, F& f) {
       c.AddColumns({autoSizeColumn("Name"), autoSizeColumn("Value")});
       c.SetSmallImages(f.ImageListIcons);
     },
     {}},

    {COMPONENT(SMARTInfo_TabSheet), &F::Main_PageControl, 4, 25, 685, 340, kNone, kLT,
     "SMART Info", -1, [](TTabSheet& c, F&) { c.SetImageIndex(3); },
     {bindEvent<&TTabSheet::OnShow, &F::SMARTInfo_TabSheetShow>}},
    {COMPONENT(SMARTInfo_ListView), &F::SMARTInfo_TabSheet, 0, 0, 685, 340, TAlign::Client, kLT,
     "", 0,
     [](TListView& c, F&) {
       c.AddColumns({{"ID"}, autoSizeColumn("Attribute Name"), {"Threshold"}, {"Value"}, {"Worst"},
                     {"RAW", 60}, {"Status"}});
       c.SetFlatScrollBars(true);
     },
     {bindEvent<&TListView::OnCustomDrawSubItem, &F::SMARTInfo_ListViewCustomDrawSubItem>}},

    {COMPONENT(Preferences_TabSheet), &F::Main_PageControl, 4, 25, 685, 340, kNone, kLT,
     "Preferences", -1, [](TTabSheet& c, F&) { c.SetImageIndex(5); }, {}},
    {COMPONENT(AutoRun_CheckBox), &F::Preferences_TabSheet, 6, 16, 397, 17, kNone, kLT,
     "Auto run Ombrelis at Windows Startup", 0, {},
     {bindEvent<&TCheckBox::OnClick, &F::AutoRun_CheckBoxClick>}},
    {COMPONENT(LogEvents_CheckBox), &F::Preferences_TabSheet, 6, 36, 397, 17, kNone, kLT,
     "Log Events", 1, {}, {bindEvent<&TCheckBox::OnClick, &F::LogEvents_CheckBoxClick>}},
    {COMPONENT(SystemLogEvents_CheckBox), &F::Preferences_TabSheet, 6, 56, 397, 17, kNone, kLT,
     "Use System Log Events", 2, {},
     {bindEvent<&TCheckBox::OnClick, &F::SystemLogEvents_CheckBoxClick>}},
    {COMPONENT(DiskStatus_CheckBox), &F::Preferences_TabSheet, 6, 76, 397, 17, kNone, kLT,
     "Show disk status in the system tray", 3, {},
     {bindEvent<&TCheckBox::OnClick, &F::DiskStatus_CheckBoxClick>}},
    {COMPONENT(Hibernate_CheckBox), &F::Preferences_TabSheet, 6, 96, 397, 17, kNone, kLT,
     "Enable emergency PC hibernation", 4, {},
     {bindEvent<&TCheckBox::OnClick, &F::Hibernate_CheckBoxClick>}},
    {COMPONENT(PopupNotify_CheckBox), &F::Preferences_TabSheet, 6, 136, 195, 17, kNone, kLT,
     "Popup Notification", 5, {}, {bindEvent<&TCheckBox::OnClick, &F::PopupNotify_CheckBoxClick>}},
    {COMPONENT(EmailNotify_CheckBox), &F::Preferences_TabSheet, 6, 156, 205, 17, kNone, kLT,
     "Email Notification", 6, {}, {bindEvent<&TCheckBox::OnClick, &F::EmailNotify_CheckBoxClick>}},
    {COMPONENT(SndFile_CheckBox), &F::Preferences_TabSheet, 6, 176, 205, 17, kNone, kLT,
     "Play the sound", 7, {}, {bindEvent<&TCheckBox::OnClick, &F::SndFile_CheckBoxClick>}},
    {COMPONENT(TempWarn_CheckBox), &F::Preferences_TabSheet, 6, 116, 199, 17, kNone, kLT,
     "Enable Temperature warning at :", 8, {},
     {bindEvent<&TCheckBox::OnClick, &F::TempWarn_CheckBoxClick>}},
    {COMPONENT(CritTemp_Edit), &F::Preferences_TabSheet, 216, 116, 33, 19, kNone, kLT, "50", 9, {},
     {bindEvent<&TEdit::OnChange, &F::CritTemp_EditChange>,
      bindEvent<&TEdit::OnExit, &F::CritTemp_EditExit>}},
    {COMPONENT(Email_Edit), &F::Preferences_TabSheet, 216, 150, 145, 19, kNone, kLT, "", 10, {},
     {bindEvent<&TEdit::OnChange, &F::Email_EditChange>,
      bindEvent<&TEdit::OnExit, &F::Email_EditExit>}},
    {COMPONENT(SoundPath_Edit), &F::Preferences_TabSheet, 216, 174, 145, 19, kNone, kLT,
     "alert.wav", 11, {},
     {bindEvent<&TEdit::OnChange, &F::SoundPath_EditChange>,
      bindEvent<&TEdit::OnExit, &F::SoundPath_EditExit>}},
    {COMPONENT(MailTest_Button), &F::Preferences_TabSheet, 368, 150, 71, 20, kNone, kLT,
     "Test     ", 12, [](TButton& c, F&) { c.SetGlyph(IDB_BTN_TEST); },
     {bindEvent<&TButton::OnClick, &F::MailTest_ButtonClick>}},
    {COMPONENT(SndBrowse_Button), &F::Preferences_TabSheet, 368, 171, 71, 20, kNone, kLT,
     "Choose", 13, [](TButton& c, F&) { c.SetGlyph(IDB_BTN_CHOOSE); },
     {bindEvent<&TButton::OnClick, &F::SndBrowse_ButtonClick>}},
    {COMPONENT(BAD_Image), &F::Preferences_TabSheet, 224, 240, 16, 16, kNone, kLT, "", -1,
     [](TImage& c, F&) {
       c.SetVisible(false);
       c.SetTransparent(true);
       c.SetPicture(resourceBitmap(IDB_STATUS_BAD));
     },
     {}},
    {COMPONENT(OK_Image), &F::Preferences_TabSheet, 240, 240, 16, 16, kNone, kLT, "", -1,
     [](TImage& c, F&) {
       c.SetVisible(false);
       c.SetTransparent(true);
       c.SetPicture(resourceBitmap(IDB_STATUS_OK));
     },
     {}},

    {COMPONENT(Log_TabSheet), &F::Main_PageControl, 4, 25, 685, 340, kNone, kLT, "Log", -1,
     [](TTabSheet& c, F&) { c.SetImageIndex(6); }, {}},
    {COMPONENT(Log_Memo), &F::Log_TabSheet, 0, 0, 685, 291, TAlign::Client, kLT, "", 0,
     [](TMemo& c, F&) { c.SetScrollBars(TMemo::ScrollBars::None); }, {}},
    {COMPONENT(Log_GroupBox), &F::Log_TabSheet, 0, 291, 685, 49, TAlign::Bottom, kLT,
     "Logs Control", 1, {}, {}},
    {COMPONENT(Save_Button), &F::Log_GroupBox, 6, 18, 75, 25, kNone, kLT, "&Save", 0,
     [](TButton& c, F&) { c.SetGlyph(IDB_BTN_SAVE); },
     {bindEvent<&TButton::OnClick, &F::Save_ButtonClick>}},
    {COMPONENT(Clear_Button), &F::Log_GroupBox, 84, 18, 75, 25, kNone, kLT, "&Clear", 1,
     [](TButton& c, F&) { c.SetGlyph(IDB_BTN_CLEAR); },
     {bindEvent<&TButton::OnClick, &F::Clear_ButtonClick>}},

    {COMPONENT(about_TabSheet), &F::Main_PageControl, 4, 25, 685, 340, kNone, kLT, "About", -1,
     [](TTabSheet& c, F&) { c.SetImageIndex(4); c.SetTabVisible(false); }, {}},
    {COMPONENT(websiteLabel), &F::about_TabSheet, 5, 7, 0, 0, kNone, kLT,
     "Main website:", -1, {}, {}},
    {COMPONENT(websiteValue), &F::about_TabSheet, 90, 7, 0, 0, kNone, kLT, WebsiteURL, -1,
     [](TLabel& c, F&) { c.SetFont(kLinkFont); c.Cursor = TCursor::HandPoint; },
     {bindEvent<&TLabel::OnClick, &F::websiteValueClick>}},
    {COMPONENT(emailLabel), &F::about_TabSheet, 5, 42, 0, 0, kNone, kLT,
     "Support email:", -1, {}, {}},
    {COMPONENT(emailValue), &F::about_TabSheet, 90, 42, 0, 0, kNone, kLT, SupportMailAddress, -1,
     [](TLabel& c, F&) { c.SetFont(kLinkFont); c.Cursor = TCursor::HandPoint; },
     {bindEvent<&TLabel::OnClick, &F::emailValueClick>}},
    {COMPONENT(readmeMemo), &F::about_TabSheet, 5, 72, 653, 259, kNone, kAll, "", 0,
     [](TMemo& c, F&) { c.SetScrollBars(TMemo::ScrollBars::Vertical); }, {}},

    // Drive strip.
    {COMPONENT(HDDs_ListView), kWindow, 0, 55, 693, 58, TAlign::Top, kLT, "", 1,
     [](TListView& c, F&) {
       c.AddColumns({{"ID"}, autoSizeColumn("Model"), {"Temp"}, autoSizeColumn("Status")});
       c.SetCheckboxes(true);
       c.SetFlatScrollBars(true);
     },
     {bindEvent<&TListView::OnCustomDrawSubItem, &F::HDDs_ListViewCustomDrawSubItem>,
      bindEvent<&TListView::OnSelectItem, &F::HDDs_ListViewSelectItem>}},

    // Bottom bar; each later picture paints over the earlier ones.
    {COMPONENT(Panel1), kWindow, 0, 482, 693, 27, TAlign::Bottom, kLT, "", 2, {}, {}},
    {COMPONENT(Image10), &F::Panel1, -9, 0, 702, 27, kNone, kLRB, "", -1,
     [](TImage& c, F&) { c.SetStretch(true); c.SetPicture(resourceBitmap(IDB_BAR_IMAGE10)); }, {}},
    {COMPONENT(helpRollover), &F::Panel1, 8, 0, 32, 27, kNone, kLB, "", -1,
     [](TRolloverImage& c, F& f) {
       setRolloverPictures(c, IDB_BAR_HELP, IDB_BAR_HELP_OVER);
       c.PopupMenu = f.PopupMenu1;
     },
     {bindEvent<&TImage::OnClick, &F::helpRolloverClick>}},
    {COMPONENT(SupportRollover), &F::Panel1, 40, 0, 54, 27, kNone, kLB, "", -1,
     [](TRolloverImage& c, F&) { setRolloverPictures(c, IDB_BAR_SUPPORT, IDB_BAR_SUPPORT_OVER); },
     {bindEvent<&TImage::OnClick, &F::SupportRolloverClick>}},
    {COMPONENT(UpdateRollover), &F::Panel1, 96, 0, 49, 27, kNone, kLB, "", -1,
     [](TRolloverImage& c, F&) { setRolloverPictures(c, IDB_BAR_UPDATE, IDB_BAR_UPDATE_OVER); },
     {bindEvent<&TImage::OnClick, &F::UpdateRolloverClick>}},
    {COMPONENT(aboutRollover), &F::Panel1, 146, 0, 42, 27, kNone, kLB, "", -1,
     [](TRolloverImage& c, F&) { setRolloverPictures(c, IDB_BAR_ABOUT, IDB_BAR_ABOUT_OVER); },
     {bindEvent<&TImage::OnClick, &F::aboutRolloverClick>}},
    {COMPONENT(websiteRollover), &F::Panel1, 509, 0, 165, 27, kNone, kRB, "", -1,
     [](TRolloverImage& c, F&) { setRolloverPictures(c, IDB_BAR_WEBSITE, IDB_BAR_WEBSITE_OVER); },
     {bindEvent<&TImage::OnClick, &F::websiteRolloverClick>}},
    {COMPONENT(Image9), &F::Panel1, 675, 0, 18, 27, TAlign::Right, kLT, "", -1,
     [](TImage& c, F&) { c.SetPicture(resourceBitmap(IDB_BAR_IMAGE9)); }, {}},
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

  std::vector<TComponent*> made;
  std::map<TComponent*, int> lastTabOrder;
  for (const Row& row : layoutRows()) {
    TComponent* parent = row.parent(form);
    if (!parent) throw std::logic_error(std::string("parent made after ") + row.name);
    if (row.tabOrder >= 0) {
      auto [it, fresh] = lastTabOrder.try_emplace(parent, row.tabOrder);
      if (!fresh && row.tabOrder <= it->second)
        throw std::logic_error(std::string("tab order out of sequence: ") + row.name);
      it->second = row.tabOrder;
    }
    made.push_back(&row.make(form, *parent));
  }
  // Handlers are attached after the layout's own texts and states are set, so those run none.
  for (size_t i = 0; i < made.size(); ++i) layoutRows()[i].bind(form, *made[i]);
  for (auto bind : windowEvents()) bind(form, form);
  for (size_t i = 0; i < made.size(); ++i) {
    made[i]->Loaded(form);
    if (layoutRows()[i].whenAllMade) layoutRows()[i].whenAllMade(form, *made[i]);
  }
  // The window's own size; everything is placed again for its client area.
  form.SetSize(kWidth, kHeight);
  form.AlignControls();
  for (TComponent* component : made)
    if (auto* control = dynamic_cast<TControl*>(component); control && !control->Controls().empty())
      control->AlignControls();
}

}  // namespace app
