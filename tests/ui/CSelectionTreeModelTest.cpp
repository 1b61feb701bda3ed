// The Qt model over a selection tree: Qt's own model checker watches it while the tree
// changes, and the signals say what changed where. A failed check is a Qt warning, which
// fails the test.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <thread>
#include <vector>

#include "GuiWizard.h"
#include "core/ImageList.h"
#include "core/SelectionTree.h"
#include "platform/Paths.h"
#include "ui/CSelectionTreeModel.h"

namespace {

using Tester = QAbstractItemModelTester;

// Where each change is told, and what the tree looked like when it was.
class WhereTold : public SelectionTreeObserver {
 public:
  struct Seen {
    QThread* thread;
    std::size_t count;  // the tree's node count then
  };
  explicit WhereTold(SelectionTree& tree) : tree_(tree) { tree_.addObserver(this); }
  ~WhereTold() override { tree_.removeObserver(this); }
  void nodeAboutToBeAdded(TreeNode*, std::size_t) override { note(); }
  void nodeAdded(TreeNode*) override { note(); }
  void nodeAboutToBeRemoved(TreeNode*) override { note(); }
  void nodeRemoved(TreeNode*, std::size_t) override { note(); }
  void treeAboutToBeCleared() override { note(); }
  void treeCleared() override { note(); }
  void flagChanged(TreeNode*, TreeFlag) override { note(); }
  std::vector<Seen> seen;

 private:
  void note() { seen.push_back({QThread::currentThread(), tree_.count()}); }
  SelectionTree& tree_;
};

// A change made on another thread runs on the model's as one call: the views are told before
// and after it there, and nothing of the window's runs in between, so no view ever paints a
// tree halfway through a change.
TEST(SelectionTreeModel, AChangeFromAnotherThreadReachesTheViewAsOneCallOnItsThread) {
  SelectionTree tree;
  CSelectionTreeModel model(tree);
  Tester tester(&model, Tester::FailureReportingMode::Warning);
  WhereTold told(tree);
  std::atomic<bool> done = false;
  std::thread deployment([&] {
    TreeNode* web = tree.add(nullptr, "Web Files", "Web Files", "Top");
    TreeNode* page = tree.add(web, "a.jsp", "a.jsp", "Class");
    page->checked = true;
    tree.remove(page);
    tree.clear();
    done = true;
  });
  while (!done) QApplication::processEvents();
  deployment.join();
  ASSERT_EQ(told.seen.size(), 9u);
  for (const WhereTold::Seen& s : told.seen) EXPECT_EQ(s.thread, model.thread());
  // Before and after each change: the tree as it was, then as it is.
  const std::vector<std::size_t> counts = {0, 1, 1, 2, 2, 2, 1, 1, 0};
  for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(told.seen[i].count, counts[i]) << i;
}

// The tester and the four spies are connected while the tree is still empty, so each change below
// is checked by Qt as it happens and can be counted from zero.
TEST(SelectionTreeModel, FollowsEveryChangeOfTheTree) {
  SelectionTree tree;
  CSelectionTreeModel model(tree);
  Tester tester(&model, Tester::FailureReportingMode::Warning);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

  TreeNode* web = tree.add(nullptr, "Web Files", "Web Files", "Top");
  TreeNode* site = tree.add(web, "site", "(Shop) site", "Model");
  for (const char* page : {"a.jsp", "b.jsp", "c.jsp"}) tree.add(site, page, page, "Class");
  tree.add(nullptr, "Servlets", "Servlets", "Top");
  // Six adds give six signals in call order: Web Files, site, the three pages, Servlets. Entry 4
  // is therefore c.jsp, with site as the parent and 2 as the first row. The ASSERT guards the
  // lookups by position that follow.
  ASSERT_EQ(inserted.count(), 6);
  EXPECT_EQ(inserted[4].at(0).value<QModelIndex>(), model.indexOf(site));
  EXPECT_EQ(inserted[4].at(1).toInt(), 2);
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.rowCount(model.indexOf(site)), 3);
  EXPECT_EQ(model.index(1, 0, model.indexOf(site)).data().toString(), "b.jsp");

