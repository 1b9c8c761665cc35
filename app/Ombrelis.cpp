// Program entry: the application object, its title, the main window, the message loop.
#include <windows.h>

#include "app/Main_Unit.h"
#include "platform/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application().Initialize();
  Application().SetTitle("Ombrelis");
  {
    // Builds every component from the layout and runs FormCreate.
    TOmbrelis_Form form;
    Application().Run();
  }  // the window and its components are destroyed here
  return 0;
}
