#include "platform/controls/FileDialogs.h"

#include <stdexcept>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/controls/Form.h"
#include "platform/controls/SettingValues.h"

using platform::Split;

bool TOpenDialog::Execute() {
  FileDialogRequest request;
  request.kind = IsSave() ? FileDialogRequest::Kind::Save : FileDialogRequest::Kind::Open;
  request.owner = Application().MainFormHandle();
  request.filter = Filter;
  request.title = Title;
  request.defaultExt = DefaultExt;
  request.initialDir = InitialDir;
  request.flags = Options;
  request.fileName = FileName;
  if (!Dialogs().RunFileDialog(request)) return false;
  FileName = request.fileName;
  return true;
}

void TOpenDialog::SetProperty(const std::string& key, const std::string& value, TForm& owner) {
  if (key == "Filter") {
    Filter = value;
  } else if (key == "Options") {
    DWORD flags = 0;
    for (const std::string& option : Split(value, ',')) {
      if (option == "ofHideReadOnly")
        flags |= OFN_HIDEREADONLY;
      else if (option == "ofPathMustExist")
        flags |= OFN_PATHMUSTEXIST;
      else if (option == "ofFileMustExist")
        flags |= OFN_FILEMUSTEXIST;
      else if (option == "ofEnableSizing")
        flags |= OFN_ENABLESIZING;
      else
        throw std::invalid_argument("unknown dialog option " + option);
    }
    Options = flags;
  } else {
    TComponent::SetProperty(key, value, owner);
  }
}
