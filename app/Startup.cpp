// Start-up: the window's creation handler.
#include "app/Main_Unit.h"

void TOmbrelis_Form::FormCreate(TObject*) {}
