/*
 * Keeps a list view and the core item list in step in both directions. User selection and
 * current-row changes are copied into the list, while a model reset or the list's selection signal
 * copies the list's state back onto the view. showingListSelection_ marks either copy in progress,
 * so the other direction ignores the echo it causes. The view also hands the model its font and a
 * row height measured from the style.
 */
#include "ui/widgets/ItemListView.h"

#include <QEvent>
#include <QItemSelection>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "ui/models/ItemListModel.h"

namespace kestrix::ui {

ItemListView::ItemListView(ItemListModel* model, QWidget* parent)
    : QListView(parent), model_(model) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setModel(model_);
    // Runs after setModel so the model gets the view's font and row height from the start.
    fontChanged();

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ItemListView::copySelectionToList);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!showingListSelection_)
                    copyCurrentToList(current);
            });
    connect(model_, &QAbstractItemModel::modelReset, this, &ItemListView::showListSelection);
    connect(model_, &ItemListModel::listSelectionChanged, this, &ItemListView::showListSelection);
    connect(this, &QAbstractItemView::clicked, this, &ItemListView::listClicked);
}

void ItemListView::setHorizontalExtent(int pixels) {
    model_->setHorizontalExtent(pixels);
}

void ItemListView::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // A style change alters the item size just as a font change does, so both re-measure.
        fontChanged();
    }
}

void ItemListView::fontChanged() {
    model_->setFont(font());
    model_->setRowHeight(naturalRowHeight());
}

// The height the style gives a one-line item, which every row then reports.
int ItemListView::naturalRowHeight() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The sample text pairs a capital with a descender, so the measured height fits a full line of
    // glyphs.
    option.text = QStringLiteral("Xg");
    option.features |= QStyleOptionViewItem::HasDisplay;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
}

void ItemListView::copySelectionToList(const QItemSelection& selected,
                                       const QItemSelection& deselected) {
    if (showingListSelection_)
        return;
    ItemList& items = model_->items();
    showingListSelection_ = true;
    // Deselected rows are cleared before selected rows are set, so a row in both ranges ends up
    // selected. Rows at or past the list's size are skipped.
    for (const QItemSelectionRange& range : deselected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (static_cast<std::size_t>(row) < items.size()) {
                items.setSelected(static_cast<std::size_t>(row), false);
            }
        }
    }
    for (const QItemSelectionRange& range : selected) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (static_cast<std::size_t>(row) < items.size()) {
                items.setSelected(static_cast<std::size_t>(row), true);
            }
        }
    }
    // The current row moves before the selection is announced; the status line needs it now.
    copyCurrentToList(currentIndex());
    showingListSelection_ = false;
    // The signal is emitted after the flag is lowered, so handlers that change the list can still
    // have their selection shown by showListSelection.
    emit listClicked();
}

void ItemListView::copyCurrentToList(const QModelIndex& current) {
    model_->items().setFocused(current.isValid() ? current.row() : ItemList::NoFocus);
}

// Shows the core list's selection and focused line, in runs of selected rows.
void ItemListView::showListSelection() {
    if (showingListSelection_)
        return;
    const ItemList& items = model_->items();
    const int rows = model_->rowCount();
    QItemSelection selection;
    // For example, rows 2, 3, 4 and 7 selected give two ranges: 2 to 4 and 7 to 7.
    for (int row = 0; row < rows; ++row) {
        if (!items.isSelected(static_cast<std::size_t>(row)))
            continue;
        const int first = row;
        while (row + 1 < rows && items.isSelected(static_cast<std::size_t>(row + 1)))
            ++row;
        selection.select(model_->index(first), model_->index(row));
    }
    showingListSelection_ = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const std::ptrdiff_t focused = items.focused();
    const QModelIndex current =
        focused >= 0 && focused < rows ? model_->index(static_cast<int>(focused)) : QModelIndex();
    // NoUpdate moves the current row without touching the selection just set. A focused line
    // outside the rows leaves no current row.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    showingListSelection_ = false;
}

}  // namespace kestrix::ui
