#include "app/Program.h"

#include "app/Main_Unit.h"
#include "platform/Application.h"
#include "platform/ErrorDisplay.h"

using platform::Application;

namespace app {

int runOmbrelis() {
  // An error while the application or its window is built is shown like any other; the
  // program then ends, since it has no window to run.
  int result = 1;
  platform::guarded([&result] {
    Application().Initialize();
    Application().SetTitle("Ombrelis");
    {
      // Builds every component from the layout and runs FormCreate.
      TOmbrelis_Form form;
      Application().Run();
    }  // the window and its components are destroyed here
    result = 0;
  });
  return result;
}

}  // namespace app
