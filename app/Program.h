#pragma once
// The program's entry steps, shared by WinMain and the scenario tests that run the whole
// program: application object, title, the main window with FormCreate, the message loop until
// the window closes, then the window's destruction.
namespace app {

int runOmbrelis();

}  // namespace app
