#pragma once
// The main window: every component of the window (built from the layout table in Layout.cpp),
// the window's state fields and its event handlers. The handlers live in one file per concern
// (Log.cpp, DriveStrip.cpp, DriveDetails.cpp, Settings.cpp, Preferences.cpp, Startup.cpp,
// Alerts.cpp, Tray.cpp, About.cpp).
#include <cstdint>
#include <optional>
#include <string>

#include "app/RolloverImage.h"
#include "platform/EventLog.h"
#include "platform/TrayIcon.h"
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

namespace platform {
class XmlElement;
}  // namespace platform

class TOmbrelis_Form : public TForm {
 public:
  // LayoutOnly builds the window and its components without running FormCreate (tests that
  // look at the window as the layout makes it).
  enum class Creation { Full, LayoutOnly };
  explicit TOmbrelis_Form(Creation creation = Creation::Full);
  ~TOmbrelis_Form() override;

  // Banner.
  TImage* Image1 = nullptr;
  TImage* Image3 = nullptr;
  TImage* Image2 = nullptr;
  // Drive strip.
  TListView* HDDs_ListView = nullptr;
  // Pages.
  TPageControl* Main_PageControl = nullptr;
  TTabSheet* DiskInfo_TabSheet = nullptr;
  TListView* DiskInfo_ListView = nullptr;
  TTabSheet* SMARTInfo_TabSheet = nullptr;
  TListView* SMARTInfo_ListView = nullptr;
  TTabSheet* Preferences_TabSheet = nullptr;
  TCheckBox* AutoRun_CheckBox = nullptr;
  TCheckBox* LogEvents_CheckBox = nullptr;
  TCheckBox* SystemLogEvents_CheckBox = nullptr;
  TCheckBox* DiskStatus_CheckBox = nullptr;
  TCheckBox* Hibernate_CheckBox = nullptr;
  TCheckBox* PopupNotify_CheckBox = nullptr;
  TCheckBox* EmailNotify_CheckBox = nullptr;
  TCheckBox* SndFile_CheckBox = nullptr;
  TCheckBox* TempWarn_CheckBox = nullptr;
  TEdit* CritTemp_Edit = nullptr;
  TEdit* Email_Edit = nullptr;
  TEdit* SoundPath_Edit = nullptr;
  TButton* MailTest_Button = nullptr;
  TButton* SndBrowse_Button = nullptr;
  TImage* BAD_Image = nullptr;
  TImage* OK_Image = nullptr;
  TTabSheet* Log_TabSheet = nullptr;
  TMemo* Log_Memo = nullptr;
  TGroupBox* Log_GroupBox = nullptr;
  TButton* Save_Button = nullptr;
  TButton* Clear_Button = nullptr;
  TTabSheet* about_TabSheet = nullptr;
  TLabel* websiteLabel = nullptr;
  TLabel* websiteValue = nullptr;
  TLabel* emailLabel = nullptr;
  TLabel* emailValue = nullptr;
  TMemo* readmeMemo = nullptr;
  // Bottom bar.
  TPanel* Panel1 = nullptr;
  TImage* Image10 = nullptr;
  TRolloverImage* helpRollover = nullptr;
  TRolloverImage* SupportRollover = nullptr;
  TRolloverImage* UpdateRollover = nullptr;
  TRolloverImage* aboutRollover = nullptr;
  TRolloverImage* websiteRollover = nullptr;
  TImage* Image9 = nullptr;
  // Components without a place on the screen.
  TTimer* CheckTemp_Timer = nullptr;
  TTimer* Hibernate_Timer = nullptr;
  TTimer* Monitor_Timer = nullptr;
  TCoolTrayIcon* CoolTrayIcon1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* ShowOmbrelis1 = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* Checkdrivenow1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  platform::EventLog fisNTEventLog1{
      "Ombrelis"};  // gives its event source back when the window goes
  TOpenDialog* OpenDialog1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TImageList* ImageListIcons = nullptr;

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
  // folder.
  std::string startFolder;
  // Whether start-up read the stored settings in full, and the settings file's text from the
  // fields as the read left them: after a read that stopped short a close rewrites the stored
  // file only when a preference changed since (Settings.cpp).
  bool settingsReadInFull = false;
  std::string settingsAsRead;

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
  void WriteSetting(platform::XmlElement& Root, const std::string& Key, const std::string& Value);
  // The settings file's full path, and its text as the writer makes it from the fields.
  std::string SettingsFilePath() const;
  std::string SettingsFileText();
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
void BuildLayout(TOmbrelis_Form& form);
