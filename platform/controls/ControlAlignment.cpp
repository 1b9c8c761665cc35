// The placing of controls: alignment to the parent's edges, and anchors that keep the distances
// to the parent's edges that a control had in the design.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/controls/Control.h"

namespace platform {

namespace {

// Moves the edges of the rectangle that follow the parent's right and bottom edges when those
// move by (dw, dh): anchored on both sides, the control stretches; on the far side only, it
// moves. Placing turns design bounds into bounds with it, and the inverse move turns bounds
// set from code back into design bounds.
void followAnchors(RECT& r, TAnchors anchors, int dw, int dh) {
  if (anchors & akRight) {
    if (anchors & akLeft)
      r.right += dw;
    else
      OffsetRect(&r, dw, 0);
  }
  if (anchors & akBottom) {
    if (anchors & akTop)
      r.bottom += dh;
    else
      OffsetRect(&r, 0, dh);
  }
}

}  // namespace

void TControl::Place(int left, int top, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  RECT now = BoundsRect();
  if (now.left == left && now.top == top && now.right - now.left == width &&
      now.bottom - now.top == height)
    return;
  SetWindowPos(handle_.get(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::PlaceChild(TControl& child, const RECT& area) {
  child.Place(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  Place(left, top, width, height);
  // The new place is kept by the anchors from now on: turn it back into the design
  // coordinates against which the anchors are laid out.
  designBounds_ = {left, top, left + width, top + height};
  if (!parent_) return;
  SIZE design = parent_->designClient_;
  followAnchors(designBounds_, Anchors, design.cx - parent_->ClientWidth(),
                design.cy - parent_->ClientHeight());
}

void TControl::SetSize(int width, int height) {
  SetBounds(Left(), Top(), width, height);
}

void TControl::PlaceAnchored(TControl& child, const RECT& client) {
  // Keep the distances to the anchored edges that the child had in the design.
  RECT r = child.designBounds_;
  followAnchors(r, child.Anchors, (client.right - client.left) - designClient_.cx,
                (client.bottom - client.top) - designClient_.cy);
  OffsetRect(&r, client.left, client.top);
  child.Place(r.left, r.top, r.right - r.left, r.bottom - r.top);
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

}  // namespace platform
