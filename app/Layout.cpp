// The main window's layout as data: one row per component, in the order the components are
// made (a parent before its children; among the windowed children of one parent, tab order).
// BuildLayout turns the rows into the window's components when the window is created.
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/LinkTargets.h"
#include "app/Main_Unit.h"

namespace {

using F = TOmbrelis_Form;
using MakeFn = TComponent* (*)(F&);
using BindFn = void (*)(F&, TComponent&);

// Makes the component of the member's type, owned by the window, and stores it in the member.
template <auto Member>
TComponent* Make(F& form) {
  using T = std::remove_pointer_t<std::remove_reference_t<decltype(form.*Member)>>;
  T* component = form.Add(std::make_unique<T>());
  form.*Member = component;
  return component;
}

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
};

// Binds the window's handler to the component's event.
template <auto Event, auto Handler>
void Bind(F& form, TComponent& component) {
  using C = typename MemberOf<decltype(Event)>::Class;
  auto* target = dynamic_cast<C*>(&component);
  if (!target)
    throw std::logic_error("event bound to a component of another kind: " + component.Name);
  target->*Event = [&form](auto&&... args) {
    (form.*Handler)(std::forward<decltype(args)>(args)...);
  };
}

struct Row {
  MakeFn make;
  const char* name;
  const char* parent;  // nullptr: the window itself
  int left, top, width, height;
  TAlign align;
  TAnchors anchors;
  const char* caption;
  int tabOrder;  // -1: not a tab stop
  std::vector<std::pair<const char*, const char*>> settings;
  std::vector<BindFn> events;
};

constexpr TAnchors kLT = akLeft | akTop;
constexpr TAnchors kLB = akLeft | akBottom;
constexpr TAnchors kRB = akRight | akBottom;
constexpr TAnchors kTR = akTop | akRight;
constexpr TAnchors kAll = akLeft | akTop | akRight | akBottom;
constexpr TAnchors kLRB = akLeft | akRight | akBottom;
constexpr auto None = TAlign::None;

// Size of the window and of its client area at the design resolution.
constexpr int kWidth = 709, kHeight = 545, kClientWidth = 693, kClientHeight = 509;

