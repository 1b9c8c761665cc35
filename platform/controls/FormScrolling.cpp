// The form's scrolling: scroll bars show when its controls reach beyond its client area, and
// the controls are laid out in an area moved by the scroll position.
#include <windows.h>

#include <algorithm>

#include "platform/controls/Control.h"
#include "platform/controls/Form.h"

namespace platform {

SIZE TForm::ScrollRange() const {
  // How far the controls that keep their distance to the left (top) edge reach, the controls
  // aligned to that edge included, plus the room the controls aligned to the opposite edge
  // take. Client-aligned controls and those that follow the right (bottom) edge always fit.
  SIZE range{0, 0}, aligned{0, 0}, opposite{0, 0};
  for (TControl* c : Controls()) {
    if (!c->Visible()) continue;
    const RECT& d = c->DesignBounds();
    switch (c->Align) {
      case TAlign::None:
        if ((c->Anchors & akLeft) && !(c->Anchors & akRight))
          range.cx = std::max(range.cx, d.right);
        if ((c->Anchors & akTop) && !(c->Anchors & akBottom))
          range.cy = std::max(range.cy, d.bottom);
        break;
      case TAlign::Left:
        aligned.cx += c->Width();
        break;
      case TAlign::Top:
        aligned.cy += c->Height();
        break;
      case TAlign::Right:
        opposite.cx += c->Width();
        break;
      case TAlign::Bottom:
        opposite.cy += c->Height();
        break;
      case TAlign::Client:
        break;
    }
  }
  return {std::max(range.cx, aligned.cx) + opposite.cx,
          std::max(range.cy, aligned.cy) + opposite.cy};
}

RECT TForm::AlignArea() const {
  // Scrolled, the controls are laid out in an area as large as their range, moved by the
  // scroll position.
  RECT client = TControl::AlignArea();
  SIZE range = ScrollRange();
  return {-scroll_.x, -scroll_.y, -scroll_.x + std::max<LONG>(range.cx, client.right),
          -scroll_.y + std::max<LONG>(range.cy, client.bottom)};
}

void TForm::UpdateScrollBars() {
  SIZE range = ScrollRange();
  // Showing one scroll bar narrows the client area and may call for the other.
  for (int pass = 0; pass < 2; ++pass) {
    RECT client{};
    GetClientRect(Handle(), &client);
    for (int bar : {SB_HORZ, SB_VERT}) {
      LONG extent = bar == SB_HORZ ? range.cx : range.cy;
      LONG page = bar == SB_HORZ ? client.right : client.bottom;
      LONG& pos = bar == SB_HORZ ? scroll_.x : scroll_.y;
      pos = std::max<LONG>(0, std::min<LONG>(pos, extent - page));
      SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
      if (extent > page) {
        si.nMax = extent - 1;
        si.nPage = static_cast<UINT>(page);
        si.nPos = pos;
      }
      SetScrollInfo(Handle(), bar, &si, TRUE);
    }
  }
}

void TForm::Scroll(int bar, WORD request) {
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Handle(), bar, &si);
  int pos = si.nPos;
  switch (request) {
    case SB_LINEUP:
      pos -= 8;
      break;
    case SB_LINEDOWN:
      pos += 8;
      break;
    case SB_PAGEUP:
      pos -= static_cast<int>(si.nPage);
      break;
    case SB_PAGEDOWN:
      pos += static_cast<int>(si.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      pos = si.nTrackPos;
      break;
    case SB_TOP:
      pos = si.nMin;
      break;
    case SB_BOTTOM:
      pos = si.nMax;
      break;
    default:
      return;
  }
  pos = std::max(si.nMin, std::min(pos, si.nMax - static_cast<int>(si.nPage) + 1));
  (bar == SB_HORZ ? scroll_.x : scroll_.y) = std::max(pos, 0);
  UpdateScrollBars();
  AlignControls();
  InvalidateRect(Handle(), nullptr, TRUE);
}

}  // namespace platform
