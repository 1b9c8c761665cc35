// Drive strip and the status columns of both lists.
#include "app/Main_Unit.h"

void TOmbrelis_Form::HDDs_ListViewCustomDrawSubItem(TObject*, int, int, UINT, bool&) {}

void TOmbrelis_Form::SMARTInfo_ListViewCustomDrawSubItem(TObject*, int, int, UINT, bool&) {}
