// Drive detail pages.
#include "app/Main_Unit.h"

void TOmbrelis_Form::ShowDriveDetails(const std::string&) {}

void TOmbrelis_Form::HDDs_ListViewSelectItem(TObject*, int, bool) {}

void TOmbrelis_Form::SMARTInfo_TabSheetShow(TObject*) {}
