// The placing of controls: alignment to the parent's edges, anchors that keep the distances
// to the parent's edges that a control had in the design, and the form's scrolling when its
// controls reach beyond its client area.
#include <windows.h>

#include <algorithm>

#include "platform/controls/Control.h"
#include "platform/controls/Form.h"

namespace platform {

void TControl::Place(int left, int top, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  RECT now = BoundsRect();
  if (now.left == left && now.top == top && now.right - now.left == width &&
      now.bottom - now.top == height)
    return;
  SetWindowPos(handle_.get(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  Place(left, top, width, height);
  // The new place is kept by the anchors from now on: turn it back into the design
  // coordinates against which the anchors are laid out.
  designBounds_ = {left, top, left + width, top + height};
  if (!parent_) return;
  SIZE ref = parent_->designClient_;
  int dw = parent_->ClientWidth() - ref.cx, dh = parent_->ClientHeight() - ref.cy;
  if (Anchors & akRight) {
    if (Anchors & akLeft)
      designBounds_.right -= dw;
    else
      OffsetRect(&designBounds_, -dw, 0);
  }
  if (Anchors & akBottom) {
    if (Anchors & akTop)
      designBounds_.bottom -= dh;
    else
      OffsetRect(&designBounds_, 0, -dh);
  }
}

void TControl::SetSize(int width, int height) {
  SetBounds(Left(), Top(), width, height);
}

void TControl::PlaceAnchored(TControl& child, const RECT& client) {
  // Keep the distances to the anchored edges that the child had in the design.
  const RECT& d = child.designBounds_;
  int dw = (client.right - client.left) - designClient_.cx;
  int dh = (client.bottom - client.top) - designClient_.cy;
  int left = client.left + d.left, width = d.right - d.left;
  int top = client.top + d.top, height = d.bottom - d.top;
  if (child.Anchors & akRight) {
    if (child.Anchors & akLeft)
      width += dw;
    else
      left += dw;
  }
  if (child.Anchors & akBottom) {
    if (child.Anchors & akTop)
      height += dh;
    else
      top += dh;
  }
  child.Place(left, top, width, height);
}

RECT TControl::AlignArea() const {
  RECT client{};
  GetClientRect(handle_.get(), &client);
  return client;
}

void TControl::AlignControls() {
  if (aligning_ || !handle_) return;
  aligning_ = true;
  RECT client = AlignArea();
  RECT rest = client;
  auto byDesignTop = [](TControl* a, TControl* b) {
    return a->designBounds_.top < b->designBounds_.top;
  };
  auto byDesignLeft = [](TControl* a, TControl* b) {
    return a->designBounds_.left < b->designBounds_.left;
  };
  auto take = [&](TAlign align) {
    std::vector<TControl*> list;
    for (TControl* c : children_)
      if (c->Align == align && c->Visible()) list.push_back(c);
    return list;
  };
  auto tops = take(TAlign::Top);
  std::stable_sort(tops.begin(), tops.end(), byDesignTop);
  for (TControl* c : tops) {
    int h = c->Height();
    c->Place(rest.left, rest.top, rest.right - rest.left, h);
    rest.top += h;
  }
  auto bottoms = take(TAlign::Bottom);
  std::stable_sort(bottoms.begin(), bottoms.end(), byDesignTop);
  for (auto it = bottoms.rbegin(); it != bottoms.rend(); ++it) {
    int h = (*it)->Height();
    (*it)->Place(rest.left, rest.bottom - h, rest.right - rest.left, h);
    rest.bottom -= h;
  }
  auto lefts = take(TAlign::Left);
  std::stable_sort(lefts.begin(), lefts.end(), byDesignLeft);
  for (TControl* c : lefts) {
    int w = c->Width();
    c->Place(rest.left, rest.top, w, rest.bottom - rest.top);
    rest.left += w;
  }
  auto rights = take(TAlign::Right);
  std::stable_sort(rights.begin(), rights.end(), byDesignLeft);
  for (auto it = rights.rbegin(); it != rights.rend(); ++it) {
    int w = (*it)->Width();
    (*it)->Place(rest.right - w, rest.top, w, rest.bottom - rest.top);
    rest.right -= w;
  }
  for (TControl* c : take(TAlign::Client))
    c->Place(rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top);
  for (TControl* c : children_)
    if (c->Align == TAlign::None) PlaceAnchored(*c, client);
  aligning_ = false;
}
SIZE TForm::ScrollRange() const {
  // How far the controls that keep their distance to the left (top) edge reach, the controls
  // aligned to that edge included, plus the room the controls aligned to the opposite edge
  // take. Client-aligned controls and those that follow the right (bottom) edge always fit.
  SIZE range{0, 0}, aligned{0, 0}, opposite{0, 0};
  for (TControl* c : Controls()) {
    if (!c->Visible()) continue;
    const RECT& d = c->designBounds_;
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
