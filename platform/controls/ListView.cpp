/*
 * Wraps a report-mode list view. Columns are kept in columns_ and each row's sub-item texts in
 * subItems_, while list-view messages carry the same data to the window. Auto-size columns share
 * the width left by the fixed ones. Custom drawing lets OnCustomDrawSubItem adjust each cell
 * through canvas_, and selection flips reach OnSelectItem.
 */
#include "platform/controls/ListView.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/ErrorDisplay.h"

namespace platform {

TControl::CreateParams TListView::Params() const {
  return {WC_LISTVIEWA,
          WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL |
              LVS_NOSORTHEADER,
          0};
}

void TListView::CreateWnd() {
  ApplyExtendedStyle();
}

void TListView::ApplyExtendedStyle() {
  DWORD ex = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
  if (checkboxes_) ex |= LVS_EX_CHECKBOXES;
  if (flatScrollBars_) ex |= LVS_EX_FLATSB;
  // The mask names all four bits, so a flag switched off is cleared rather than left as it was.
  SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE,
               LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_FLATSB, ex);
}

void TListView::SetCheckboxes(bool checkboxes) {
  checkboxes_ = checkboxes;
  ApplyExtendedStyle();
}

void TListView::SetFlatScrollBars(bool flat) {
  flatScrollBars_ = flat;
  ApplyExtendedStyle();
}

void TListView::InsertColumn(int index) {
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  col.pszText = const_cast<char*>(columns_[index].Caption.c_str());
  col.cx = columns_[index].Width;
  col.iSubItem = index;
  SendMessageA(Handle(), LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&col));
}

void TListView::AddColumns(const std::vector<Column>& columns) {
  for (const Column& column : columns) {
    columns_.push_back(column);
    // Each column is inserted right after it is stored, because InsertColumn reads it back from
    // columns_.
    InsertColumn(ColumnCount() - 1);
  }
  ShareAutoSizeWidths();
}

int TListView::ColumnWidth(int index) const {
  return static_cast<int>(SendMessageA(Handle(), LVM_GETCOLUMNWIDTH, index, 0));
}

void TListView::SetColumnWidth(int index, int width) {
  // at() throws on a bad index before the window is touched, and the stored width counts as fixed
  // width in ShareAutoSizeWidths.
  columns_.at(index).Width = width;
  SendMessageA(Handle(), LVM_SETCOLUMNWIDTH, index, width);
}

void TListView::ShareAutoSizeWidths() {
  // sharing_ blocks re-entry while widths are being set, for example when a width change leads
  // back here through Resized.
  if (sharing_ || !Handle()) return;
  int autoCount = 0, fixed = 0;
  for (const Column& c : columns_) {
    if (c.AutoSize)
      ++autoCount;
    else
      fixed += c.Width;
  }
  if (autoCount == 0) return;
  sharing_ = true;
  // Setting widths can show or hide a scroll bar and so change the client width: settle
  // on what the list finally offers.
  for (int pass = 0; pass < 3; ++pass) {
    // For example, a client width of 401 with 100 fixed and two auto columns gives 301 / 2 = 150
    // each. A negative remainder gives 0.
    int share = std::max(0, (ClientWidth() - fixed) / autoCount);
    bool changed = false;
    for (int i = 0; i < ColumnCount(); ++i) {
      if (!columns_[i].AutoSize) continue;
      // Only widths that differ are sent, so a pass with nothing to change ends the loop. No more
      // than three passes ever run.
      if (ColumnWidth(i) != share) {
        SendMessageA(Handle(), LVM_SETCOLUMNWIDTH, i, share);
        changed = true;
      }
    }
    if (!changed) break;
  }
  sharing_ = false;
}

void TListView::Resized() {
  ShareAutoSizeWidths();
}

void TListView::SetSmallImages(TImageList* images) {
  SendMessageA(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL,
               reinterpret_cast<LPARAM>(images ? images->Handle() : nullptr));
}

int TListView::ItemCount() const {
  return static_cast<int>(SendMessageA(Handle(), LVM_GETITEMCOUNT, 0, 0));
}

