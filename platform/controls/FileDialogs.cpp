/*
 * Runs the open or save dialog through the dialog seam, owned by the main form's window and filled
 * from the component's fields.
 */
#include "platform/controls/FileDialogs.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/portable/Seam.h"

namespace platform {

bool TOpenDialog::Execute() {
  FileDialogRequest request;
  request.kind = IsSave() ? FileDialogRequest::Kind::Save : FileDialogRequest::Kind::Open;
  request.owner = Application().MainFormHandle();
  request.filter = Filter;
  request.title = Title;
  request.flags = Options;
  request.fileName = FileName;
  // On cancel or failure, FileName keeps its old value.
  if (!Seam<IDialogs>::get().runFileDialog(request)) return false;
  FileName = request.fileName;
  return true;
}

}  // namespace platform
