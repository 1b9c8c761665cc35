/*
 * Keeps a tab strip in step with its pages. pages_ holds every page in the order it registered,
 * but the tabs show only the pages whose TabVisible is set, so tab and page indexes differ once a
 * tab is hidden. A sheet registers with its parent page control when its window is made. Caption
 * or visibility changes rebuild all the tabs, and image changes update a single tab.
 */
#include "platform/controls/PageControl.h"

#include <commctrl.h>

#include <string>

#include "platform/ErrorDisplay.h"

namespace platform {

TControl::CreateParams TTabSheet::Params() const {
  return {"OmbrelisPanel", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
}

void TTabSheet::CreateWnd() {
  // Registering needs the sheet's window, so it happens on creation. A sheet whose parent is not a
  // page control stays unregistered.
  if (TPageControl* pc = PageControl()) pc->AddPage(this);
}

TPageControl* TTabSheet::PageControl() const {
  return dynamic_cast<TPageControl*>(Parent());
}

void TTabSheet::SetCaption(const std::string& caption) {
  TControl::SetCaption(caption);
  if (TPageControl* pc = PageControl()) pc->UpdateTabs();
}

void TTabSheet::SetImageIndex(int index) {
  imageIndex_ = index;
  if (TPageControl* pc = PageControl()) pc->UpdateTabImage(this);
}

void TTabSheet::SetTabVisible(bool visible) {
  if (visible == tabVisible_) return;
  tabVisible_ = visible;
  if (TPageControl* pc = PageControl()) pc->UpdateTabs();
}

TControl::CreateParams TPageControl::Params() const {
  return {WC_TABCONTROLA, WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
}

void TPageControl::SetImages(TImageList* images) {
  SendMessageA(Handle(), TCM_SETIMAGELIST, 0,
               reinterpret_cast<LPARAM>(images ? images->Handle() : nullptr));
}

void TPageControl::AddPage(TTabSheet* page) {
  pages_.push_back(page);
  InsertTab(static_cast<int>(SendMessageA(Handle(), TCM_GETITEMCOUNT, 0, 0)), page);
  if (pages_.size() == 1) AlignControls();  // the first tab gives the row its height
  // The first page added becomes the active one.
  if (!active_) SetActivePage(page);
}

void TPageControl::InsertTab(int tab, TTabSheet* page) {
  std::string caption = page->Caption();
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
  // The insert message takes a non-const pointer, so the caption is copied into a local string
  // first.
  item.pszText = caption.data();
  item.iImage = page->ImageIndex();
  item.lParam = reinterpret_cast<LPARAM>(page);
  SendMessageA(Handle(), TCM_INSERTITEMA, tab, reinterpret_cast<LPARAM>(&item));
}

void TPageControl::UpdateTabs() {
  SendMessageA(Handle(), TCM_DELETEALLITEMS, 0, 0);
  int tab = 0;
  for (TTabSheet* page : pages_)
    if (page->TabVisible()) InsertTab(tab++, page);
  // After the rebuild the selection goes back to the active page's tab, or is set to -1 when that
  // tab is hidden.
  SendMessageA(Handle(), TCM_SETCURSEL, TabIndex(), 0);
  AlignControls();
}

int TPageControl::TabOf(const TTabSheet* page) const {
  int tab = 0;
  for (TTabSheet* p : pages_) {
    if (!p->TabVisible()) continue;
    if (p == page) return tab;
    ++tab;
  }
  return -1;
}

TTabSheet* TPageControl::PageOfTab(int tabIndex) const {
  int tab = 0;
  for (TTabSheet* page : pages_)
    if (page->TabVisible() && tab++ == tabIndex) return page;
  return nullptr;
}

void TPageControl::UpdateTabImage(TTabSheet* page) {
  int tab = TabOf(page);
  if (tab < 0) return;
  TCITEMA item{};
  item.mask = TCIF_IMAGE;
  item.iImage = page->ImageIndex();
  SendMessageA(Handle(), TCM_SETITEMA, tab, reinterpret_cast<LPARAM>(&item));
}

int TPageControl::TabIndex() const {
  return TabOf(active_);
}

void TPageControl::SelectTab(int tabIndex) {
  if (TTabSheet* page = PageOfTab(tabIndex)) SetActivePage(page);
}

void TPageControl::SelectNextPage(bool forward) {
  int count = static_cast<int>(SendMessageA(Handle(), TCM_GETITEMCOUNT, 0, 0));
  if (count == 0) return;
  int tab = TabIndex();
  // This wraps round. With 3 tabs, forward from 2 gives 0 and back from 0 gives (0 + 2) % 3 = 2.
  // With no tab selected it starts at the first or the last tab.
  int next = tab < 0 ? (forward ? 0 : count - 1) : (tab + (forward ? 1 : count - 1)) % count;
  TTabSheet* old = active_;
  HWND focus = GetFocus();
  // The focus is checked before switching, while the old page still holds it.
  bool focusOnOld = old && focus && IsChild(old->Handle(), focus);
  SelectTab(next);
  if (focusOnOld && active_ != old) SetFocus();
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page == active_) return;
  TTabSheet* old = active_;
  active_ = page;
  AlignControls();
  if (page) page->SetVisible(true);
  if (old) old->SetVisible(false);
  SendMessageA(Handle(), TCM_SETCURSEL, TabIndex(), 0);
  if (page && page->OnShow) guarded([&] { page->OnShow(page); });
}

void TPageControl::AlignControls() {
  RECT r{};
  GetClientRect(Handle(), &r);
  // Passing FALSE shrinks the client rectangle to the display area below the tabs, where every
  // page is placed.
  SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  for (TTabSheet* page : pages_) PlaceChild(*page, r);
}

bool TPageControl::Notify(NMHDR* header, LRESULT& result) {
  if (header->code == TCN_SELCHANGE) {
    // The user's click has already moved the tab selection, and SelectTab maps that tab to its
    // page.
    SelectTab(static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0)));
    result = 0;
    return true;
  }
  return false;
}

}  // namespace platform
