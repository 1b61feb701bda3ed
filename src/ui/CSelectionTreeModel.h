#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include "core/SelectionTree.h"

// A selection tree of the core as a Qt item model: one column, the node's text with its
// check box, its image from the tree's image list and its bold flag. The tree tells the
// model of every change, so the views stay in step whoever changes it; a change made on
// another thread runs on the model's as one call, so no view sees it half done. A tick the
// user gives in a view is set on the node and then reported by nodeChecked, for the wizard's
// check handling.
class CSelectionTreeModel : public QAbstractItemModel, private SelectionTreeObserver {
  Q_OBJECT

 public:
  explicit CSelectionTreeModel(SelectionTree& tree, QObject* parent = nullptr);
  ~CSelectionTreeModel() override;

  SelectionTree& tree() const { return tree_; }
  TreeNode* nodeAt(const QModelIndex& index) const;
  QModelIndex indexOf(const TreeNode* node) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // The user ticked or unticked the node (after its flag is set).
  void nodeChecked(TreeNode* node);
  // A node's expanded flag changed, or a node arrived expanded.
  void expansionChanged(const QModelIndex& index, bool expanded);

 private:
  void nodeAboutToBeAdded(TreeNode* parent, std::size_t row) override;
  void nodeAdded(TreeNode* node) override;
  void nodeAboutToBeRemoved(TreeNode* node) override;
  void nodeRemoved(TreeNode* parent, std::size_t row) override;
  void treeAboutToBeCleared() override;
  void treeCleared() override;
  void flagChanged(TreeNode* node, TreeFlag flag) override;

  QIcon iconFor(const std::string& imageKey) const;

  SelectionTree& tree_;
  mutable QHash<QString, QIcon> icons_;  // by image file
};
