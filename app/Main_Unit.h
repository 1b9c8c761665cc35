#pragma once
// The main window: every component of the window (built from the layout table in Layout.cpp),
// the window's state fields and its event handlers. The handlers live in one file per concern
// (Log.cpp, DriveStrip.cpp, DriveDetails.cpp, Settings.cpp, Preferences.cpp, Startup.cpp,
// Alerts.cpp, Tray.cpp, About.cpp).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/RolloverImage.h"
#include "platform/EventLog.h"
#include "platform/components/TrayIcon.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Containers.h"
#include "platform/controls/Edit.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Memo.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Timer.h"
#include "platform/portable/TextDigest.h"

namespace platform {
class XmlElement;
class XmlLeafDocument;
}  // namespace platform

class TOmbrelis_Form : public platform::TForm {
 public:
  // LayoutOnly builds the window and its components without running FormCreate (tests that
  // look at the window as the layout makes it).
  enum class Creation { Full, LayoutOnly };
  explicit TOmbrelis_Form(Creation creation = Creation::Full);
  ~TOmbrelis_Form() override;

  // Banner.
  platform::TImage* Image1 = nullptr;
  platform::TImage* Image3 = nullptr;
  platform::TImage* Image2 = nullptr;
  // Drive strip.
  platform::TListView* HDDs_ListView = nullptr;
  // Pages.
  platform::TPageControl* Main_PageControl = nullptr;
  platform::TTabSheet* DiskInfo_TabSheet = nullptr;
  platform::TListView* DiskInfo_ListView = nullptr;
  platform::TTabSheet* SMARTInfo_TabSheet = nullptr;
  platform::TListView* SMARTInfo_ListView = nullptr;
  platform::TTabSheet* Preferences_TabSheet = nullptr;
  platform::TCheckBox* AutoRun_CheckBox = nullptr;
  platform::TCheckBox* LogEvents_CheckBox = nullptr;
  platform::TCheckBox* SystemLogEvents_CheckBox = nullptr;
  platform::TCheckBox* DiskStatus_CheckBox = nullptr;
  platform::TCheckBox* Hibernate_CheckBox = nullptr;
  platform::TCheckBox* PopupNotify_CheckBox = nullptr;
  platform::TCheckBox* EmailNotify_CheckBox = nullptr;
  platform::TCheckBox* SndFile_CheckBox = nullptr;
  platform::TCheckBox* TempWarn_CheckBox = nullptr;
  platform::TEdit* CritTemp_Edit = nullptr;
  platform::TEdit* Email_Edit = nullptr;
  platform::TEdit* SoundPath_Edit = nullptr;
  platform::TButton* MailTest_Button = nullptr;
  platform::TButton* SndBrowse_Button = nullptr;
  platform::TImage* BAD_Image = nullptr;
  platform::TImage* OK_Image = nullptr;
  platform::TTabSheet* Log_TabSheet = nullptr;
  platform::TMemo* Log_Memo = nullptr;
  platform::TGroupBox* Log_GroupBox = nullptr;
  platform::TButton* Save_Button = nullptr;
  platform::TButton* Clear_Button = nullptr;
  platform::TTabSheet* about_TabSheet = nullptr;
  platform::TLabel* websiteLabel = nullptr;
  platform::TLabel* websiteValue = nullptr;
  platform::TLabel* emailLabel = nullptr;
  platform::TLabel* emailValue = nullptr;
  platform::TMemo* readmeMemo = nullptr;
  // Bottom bar.
  platform::TPanel* Panel1 = nullptr;
  platform::TImage* Image10 = nullptr;
  TRolloverImage* helpRollover = nullptr;
  TRolloverImage* SupportRollover = nullptr;
  TRolloverImage* UpdateRollover = nullptr;
  TRolloverImage* aboutRollover = nullptr;
  TRolloverImage* websiteRollover = nullptr;
  platform::TImage* Image9 = nullptr;
  // Components without a place on the screen.
  platform::TTimer* CheckTemp_Timer = nullptr;
  platform::TTimer* Hibernate_Timer = nullptr;
  platform::TTimer* Monitor_Timer = nullptr;
  platform::TCoolTrayIcon* CoolTrayIcon1 = nullptr;
  platform::TPopupMenu* PopupMenu1 = nullptr;
  platform::TMenuItem* ShowOmbrelis1 = nullptr;
  platform::TMenuItem* N2 = nullptr;
  platform::TMenuItem* Checkdrivenow1 = nullptr;
  platform::TMenuItem* N1 = nullptr;
  platform::TMenuItem* Exit1 = nullptr;
  platform::EventLog fisNTEventLog1{
      "Ombrelis"};  // gives its event source back when the window goes
  platform::TOpenDialog* OpenDialog1 = nullptr;
  platform::TSaveDialog* SaveDialog1 = nullptr;
  platform::TImageList* ImageListIcons = nullptr;