int TListView::AddItem(const std::string& caption) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = ItemCount();
  item.iImage = 0;
  item.pszText = const_cast<char*>(caption.c_str());
  int row =
      static_cast<int>(SendMessageA(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  // A failed insert returns -1 and leaves subItems_ alone. Otherwise an empty sub-item row goes in
  // at the same index, which keeps the two aligned.
  if (row >= 0) subItems_.insert(subItems_.begin() + row, std::vector<std::string>{});
  return row;
}

void TListView::SetSubItem(int row, int subItem, const std::string& text) {
  auto& subs = subItems_.at(row);
  // Growing fills the skipped sub-items with empty strings. For example, setting sub-item 3 on a
  // row with one sub-item gives four, with the middle two empty.
  if (static_cast<int>(subs.size()) <= subItem) subs.resize(subItem + 1);
  subs[subItem] = text;
  LVITEMA item{};
  // List-view sub-item 0 is the caption.
  item.iSubItem = subItem + 1;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(Handle(), LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

void TListView::AddSubItem(int row, const std::string& text) {
  SetSubItem(row, static_cast<int>(subItems_.at(row).size()), text);
}

std::string TListView::ItemCaption(int row) const {
  // A caption longer than the buffer comes back cut to 1023 characters.
  char buffer[1024] = {};
  LVITEMA item{};
  item.iSubItem = 0;
  item.pszText = buffer;
  item.cchTextMax = sizeof(buffer);
  SendMessageA(Handle(), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  return buffer;
}

std::string TListView::SubItem(int row, int subItem) const {
  const auto& subs = subItems_.at(row);
  return subItem < static_cast<int>(subs.size()) ? subs[subItem] : std::string();
}

int TListView::SubItemCount(int row) const {
  return static_cast<int>(subItems_.at(row).size());
}

bool TListView::ItemChecked(int row) const {
  UINT state =
      static_cast<UINT>(SendMessageA(Handle(), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK));
  // Bits 12 to 15 hold the state image index, where 1 is the unticked box and 2 the ticked one.
  // For example, 0x2000 >> 12 = 2.
  return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void TListView::SetItemChecked(int row, bool checked) {
  LVITEMA item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  SendMessageA(Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

int TListView::Selected() const {
  return static_cast<int>(
      SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

POINT TListView::ItemPosition(int row) const {
  POINT pt{};
  SendMessageA(Handle(), LVM_GETITEMPOSITION, row, reinterpret_cast<LPARAM>(&pt));
  return pt;
}

void TListView::Clear() {
  SendMessageA(Handle(), LVM_DELETEALLITEMS, 0, 0);
  subItems_.clear();
}

LRESULT TListView::CustomDraw(NMLVCUSTOMDRAW* draw) {
  DWORD stage = draw->nmcd.dwDrawStage;
  // Per-item notices are requested only when a handler exists. Otherwise the list draws everything
  // itself.
  if (stage == CDDS_PREPAINT) return OnCustomDrawSubItem ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
  if (stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
  if (stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return CDRF_DODEFAULT;

  // Every cell starts from the list's own font and brush.
  HDC dc = draw->nmcd.hdc;
  canvas_.SetHandle(dc);
  canvas_.Font = Font();
  canvas_.Brush.Color = clWindow;
  // The list's font is selected again first, so the reset below destroys the previous cell's font
  // only once it is no longer selected.
  SelectObject(dc, FontHandle());
  cellFont_.reset();
  int row = static_cast<int>(draw->nmcd.dwItemSpec);
  bool defaultDraw = true;
  guarded(
      [&] { OnCustomDrawSubItem(this, row, draw->iSubItem, draw->nmcd.uItemState, defaultDraw); });
  // The handler has painted the cell itself.
  if (!defaultDraw) return CDRF_SKIPDEFAULT;
  draw->clrText = colorToRgb(canvas_.Font.Color);
  // The background is set only when the handler changed it away from clWindow, so untouched cells
  // keep the list's own background.
  if (canvas_.Brush.Color != clWindow) draw->clrTextBk = colorToRgb(canvas_.Brush.Color);
  // A cell font that differs from the list's in more than its colour needs a font of its own.
  const TFont& cell = canvas_.Font;
  const TFont& list = Font();
  if (cell.Name != list.Name || cell.Height != list.Height || cell.Bold != list.Bold ||
      cell.Italic != list.Italic || cell.Underline != list.Underline) {
    cellFont_ = canvas_.Font.CreateHandle();
    SelectObject(dc, cellFont_.get());
  }
  // CDRF_NEWFONT makes the list paint this cell's text with the font and colours set here.
  return CDRF_NEWFONT;
}

bool TListView::Notify(NMHDR* header, LRESULT& result) {
  switch (header->code) {
    case NM_CUSTOMDRAW:
      result = CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
      return true;
    case LVN_ITEMCHANGED: {
      auto* change = reinterpret_cast<NMLISTVIEW*>(header);
      if ((change->uChanged & LVIF_STATE) && change->iItem >= 0 &&
          ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) && OnSelectItem) {
        // Only changes that flip the selected bit reach the handler. An iItem of -1 stands for all
        // items and is skipped above.
        bool selected = (change->uNewState & LVIS_SELECTED) != 0;
        guarded([&] { OnSelectItem(this, change->iItem, selected); });
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace platform
