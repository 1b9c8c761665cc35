#pragma once
// A report-style list.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Handles.h"

#include "platform/controls/Control.h"
#include "platform/controls/ImageList.h"

namespace platform {

// A report-style list: grid lines, whole-row selection, selection kept visible, flat frame,
// captions not editable, header clicks do nothing; optional check boxes. Auto-size columns
// share the client width the others leave, recomputed on creation and on every resize.
class TListView : public TControl {
 public:
  struct Column {
    std::string Caption;
    int Width = 50;
    bool AutoSize = false;
  };

  // A check box in front of each row's caption.
  void SetCheckboxes(bool checkboxes);
  // Scroll bars drawn flat.
  bool FlatScrollBars() const { return flatScrollBars_; }
  void SetFlatScrollBars(bool flat);

  // Appends the columns in order, then shares the width among the auto-size ones.
  void AddColumns(const std::vector<Column>& columns);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const Column& ColumnAt(int index) const { return columns_.at(index); }
  int ColumnWidth(int index) const;  // as the list shows it
  void SetColumnWidth(int index, int width);
  // Gives the auto-size columns their equal shares of the width the others leave.
  void ShareAutoSizeWidths();
  void SetSmallImages(TImageList* images);

  // Rows: a caption (column 0) and sub-items (columns 1...).
  int AddItem(const std::string& caption);  // appended at the end, image index 0, unticked
  void AddSubItem(int row, const std::string& text);
  void SetSubItem(int row, int subItem, const std::string& text);
  std::string ItemCaption(int row) const;
  std::string SubItem(int row, int subItem) const;  // sub-item n is column n + 1
  int SubItemCount(int row) const;
  int ItemCount() const;
  bool ItemChecked(int row) const;
  void SetItemChecked(int row, bool checked);
  int Selected() const;               // the first selected row, or -1
  POINT ItemPosition(int row) const;  // the row item's upper-left corner, client coordinates
  void Clear();

  // The canvas of the cell being drawn; valid during OnCustomDrawSubItem.
  TCanvas& Canvas() { return canvas_; }

  // For every cell, just before it is painted. Before each call the canvas holds the list's
  // font and brush again; the font colour and face left in Canvas().Font are those the cell's
  // text is painted with. Clearing DefaultDraw leaves the cell's painting to the handler.
  std::function<void(TObject* Sender, int Item, int SubItem, UINT State, bool& DefaultDraw)>
      OnCustomDrawSubItem;
  // For every change of a row's selection, gained or lost.
  std::function<void(TObject* Sender, int Item, bool Selected)> OnSelectItem;

 protected:
  CreateParams Params() const override;
  void CreateWnd() override;
  bool Notify(NMHDR* header, LRESULT& result) override;
  void Resized() override;

 private:
  void ApplyExtendedStyle();
  void InsertColumn(int index);
  LRESULT CustomDraw(NMLVCUSTOMDRAW* draw);

  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> subItems_;  // kept so that reading needs no buffers
  TCanvas canvas_;
  UniqueFont cellFont_;
  bool sharing_ = false;
  bool checkboxes_ = false;
  bool flatScrollBars_ = false;
};

}  // namespace platform
