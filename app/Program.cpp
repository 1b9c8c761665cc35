#include "app/Program.h"

#include "app/Main_Unit.h"
#include "platform/Application.h"

int RunOmbrelis() {
  Application().Initialize();
  Application().SetTitle("Ombrelis");
  {
    // Builds every component from the layout and runs FormCreate.
    TOmbrelis_Form form;
    Application().Run();
  }  // the window and its components are destroyed here
  return 0;
}
