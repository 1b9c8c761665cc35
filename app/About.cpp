// About page and bottom bar.
#include <windows.h>

#include "app/AboutLinks.h"
#include "app/LinkTargets.h"
#include "app/Main_Unit.h"
#include "platform/Application.h"
#include "platform/CodePage.h"
#include "platform/Shell.h"
#include "platform/SystemText.h"

using platform::Application;
using platform::IShell;
using platform::Seam;

// Web addresses are opened on behalf of the application's window; the shell's result is not
// looked at: a missing browser is the shell's to report.
void TOmbrelis_Form::OpenURL(const std::string& URL) {
  Seam<IShell>::get().execute(Application().Handle(), L"open",
                              platform::wideFromCodePage(URL).c_str(), nullptr, nullptr,
                              SW_SHOWNORMAL);
}

// The label shows the site's home address; the click leads to the program's own page.
void TOmbrelis_Form::websiteValueClick(TObject*) {
  OpenURL(ProductPageURL);
}

void TOmbrelis_Form::emailValueClick(TObject*) {
  const std::wstring link = platform::wideFromCodePage(
      app::supportMailLink(emailValue->Caption(), Application().Title()));
  Seam<IShell>::get().execute(Handle(), L"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TOmbrelis_Form::helpRolloverClick(TObject*) {
  OpenURL(FaqURL);
}

void TOmbrelis_Form::SupportRolloverClick(TObject*) {
  OpenURL(SupportURL);
}

// Without the updater beside the program's folder the button does nothing.
void TOmbrelis_Form::UpdateRolloverClick(TObject*) {
  if (const auto updater = app::findUpdater(platform::executablePath()))
    Seam<IShell>::get().execute(Handle(), L"open", updater->c_str(), nullptr, nullptr,
                                SW_SHOWNORMAL);
}

// The About page has no tab of its own; choosing any tab leads back from it.
void TOmbrelis_Form::aboutRolloverClick(TObject*) {
  Main_PageControl->SetActivePage(about_TabSheet);
}

void TOmbrelis_Form::websiteRolloverClick(TObject*) {
  OpenURL(WebsiteURL);
}