// clang-format off
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
    // Components without a place on the screen come first: controls refer to them.
    {Make<&F::ImageListIcons>, "ImageListIcons", nullptr, 0, 0, 0, 0, None, kLT, "", -1,
     {{"Bitmap", "IMAGELIST"}}, {}},
    {Make<&F::PopupMenu1>, "PopupMenu1", nullptr, 0, 0, 0, 0, None, kLT, "", -1, {}, {}},
    {Make<&F::ShowOmbrelis1>, "ShowOmbrelis1", "PopupMenu1", 0, 0, 0, 0, None, kLT, "Show Ombrelis", -1,
     {}, {Bind<&TMenuItem::OnClick, &F::CoolTrayIcon1DblClick>}},
    {Make<&F::N2>, "N2", "PopupMenu1", 0, 0, 0, 0, None, kLT, "-", -1, {}, {}},
    {Make<&F::Checkdrivenow1>, "Checkdrivenow1", "PopupMenu1", 0, 0, 0, 0, None, kLT, "Check drive now!", -1,
     {}, {Bind<&TMenuItem::OnClick, &F::Checkdrivenow1Click>}},
    {Make<&F::N1>, "N1", "PopupMenu1", 0, 0, 0, 0, None, kLT, "-", -1, {}, {}},
    {Make<&F::Exit1>, "Exit1", "PopupMenu1", 0, 0, 0, 0, None, kLT, "Exit", -1,
     {}, {Bind<&TMenuItem::OnClick, &F::Exit1Click>}},
    {Make<&F::CheckTemp_Timer>, "CheckTemp_Timer", nullptr, 0, 0, 0, 0, None, kLT, "", -1,
     {{"Enabled", "0"}, {"Interval", "30000"}}, {Bind<&TTimer::OnTimer, &F::CheckTemp_TimerTimer>}},
    {Make<&F::Hibernate_Timer>, "Hibernate_Timer", nullptr, 0, 0, 0, 0, None, kLT, "", -1,
     {{"Enabled", "0"}, {"Interval", "1000"}}, {Bind<&TTimer::OnTimer, &F::Hibernate_TimerTimer>}},
    {Make<&F::Monitor_Timer>, "Monitor_Timer", nullptr, 0, 0, 0, 0, None, kLT, "", -1,
     {{"Interval", "300000"}, {"Enabled", "1"}}, {Bind<&TTimer::OnTimer, &F::Monitor_TimerTimer>}},
    {Make<&F::CoolTrayIcon1>, "CoolTrayIcon1", nullptr, 0, 0, 0, 0, None, kLT, "", -1,
     {{"Icon", "TRAYICON"}, {"PopupMenu", "PopupMenu1"}},
     {Bind<&TCoolTrayIcon::OnDblClick, &F::CoolTrayIcon1DblClick>,
      Bind<&TCoolTrayIcon::OnBalloonHintClick, &F::CoolTrayIcon1DblClick>,
      Bind<&TCoolTrayIcon::OnMinimizeToTray, &F::CoolTrayIcon1MinimizeToTray>}},
    {Make<&F::OpenDialog1>, "OpenDialog1", nullptr, 0, 0, 0, 0, None, kLT, "", -1,
     {{"Filter", "Wave File (*.wav)|*.WAV"},
      {"Options", "ofHideReadOnly,ofPathMustExist,ofFileMustExist,ofEnableSizing"}}, {}},
    {Make<&F::SaveDialog1>, "SaveDialog1", nullptr, 0, 0, 0, 0, None, kLT, "", -1,
     {{"Filter", "Log File (*.txt)|*.txt"},
      {"Options", "ofHideReadOnly,ofPathMustExist,ofFileMustExist,ofEnableSizing"}}, {}},

    // Banner.
    {Make<&F::Image1>, "Image1", nullptr, 0, 0, 693, 55, TAlign::Top, kLT, "", -1,
     {{"Stretch", "1"}, {"Picture", "BANNER_FILL"}}, {}},
    {Make<&F::Image3>, "Image3", nullptr, 0, -4, 395, 55, None, kLT, "", -1,
     {{"AutoSize", "1"}, {"Picture", "BANNER_LEFT"}}, {}},
    {Make<&F::Image2>, "Image2", nullptr, 395, 0, 306, 55, None, kTR, "", -1,
     {{"AutoSize", "1"}, {"Picture", "BANNER_RIGHT"}}, {}},

    // Pages.
    {Make<&F::Main_PageControl>, "Main_PageControl", nullptr, 0, 113, 693, 369, TAlign::Client, kLT, "", 0,
     {{"Images", "ImageListIcons"}, {"ActivePage", "about_TabSheet"}}, {}},

    {Make<&F::DiskInfo_TabSheet>, "DiskInfo_TabSheet", "Main_PageControl", 4, 25, 685, 340, None, kLT, "Disk Info", -1,
     {{"ImageIndex", "2"}}, {}},
    {Make<&F::DiskInfo_ListView>, "DiskInfo_ListView", "DiskInfo_TabSheet", 0, 0, 685, 340, TAlign::Client, kLT, "", 0,
     {{"Columns", "Name:auto;Value:auto"}, {"SmallImages", "ImageListIcons"}}, {}},

    {Make<&F::SMARTInfo_TabSheet>, "SMARTInfo_TabSheet", "Main_PageControl", 4, 25, 685, 340, None, kLT, "SMART Info", -1,
     {{"ImageIndex", "3"}}, {Bind<&TTabSheet::OnShow, &F::SMARTInfo_TabSheetShow>}},
    {Make<&F::SMARTInfo_ListView>, "SMARTInfo_ListView", "SMARTInfo_TabSheet", 0, 0, 685, 340, TAlign::Client, kLT, "", 0,
     {{"Columns", "ID;Attribute Name:auto;Threshold;Value;Worst;RAW:60;Status"}, {"FlatScrollBars", "1"}},
     {Bind<&TListView::OnCustomDrawSubItem, &F::SMARTInfo_ListViewCustomDrawSubItem>}},

    {Make<&F::Preferences_TabSheet>, "Preferences_TabSheet", "Main_PageControl", 4, 25, 685, 340, None, kLT, "Preferences", -1,
     {{"ImageIndex", "5"}}, {}},
    {Make<&F::AutoRun_CheckBox>, "AutoRun_CheckBox", "Preferences_TabSheet", 6, 16, 397, 17, None, kLT,
     "Auto run Ombrelis at Windows Startup", 0, {}, {Bind<&TCheckBox::OnClick, &F::AutoRun_CheckBoxClick>}},
    {Make<&F::LogEvents_CheckBox>, "LogEvents_CheckBox", "Preferences_TabSheet", 6, 36, 397, 17, None, kLT,
     "Log Events", 1, {}, {Bind<&TCheckBox::OnClick, &F::LogEvents_CheckBoxClick>}},
    {Make<&F::SystemLogEvents_CheckBox>, "SystemLogEvents_CheckBox", "Preferences_TabSheet", 6, 56, 397, 17, None, kLT,
     "Use System Log Events", 2, {}, {Bind<&TCheckBox::OnClick, &F::SystemLogEvents_CheckBoxClick>}},
    {Make<&F::DiskStatus_CheckBox>, "DiskStatus_CheckBox", "Preferences_TabSheet", 6, 76, 397, 17, None, kLT,
     "Show disk status in the system tray", 3, {}, {Bind<&TCheckBox::OnClick, &F::DiskStatus_CheckBoxClick>}},
    {Make<&F::Hibernate_CheckBox>, "Hibernate_CheckBox", "Preferences_TabSheet", 6, 96, 397, 17, None, kLT,
     "Enable emergency PC hibernation", 4, {}, {Bind<&TCheckBox::OnClick, &F::Hibernate_CheckBoxClick>}},
    {Make<&F::PopupNotify_CheckBox>, "PopupNotify_CheckBox", "Preferences_TabSheet", 6, 136, 195, 17, None, kLT,
     "Popup Notification", 5, {}, {Bind<&TCheckBox::OnClick, &F::PopupNotify_CheckBoxClick>}},
    {Make<&F::EmailNotify_CheckBox>, "EmailNotify_CheckBox", "Preferences_TabSheet", 6, 156, 205, 17, None, kLT,
     "Email Notification", 6, {}, {Bind<&TCheckBox::OnClick, &F::EmailNotify_CheckBoxClick>}},
    {Make<&F::SndFile_CheckBox>, "SndFile_CheckBox", "Preferences_TabSheet", 6, 176, 205, 17, None, kLT,
     "Play the sound", 7, {}, {Bind<&TCheckBox::OnClick, &F::SndFile_CheckBoxClick>}},
    {Make<&F::TempWarn_CheckBox>, "TempWarn_CheckBox", "Preferences_TabSheet", 6, 116, 199, 17, None, kLT,
     "Enable Temperature warning at :", 8, {}, {Bind<&TCheckBox::OnClick, &F::TempWarn_CheckBoxClick>}},
    {Make<&F::CritTemp_Edit>, "CritTemp_Edit", "Preferences_TabSheet", 216, 116, 33, 19, None, kLT, "50", 9, {},
     {Bind<&TEdit::OnChange, &F::CritTemp_EditChange>, Bind<&TEdit::OnExit, &F::CritTemp_EditExit>}},
    {Make<&F::Email_Edit>, "Email_Edit", "Preferences_TabSheet", 216, 150, 145, 19, None, kLT, "", 10, {},
     {Bind<&TEdit::OnChange, &F::Email_EditChange>, Bind<&TEdit::OnExit, &F::Email_EditExit>}},
    {Make<&F::SoundPath_Edit>, "SoundPath_Edit", "Preferences_TabSheet", 216, 174, 145, 19, None, kLT, "alert.wav", 11, {},
     {Bind<&TEdit::OnChange, &F::SoundPath_EditChange>, Bind<&TEdit::OnExit, &F::SoundPath_EditExit>}},
    {Make<&F::MailTest_Button>, "MailTest_Button", "Preferences_TabSheet", 368, 150, 71, 20, None, kLT, "Test     ", 12,
     {{"Glyph", "BTN_TEST"}}, {Bind<&TButton::OnClick, &F::MailTest_ButtonClick>}},
    {Make<&F::SndBrowse_Button>, "SndBrowse_Button", "Preferences_TabSheet", 368, 171, 71, 20, None, kLT, "Choose", 13,
     {{"Glyph", "BTN_CHOOSE"}}, {Bind<&TButton::OnClick, &F::SndBrowse_ButtonClick>}},
    {Make<&F::BAD_Image>, "BAD_Image", "Preferences_TabSheet", 224, 240, 16, 16, None, kLT, "", -1,
     {{"Visible", "0"}, {"Transparent", "1"}, {"Picture", "STATUS_BAD"}}, {}},
    {Make<&F::OK_Image>, "OK_Image", "Preferences_TabSheet", 240, 240, 16, 16, None, kLT, "", -1,
     {{"Visible", "0"}, {"Transparent", "1"}, {"Picture", "STATUS_OK"}}, {}},

    {Make<&F::Log_TabSheet>, "Log_TabSheet", "Main_PageControl", 4, 25, 685, 340, None, kLT, "Log", -1,
     {{"ImageIndex", "6"}}, {}},
    {Make<&F::Log_Memo>, "Log_Memo", "Log_TabSheet", 0, 0, 685, 291, TAlign::Client, kLT, "", 0,
     {{"ScrollBars", "none"}}, {}},
    {Make<&F::Log_GroupBox>, "Log_GroupBox", "Log_TabSheet", 0, 291, 685, 49, TAlign::Bottom, kLT, "Logs Control", 1, {}, {}},
    {Make<&F::Save_Button>, "Save_Button", "Log_GroupBox", 6, 18, 75, 25, None, kLT, "&Save", 0,
     {{"Glyph", "BTN_SAVE"}}, {Bind<&TButton::OnClick, &F::Save_ButtonClick>}},
    {Make<&F::Clear_Button>, "Clear_Button", "Log_GroupBox", 84, 18, 75, 25, None, kLT, "&Clear", 1,
     {{"Glyph", "BTN_CLEAR"}}, {Bind<&TButton::OnClick, &F::Clear_ButtonClick>}},

    {Make<&F::about_TabSheet>, "about_TabSheet", "Main_PageControl", 4, 25, 685, 340, None, kLT, "About", -1,
     {{"ImageIndex", "4"}, {"TabVisible", "0"}}, {}},
    {Make<&F::websiteLabel>, "websiteLabel", "about_TabSheet", 5, 7, 0, 0, None, kLT, "Main website:", -1, {}, {}},
    {Make<&F::websiteValue>, "websiteValue", "about_TabSheet", 90, 7, 0, 0, None, kLT, WebsiteURL, -1,
     {{"Font.Name", "MS Sans Serif"}, {"Font.Height", "-11"}, {"Font.Color", "21500"}, {"Font.Underline", "1"},
      {"Cursor", "hand"}}, {Bind<&TLabel::OnClick, &F::websiteValueClick>}},
    {Make<&F::emailLabel>, "emailLabel", "about_TabSheet", 5, 42, 0, 0, None, kLT, "Support email:", -1, {}, {}},
    {Make<&F::emailValue>, "emailValue", "about_TabSheet", 90, 42, 0, 0, None, kLT, SupportMailAddress, -1,
     {{"Font.Name", "MS Sans Serif"}, {"Font.Height", "-11"}, {"Font.Color", "21500"}, {"Font.Underline", "1"},
      {"Cursor", "hand"}}, {Bind<&TLabel::OnClick, &F::emailValueClick>}},
    {Make<&F::readmeMemo>, "readmeMemo", "about_TabSheet", 5, 72, 653, 259, None, kAll, "", 0,
     {{"ScrollBars", "vertical"}}, {}},

    // Drive strip.
    {Make<&F::HDDs_ListView>, "HDDs_ListView", nullptr, 0, 55, 693, 58, TAlign::Top, kLT, "", 1,
     {{"Columns", "ID;Model:auto;Temp;Status:auto"}, {"Checkboxes", "1"}, {"FlatScrollBars", "1"}},
     {Bind<&TListView::OnCustomDrawSubItem, &F::HDDs_ListViewCustomDrawSubItem>,
      Bind<&TListView::OnSelectItem, &F::HDDs_ListViewSelectItem>}},

    // Bottom bar; each later picture paints over the earlier ones.
    {Make<&F::Panel1>, "Panel1", nullptr, 0, 482, 693, 27, TAlign::Bottom, kLT, "", 2, {}, {}},
    {Make<&F::Image10>, "Image10", "Panel1", -9, 0, 702, 27, None, kLRB, "", -1,
     {{"Stretch", "1"}, {"Picture", "BAR_IMAGE10"}}, {}},
    {Make<&F::helpRollover>, "helpRollover", "Panel1", 8, 0, 32, 27, None, kLB, "", -1,
     {{"AutoSize", "1"}, {"Picture", "BAR_HELPROLLOVER"}, {"OverBitmap", "BAR_HELPROLLOVER_OVER"},
      {"Cursor", "hand"}, {"PopupMenu", "PopupMenu1"}}, {Bind<&TImage::OnClick, &F::helpRolloverClick>}},
    {Make<&F::SupportRollover>, "SupportRollover", "Panel1", 40, 0, 54, 27, None, kLB, "", -1,
     {{"AutoSize", "1"}, {"Picture", "BAR_SUPPORTROLLOVER"}, {"OverBitmap", "BAR_SUPPORTROLLOVER_OVER"},
      {"Cursor", "hand"}}, {Bind<&TImage::OnClick, &F::SupportRolloverClick>}},
    {Make<&F::UpdateRollover>, "UpdateRollover", "Panel1", 96, 0, 49, 27, None, kLB, "", -1,
     {{"AutoSize", "1"}, {"Picture", "BAR_UPDATEROLLOVER"}, {"OverBitmap", "BAR_UPDATEROLLOVER_OVER"},
      {"Cursor", "hand"}}, {Bind<&TImage::OnClick, &F::UpdateRolloverClick>}},
    {Make<&F::aboutRollover>, "aboutRollover", "Panel1", 146, 0, 42, 27, None, kLB, "", -1,
     {{"AutoSize", "1"}, {"Picture", "BAR_ABOUTROLLOVER"}, {"OverBitmap", "BAR_ABOUTROLLOVER_OVER"},
      {"Cursor", "hand"}}, {Bind<&TImage::OnClick, &F::aboutRolloverClick>}},
    {Make<&F::websiteRollover>, "websiteRollover", "Panel1", 509, 0, 165, 27, None, kRB, "", -1,
     {{"AutoSize", "1"}, {"Picture", "BAR_WEBSITEROLLOVER"}, {"OverBitmap", "BAR_WEBSITEROLLOVER_OVER"},
      {"Cursor", "hand"}}, {Bind<&TImage::OnClick, &F::websiteRolloverClick>}},
    {Make<&F::Image9>, "Image9", "Panel1", 675, 0, 18, 27, TAlign::Right, kLT, "", -1,
     {{"Picture", "BAR_IMAGE9"}}, {}},
  };
  return rows;
}
// clang-format on

