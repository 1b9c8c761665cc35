#pragma once
// Builds the main window for a test, without running the message loop: the dialog seam holds
// a FakeDialogs, the window is made (LayoutOnly by default: FormCreate does not run), and it is
// destroyed at the end of the test. Link ombrelis_app and ombrelis_resources.
//
//   class MyTest : public MainWindowFixture {};
//   TEST_F(MyTest, Something) { form().AutoRun_CheckBox->SetChecked(true); ... }
//
// Override creation() to return TOmbrelis_Form::Creation::Full to run FormCreate as well.
//
// A window that cannot be made fails the test in SetUp, naming the reason; the test's body does
// not run, and a derived fixture's SetUp stops there too (the failure is an exception). A
// TearDown that reaches for the window checks windowMade() first: form() without a window
// throws rather than reading through a null pointer.
#include <windows.h>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "FakeDialogs.h"
#include "app/Main_Unit.h"
#include "platform/Application.h"

class MainWindowFixture : public ::testing::Test {
 protected:
  virtual TOmbrelis_Form::Creation creation() const { return TOmbrelis_Form::Creation::LayoutOnly; }

  void SetUp() override {
    try {
      platform::Application().Initialize();
      platform::Application().SetTitle("Ombrelis");
      form_ = std::make_unique<TOmbrelis_Form>(creation());
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("the main window could not be made: ") + e.what());
    }
  }

  void TearDown() override {
    form_.reset();
    Pump();
  }

  bool windowMade() const { return form_ != nullptr; }
  TOmbrelis_Form& form() {
    if (!form_) throw std::logic_error("no main window: it could not be made in SetUp");
    return *form_;
  }

 public:
  // Shows the window as the message loop does before its first message.
  void ShowWindow() {
    form().Show();
    Pump();
  }

  // Dispatches the messages that are waiting (paints, posted notifications, due timers).
  static void Pump() { platform::Application().ProcessMessages(); }

  // Dispatches messages for the given time (timer ticks arrive in it).
  static void PumpFor(DWORD milliseconds) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      Pump();
    }
  }

  // Dispatches messages until the condition holds or the time is up; returns the condition.
  template <class Condition>
  static bool PumpUntil(Condition condition, DWORD milliseconds = 5000) {
    DWORD start = GetTickCount();
    while (!condition()) {
      if (GetTickCount() - start >= milliseconds) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      Pump();
    }
    return true;
  }

 protected:
  FakeDialogs dialogs;

 private:
  std::unique_ptr<TOmbrelis_Form> form_;
};
