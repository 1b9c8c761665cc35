#pragma once
// Tabs over pages.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/controls/ImageList.h"

namespace platform {

class TPageControl;

// A page of a page control; its tab can be hidden.
class TTabSheet : public TControl {
 public:
  // The picture of the page's tab in the page control's images, or -1.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  // A hidden tab leaves its page reachable from code only.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible);
  TNotifyEvent OnShow;
  TPageControl* PageControl() const;
  void SetCaption(const std::string& caption) override;

 protected:
  CreateParams Params() const override;
  void CreateWnd() override;
  // Pages stay behind the controls made before them.
  bool KeepsCreationOrder() const override { return true; }

 private:
  int imageIndex_ = -1;
  bool tabVisible_ = true;
};

// Tabs over pages. A page index counts every page, hidden tabs included.
class TPageControl : public TControl {
 public:
  void SetImages(TImageList* images);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(index); }
  TTabSheet* ActivePage() const { return active_; }
  // Shows the page and runs its OnShow; nothing happens when it is the active page already.
  void SetActivePage(TTabSheet* page);
  int TabIndex() const;  // the selected tab, or -1 when the active page has no tab
  // The page the tab at this index shows (as a user's choice of that tab does).
  void SelectTab(int tabIndex);
  // The page of the next (or previous) tab shown, round the end, as Ctrl+Tab selects it. When
  // the focus was on the page that goes, the page control takes it.
  void SelectNextPage(bool forward);

  void AlignControls() override;

 protected:
  CreateParams Params() const override;
  bool Notify(NMHDR* header, LRESULT& result) override;

 private:
  friend class TTabSheet;
  void AddPage(TTabSheet* page);
  void UpdateTabs();
  void InsertTab(int tab, TTabSheet* page);
  void UpdateTabImage(TTabSheet* page);
  // The index of the page's tab among the tabs shown, or -1; and the page of a tab, or nullptr.
  int TabOf(const TTabSheet* page) const;
  TTabSheet* PageOfTab(int tabIndex) const;
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
};

}  // namespace platform
