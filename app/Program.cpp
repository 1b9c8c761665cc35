#include "app/Program.h"

#include <exception>

#include "app/Main_Unit.h"
#include "platform/Application.h"

using platform::Application;

namespace app {

int runOmbrelis() {
  // An error while the application or its window is built is shown like any other; the
  // program then ends, since it has no window to run.
  try {
    Application().Initialize();
    Application().SetTitle("Ombrelis");
    {
      // Builds every component from the layout and runs FormCreate.
      TOmbrelis_Form form;
      Application().Run();
    }  // the window and its components are destroyed here
  } catch (const std::exception& e) {
    platform::showError(e.what());
    return 1;
  } catch (...) {
    platform::showError("Unknown error");
    return 1;
  }
  return 0;
}

}  // namespace app
