// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/list_box.h"

#include "platform/tv/collection.h"
#include "platform/tv/controls_test_support.h"
#include "platform/tv/scroll_bar.h"

namespace {

// Counts the items alive, so that tests see who frees the list.
class CountedItem : public TStringItem {
 public:
  explicit CountedItem(std::string text) : TStringItem(std::move(text)) { ++Live; }
  ~CountedItem() override { --Live; }
  static inline int Live = 0;
};

TCollection* MakeList(std::initializer_list<const char*> texts) {
  auto* c = new TCollection(8, 8);
  for (const char* t : texts) c->Insert(new CountedItem(t));
  return c;
}

class ListBoxTest : public DialogTest {
 protected:
  ListBoxTest() {
    bar = new TScrollBar(TRect(22, 2, 23, 6));
    dialog->Insert(bar);
    box = new TListBox(TRect(2, 2, 22, 6), 1, bar);
    dialog->Insert(box);
  }
  void TearDown() override {
    Destroy(dialog);
    dialog = nullptr;
    EXPECT_EQ(CountedItem::Live, 0) << "an item leaked";
  }

  TScrollBar* bar;
  TListBox* box;
};

TEST_F(ListBoxTest, ShowsTheTextsOfItsList) {
  box->NewList(MakeList({"Lease", "Lien", "Loan"}));
  ShowDialog();
  EXPECT_EQ(box->Range, 3);
  EXPECT_EQ(box->Focused, 0);
  EXPECT_EQ(bar->Max, 2);
  EXPECT_EQ(ViewRow(box, 0).substr(0, 6), " Lease");
  EXPECT_EQ(ViewRow(box, 2).substr(0, 5), " Loan");
  EXPECT_EQ(box->GetText(1, 2), "Li");
}

TEST_F(ListBoxTest, ItemsOfOtherKindsShowEmpty) {
  auto* c = new TCollection(4, 4);
  c->Insert(new TObject);
  c->Insert(nullptr);
  box->NewList(c);
  EXPECT_EQ(box->Range, 2);
  EXPECT_EQ(box->GetText(0, 255), "");
  EXPECT_EQ(box->GetText(1, 255), "");
}

TEST_F(ListBoxTest, NewListFreesTheOldOneAndStartsAtTheTop) {
  box->NewList(MakeList({"a", "b", "c"}));
  box->FocusItem(2);
  box->NewList(MakeList({"x", "y"}));
  EXPECT_EQ(CountedItem::Live, 2);
  EXPECT_EQ(box->Focused, 0);
  EXPECT_EQ(box->Range, 2);
  box->NewList(nullptr);
  EXPECT_EQ(CountedItem::Live, 0);
  EXPECT_EQ(box->Range, 0);
}

TEST_F(ListBoxTest, BorrowedListIsNeverFreed) {
  TCollection* shared = MakeList({"a", "b"});
  box->OwnsList = false;
  box->NewList(shared);
  box->NewList(nullptr);
  box->NewList(shared);
  Destroy(dialog);  // the list box goes with its dialog
  dialog = nullptr;
  EXPECT_EQ(CountedItem::Live, 2);
  delete shared;
}

}  // namespace
