/*
 * Presents the tree's nodes to Qt views without copying them: an index carries its TreeNode
 * pointer, and rows and parents are read from the tree on demand. Edits go the other way round:
 * setData only changes the node, and the tree's observer calls turn that into the signals views
 * need. Structural changes arrive as pairs, one call before and one after, that must bracket the
 * change for the views' indexes to stay right.
 */
#include "ui/CSelectionTreeModel.h"

#include <QFont>
#include <QPixmap>

#include "core/ImageList.h"
#include "ui/GuiThread.h"

CSelectionTreeModel::CSelectionTreeModel(SelectionTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {
  tree_.addObserver(this);
  // A deployment on its own thread may change the tree: each change runs here, as one call,
  // the deployment waiting meanwhile.
  tree_.setChangeRunner([this](const std::function<void()>& change) { ui::onGuiThread(this, change); });
}

// The runner captures this, so it is replaced before the model goes.
CSelectionTreeModel::~CSelectionTreeModel() {
  tree_.setChangeRunner({});
  tree_.removeObserver(this);
}

TreeNode* CSelectionTreeModel::nodeAt(const QModelIndex& index) const {
  return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

// A null node gives the invalid index, which Qt reads as the invisible root; parent() relies on
// this for top-level nodes.
QModelIndex CSelectionTreeModel::indexOf(const TreeNode* node) const {
  if (!node) return {};
  return createIndex(static_cast<int>(node->row()), 0, const_cast<TreeNode*>(node));
}

QModelIndex CSelectionTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0) return {};
  const TreeNode* up = nodeAt(parent);
  // Only column 0 has children, as rowCount also says; an invalid parent falls through to the
  // tree's roots.
  if (parent.isValid() && (!up || parent.column() != 0)) return {};
  TreeNode* node = up ? up->child(static_cast<std::size_t>(row)) : tree_.root(static_cast<std::size_t>(row));
  return node ? createIndex(row, 0, node) : QModelIndex();
}

QModelIndex CSelectionTreeModel::parent(const QModelIndex& child) const {
  const TreeNode* node = nodeAt(child);
  return node ? indexOf(node->parent()) : QModelIndex();
}

int CSelectionTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(tree_.rootCount());
  if (parent.column() != 0) return 0;
  return static_cast<int>(nodeAt(parent)->childCount());
}

int CSelectionTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant CSelectionTreeModel::data(const QModelIndex& index, int role) const {
  const TreeNode* node = nodeAt(index);
  if (!node) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return QString::fromStdString(node->text);
    case Qt::CheckStateRole:
      return node->checked ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole: {
      QIcon icon = iconFor(node->image);
      return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::FontRole: {
      if (!node->bold) return {};
      QFont font;
      font.setBold(true);
      return font;
    }
    default:
      return {};
  }
}

bool CSelectionTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TreeNode* node = nodeAt(index);
  if (!node || role != Qt::CheckStateRole) return false;
  // Anything but Qt::Checked unticks, a partial check included.
  const bool ticked = value.toInt() == Qt::Checked;
  // Setting the state a node already has succeeds without a signal, so nodeChecked stands for a
  // real change.
  if (ticked == static_cast<bool>(node->checked)) return true;
  node->checked = ticked;  // the tree tells this model, which tells the views
  // Sent from here alone: code that sets the flag on the node itself updates the views through
  // flagChanged but does not set off the check handling.
  emit nodeChecked(node);
  return true;
}

Qt::ItemFlags CSelectionTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

// Finds the first image with the key, then caches its icon by file, so keys that share a file
// share one icon. A picture that fails to load is cached as a null icon and not read again; data()
// then reports no decoration.
QIcon CSelectionTreeModel::iconFor(const std::string& imageKey) const {
  const ImageList* images = tree_.imageList();
  if (!images || imageKey.empty()) return {};
  for (const ImageList::Image& image : images->images()) {
    if (image.key != imageKey) continue;
    const QString file = QString::fromStdString(image.file);
    auto cached = icons_.constFind(file);
    if (cached != icons_.constEnd()) return *cached;
    QPixmap picture(file);
    QIcon icon = picture.isNull() ? QIcon() : QIcon(picture);
    icons_.insert(file, icon);
    return icon;
  }
  return {};
}

// The tree runs each change on the model's thread (the change runner), so these are told
// there, with the change between them.

void CSelectionTreeModel::nodeAboutToBeAdded(TreeNode* parent, std::size_t row) {
  const int at = static_cast<int>(row);
  // The parent's index is taken before the insertion; for a null parent it is invalid, which adds
  // the row at the top level.
  beginInsertRows(indexOf(parent), at, at);
}

void CSelectionTreeModel::nodeAdded(TreeNode* node) {
  endInsertRows();
  // Told only after endInsertRows, since until then the views do not know the row they are to
  // expand.
  if (node->expanded) emit expansionChanged(indexOf(node), true);
}

void CSelectionTreeModel::nodeAboutToBeRemoved(TreeNode* node) {
  // The row and parent must be read now, while the node still has its place in the tree.
  const int at = static_cast<int>(node->row());
  beginRemoveRows(indexOf(node->parent()), at, at);
}

void CSelectionTreeModel::nodeRemoved(TreeNode*, std::size_t) { endRemoveRows(); }

// A reset drops every index the views hold, so clearing needs no removal per node.
void CSelectionTreeModel::treeAboutToBeCleared() { beginResetModel(); }

void CSelectionTreeModel::treeCleared() { endResetModel(); }

void CSelectionTreeModel::flagChanged(TreeNode* node, TreeFlag flag) {
  const QModelIndex at = indexOf(node);
  switch (flag) {
    case TreeFlag::Checked:
      emit dataChanged(at, at, {Qt::CheckStateRole});
      break;
    case TreeFlag::Bold:
      emit dataChanged(at, at, {Qt::FontRole});
      break;
    // Expansion is the view's state and has no item role, so it goes out as a signal of its own
    // instead of dataChanged.
    case TreeFlag::Expanded:
      emit expansionChanged(at, node->expanded);
      break;
  }
}
