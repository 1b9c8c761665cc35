// Ombrelis with two emulated drives built from real captures, so that a screenshot shows what a
// user sees on a PC with disks. The command line names the page to show first (0 to 3).
#include <windows.h>

#include <cstdlib>
#include <string>

#include "EmulatedDrive.h"
#include "SmartSamples.h"
#include "app/Main_Unit.h"
#include "platform/Application.h"
#include "smart_samples_dir.h"

using ombrelis::test::EmulatedDriveSet;
using ombrelis::test::LoadSampleDrive;
using platform::Application;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  const std::string samples = kSmartSamplesDir;
  EmulatedDriveSet drives;
  drives.add(0, LoadSampleDrive(samples + "\\ST3500320NS"));
  drives.add(1, LoadSampleDrive(samples + "\\WDC_WD2500JS-75NCB3_10.02E04"));

  int page = std::atoi(commandLine);
  Application().Initialize();
  Application().SetTitle("Ombrelis");
  {
    TOmbrelis_Form form;
    if (page > 0 && page < 4) {
      form.Main_PageControl->SetActivePage(form.Main_PageControl->Pages(page));
    }
    Application().Run();
  }
  return 0;
}