  // State fields.
  std::uint8_t DriveCount = 0;
  std::uint8_t HibernateCountdown = 0;
  bool AutoRun = false;
  bool LogEvents = false;
  bool SystemLog = false;
  bool DiskStatus = false;
  bool Hibernation = false;
  bool TempWarn = false;
  std::string Temp;
  bool PopupNotification = false;
  bool EmailNotification = false;
  std::string EmailAddr;
  bool PlaySound = false;
  std::string SoundPath;
  std::uint8_t MaxTemp = 0;

  // The folder the program started in, taken when the window is made: the settings file and a
  // relative sound path are found there, whatever a file dialog later does to the current
  // folder. UTF-16, as the system names it, so that a folder of any name can be used.
  std::wstring startFolder;
  // While the stored settings have not been read in full: the digest of the settings file's
  // text from the Preferences page as start-up left it (no copy: a stored text may be as long as
  // the file). A close then rewrites the stored file only when a preference changed since
  // (Settings.cpp). Empty once the file was read in full or written anew.
  std::optional<platform::TextDigest> unreadSettingsDigest;

  // Window (Startup.cpp, Settings.cpp).
  void FormCreate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  // Drive strip and status columns (DriveStrip.cpp).
  void HDDs_ListViewCustomDrawSubItem(TObject* Sender, int Item, int SubItem, UINT State,
                                      bool& DefaultDraw);
  void SMARTInfo_ListViewCustomDrawSubItem(TObject* Sender, int Item, int SubItem, UINT State,
                                           bool& DefaultDraw);
  // Drive detail pages (DriveDetails.cpp).
  void ShowDriveDetails(const std::string& DriveText);
  void HDDs_ListViewSelectItem(TObject* Sender, int Item, bool Selected);
  void SMARTInfo_TabSheetShow(TObject* Sender);
  // Preferences (Preferences.cpp).
  void AutoRun_CheckBoxClick(TObject* Sender);
  void LogEvents_CheckBoxClick(TObject* Sender);
  void SystemLogEvents_CheckBoxClick(TObject* Sender);
  void DiskStatus_CheckBoxClick(TObject* Sender);
  void Hibernate_CheckBoxClick(TObject* Sender);
  void TempWarn_CheckBoxClick(TObject* Sender);
  void PopupNotify_CheckBoxClick(TObject* Sender);
  void EmailNotify_CheckBoxClick(TObject* Sender);
  void SndFile_CheckBoxClick(TObject* Sender);
  void CritTemp_EditChange(TObject* Sender);
  void Email_EditChange(TObject* Sender);
  void SoundPath_EditChange(TObject* Sender);
  void CritTemp_EditExit(TObject* Sender);
  void Email_EditExit(TObject* Sender);
  void SoundPath_EditExit(TObject* Sender);
  void SndBrowse_ButtonClick(TObject* Sender);
  // Settings file (Settings.cpp).
  void LoadSettings();
  std::optional<std::string> ReadSetting(const platform::XmlElement& Root, const std::string& Key);
  void SaveSettings();
  void WriteSetting(platform::XmlLeafDocument& Root, std::string_view Key, std::string_view Value);
  // The settings file's full path, and its text as the writer makes it from the fields: whole,
  // and as its digest, taken without holding it whole.
  std::wstring SettingsFilePath() const;
  std::string SettingsFileText();
  platform::TextDigest SettingsFileDigest();
  // After a start-up that did not read the stored settings in full: the fields take what the
  // Preferences page shows, and a close rewrites the stored file only after a change.
  void KeepUnreadSettings();
  // Log page (Log.cpp).
  void Save_ButtonClick(TObject* Sender);
  void Clear_ButtonClick(TObject* Sender);
  // Temperature check and alerts (Alerts.cpp).
  void CheckTemp_TimerTimer(TObject* Sender);
  void Hibernate_TimerTimer(TObject* Sender);
  void MailTest_ButtonClick(TObject* Sender);
  // Tray icon and periodic refresh (Tray.cpp).
  void Monitor_TimerTimer(TObject* Sender);
  void Checkdrivenow1Click(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void CoolTrayIcon1DblClick(TObject* Sender);
  void CoolTrayIcon1MinimizeToTray(TObject* Sender);
  // About page and bottom bar (About.cpp).
  void OpenURL(const std::string& URL);
  void websiteValueClick(TObject* Sender);
  void emailValueClick(TObject* Sender);
  void helpRolloverClick(TObject* Sender);
  void SupportRolloverClick(TObject* Sender);
  void UpdateRolloverClick(TObject* Sender);
  void aboutRolloverClick(TObject* Sender);
  void websiteRolloverClick(TObject* Sender);
};

// The one main window, from its creation (before FormCreate runs) to the end of the program.
extern TOmbrelis_Form* Ombrelis_Form;

// Builds the window's components from the layout table (Layout.cpp).
namespace app {
void buildLayout(TOmbrelis_Form& form);
// Start-up's widths of the list columns, in plain pixels, from the layout's column table.
void setStartupColumnWidths(TOmbrelis_Form& form);
}  // namespace app