const std::vector<BindFn>& WindowEvents() {
  static const std::vector<BindFn> events = {Bind<&TForm::OnCreate, &F::FormCreate>,
                                             Bind<&TForm::OnCloseQuery, &F::FormCloseQuery>};
  return events;
}

}  // namespace

void BuildLayout(TOmbrelis_Form& form) {
  form.Name = "Ombrelis_Form";
  form.CreateForm(kClientWidth, kClientHeight);
  form.SetIcon("MAINICON");

  std::vector<TComponent*> made;
  std::map<TComponent*, int> lastTabOrder;
  for (const Row& row : Rows()) {
    TComponent* component = row.make(form);
    component->Name = row.name;
    TComponent* parent = row.parent ? form.FindComponent(row.parent) : &form;
    if (!parent) throw std::logic_error(std::string("no parent for ") + row.name);
    if (auto* control = dynamic_cast<TControl*>(component)) {
      auto* parentControl = dynamic_cast<TControl*>(parent);
      if (!parentControl) throw std::logic_error(std::string("parent is no control: ") + row.name);
      if (row.tabOrder >= 0) {
        auto [it, fresh] = lastTabOrder.try_emplace(parent, row.tabOrder);
        if (!fresh && row.tabOrder <= it->second)
          throw std::logic_error(std::string("tab order out of sequence: ") + row.name);
        it->second = row.tabOrder;
      }
      control->Align = row.align;
      control->Anchors = row.anchors;
      control->Create(parentControl, row.left, row.top, row.width, row.height, row.caption);
    } else if (auto* item = dynamic_cast<TMenuItem*>(component)) {
      auto* menu = dynamic_cast<TPopupMenu*>(parent);
      if (!menu) throw std::logic_error(std::string("menu item outside a menu: ") + row.name);
      item->Caption = row.caption;
      menu->Add(item);
    }
    for (const auto& [key, value] : row.settings) component->SetProperty(key, value, form);
    made.push_back(component);
  }
  // Handlers are attached after the layout's own texts and states are set, so those run none.
  for (size_t i = 0; i < made.size(); ++i)
    for (BindFn bind : Rows()[i].events) bind(form, *made[i]);
  for (BindFn bind : WindowEvents()) bind(form, form);
  for (TComponent* component : made) component->Loaded(form);
  // The window's own size; everything is placed again for its client area.
  form.SetSize(kWidth, kHeight);
  form.AlignControls();
  for (TComponent* component : made)
    if (auto* control = dynamic_cast<TControl*>(component); control && !control->Controls().empty())
      control->AlignControls();
}
