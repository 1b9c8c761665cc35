// The main window as the layout makes it, before start-up changes anything.
#include <string>
#include <vector>

#include "win32/MainWindowFixture.h"

namespace {

class MainWindowCreation : public MainWindowFixture {};

TEST_F(MainWindowCreation, OpensCentredAtDesignSizeWithEmptyCaption) {
  ShowWindow();
  RECT r{};
  GetWindowRect(form().Handle(), &r);
  EXPECT_EQ(r.right - r.left, 709);
  EXPECT_EQ(r.bottom - r.top, 545);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 709) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 545) / 2);
  EXPECT_EQ(form().Caption(), "");
  EXPECT_TRUE(IsWindowVisible(form().Handle()));
}

TEST_F(MainWindowCreation, ShowsFourTabsAndHidesTheAboutTab) {
  EXPECT_EQ(form().Main_PageControl->TabCaptions(),
            (std::vector<std::string>{"Disk Info", "SMART Info", "Preferences", "Log"}));
  ASSERT_EQ(form().Main_PageControl->PageCount(), 5);
  EXPECT_EQ(form().Main_PageControl->Pages(4), form().about_TabSheet);
  EXPECT_EQ(form().about_TabSheet->Caption(), "About");
}

TEST_F(MainWindowCreation, PreferencesAndStateStartAsTheLayoutSays) {
  for (TCheckBox* box :
       {form().AutoRun_CheckBox, form().LogEvents_CheckBox, form().SystemLogEvents_CheckBox,
        form().DiskStatus_CheckBox, form().Hibernate_CheckBox, form().PopupNotify_CheckBox,
        form().EmailNotify_CheckBox, form().SndFile_CheckBox, form().TempWarn_CheckBox}) {
    EXPECT_FALSE(box->Checked()) << box->Name;
    EXPECT_EQ(SendMessageA(box->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED) << box->Name;
  }
  EXPECT_EQ(form().CritTemp_Edit->Text(), "50");
  EXPECT_EQ(form().Email_Edit->Text(), "");
  EXPECT_EQ(form().SoundPath_Edit->Text(), "alert.wav");
  EXPECT_EQ(form().Temp, "");
  EXPECT_EQ(form().SoundPath, "");
  EXPECT_EQ(form().MaxTemp, 0);
}

TEST_F(MainWindowCreation, TimersStartAsTheLayoutSays) {
  EXPECT_FALSE(form().CheckTemp_Timer->Enabled());
  EXPECT_EQ(form().CheckTemp_Timer->Interval(), 30000u);
  EXPECT_FALSE(form().Hibernate_Timer->Enabled());
  EXPECT_EQ(form().Hibernate_Timer->Interval(), 1000u);
  EXPECT_TRUE(form().Monitor_Timer->Enabled());
  EXPECT_EQ(form().Monitor_Timer->Interval(), 300000u);
}

TEST_F(MainWindowCreation, GlobalRefersToTheWindow) {
  EXPECT_EQ(Ombrelis_Form, &form());
}

}  // namespace