  TreeNode* b = tree.find("b.jsp");
  // A plain assignment to the field has to reach the model: nothing is called on the model here,
  // yet dataChanged must arrive once, with the index of b.
  b->checked = true;
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0].at(0).value<QModelIndex>(), model.indexOf(b));
  EXPECT_EQ(model.indexOf(b).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  web->bold = true;
  EXPECT_TRUE(model.indexOf(web).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(changed.count(), 2);

  // The signal carries the row that b had, 1. Then c.jsp moves up from row 2 into that place.
  tree.remove(b);
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0].at(0).value<QModelIndex>(), model.indexOf(site));
  EXPECT_EQ(removed[0].at(1).toInt(), 1);
  EXPECT_EQ(model.index(1, 0, model.indexOf(site)).data().toString(), "c.jsp");
  tree.remove(site);
  EXPECT_EQ(model.rowCount(model.indexOf(web)), 0);
  // Clearing is expected as one modelReset. The count of 1 also shows that none of the steps
  // before it fell back on a reset.
  tree.clear();
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(model.rowCount(), 0);
}

TEST(SelectionTreeModel, AUserTickSetsTheNodeAndIsReported) {
  SelectionTree tree;
  ImageList images;
  // The second argument is the key that the last argument of tree.add refers to. "Unknown", used
  // by the plain node below, is left out of the list on purpose of the last check.
  images.insert(0, "EJB", platform::exeDir() + "/Icons/ejb.bmp");
  images.insert(1, "No", platform::exeDir() + "/Icons/syncStateDiscordant.gif");
  tree.setImageList(&images);
  CSelectionTreeModel model(tree);
  Tester tester(&model, Tester::FailureReportingMode::Warning);
  TreeNode* bean = tree.add(nullptr, "bean", "CartEJB", "EJB");
  TreeNode* none = tree.add(nullptr, "none", "nothing", "No");
  TreeNode* plain = tree.add(nullptr, "plain", "plain", "Unknown");
  QSignalSpy reported(&model, &CSelectionTreeModel::nodeChecked);

  EXPECT_TRUE(model.flags(model.indexOf(bean)) & Qt::ItemIsUserCheckable);
  // setData is the way a view reports a user's tick: it must answer true, set the field of the
  // node and emit nodeChecked with that node. The edit role is refused further down, and the text
  // stays "CartEJB".
  EXPECT_TRUE(model.setData(model.indexOf(bean), Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(bean->checked);
  ASSERT_EQ(reported.count(), 1);
  EXPECT_EQ(reported[0].at(0).value<TreeNode*>(), bean);
  EXPECT_FALSE(model.setData(model.indexOf(bean), "renamed", Qt::EditRole));
  EXPECT_EQ(bean->text, "CartEJB");

  // Images by key, the bitmaps and the GIF alike; an unknown key has none.
  EXPECT_FALSE(model.indexOf(bean).data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_FALSE(model.indexOf(none).data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_FALSE(model.indexOf(plain).data(Qt::DecorationRole).isValid());
}

TEST(SelectionTreeModel, TheWizardsTreesPassTheModelCheckWhileFilledAndChanged) {
  uitest::GuiWizard w;
  // Both testers are attached before step 1 is left, so they also watch the trees being filled.
  Tester web(w.window().treeModel(0), Tester::FailureReportingMode::Warning);
  Tester ejb(w.window().treeModel(1), Tester::FailureReportingMode::Warning);
  w.toStep1("Sun J2EE Reference Implementation (J2EE 1.3)");
  w.next();
  w.toggle(0, w.node(0, "view.jsp"));
  // Two toggles in a row take the whole category through both directions of the change under the
  // tester.
  w.toggle(0, w.node(0, "Web Files"));
  w.toggle(0, w.node(0, "Web Files"));
  w.next();
  w.toggle(1, w.node(1, "EJBs"));
  // Back to step 1 and Next again: the trees are made anew.
  w.back();
  w.back();
  w.next();
  w.next();
  EXPECT_EQ(w.page(), 3);
  EXPECT_GT(w.window().treeModel(1)->rowCount(), 0);
}

}  // namespace
