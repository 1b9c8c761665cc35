// Tray icon and periodic refresh.
#include "app/Main_Unit.h"

void TOmbrelis_Form::Monitor_TimerTimer(TObject*) {}

void TOmbrelis_Form::Checkdrivenow1Click(TObject*) {}

void TOmbrelis_Form::Exit1Click(TObject*) {}

void TOmbrelis_Form::CoolTrayIcon1DblClick(TObject*) {}

void TOmbrelis_Form::CoolTrayIcon1MinimizeToTray(TObject*) {}
