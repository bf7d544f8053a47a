#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <optional>
#include <string_view>

#include "core/scan/ItemList.h"

namespace kestrix::ui {

// The core item list as a Qt list model. Every row reports the same size hint (the list view
// runs with uniform item sizes), whose width is the horizontal scroll extent of the list.
class ItemListModel : public QAbstractListModel, private ItemList::Observer {
    Q_OBJECT

public:
    explicit ItemListModel(ItemList& items, QObject* parent = nullptr);
    ~ItemListModel() override;

    ItemList& items() { return items_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The font the view paints in, for measuring lines.
    void setFont(const QFont& font);
    void setRowHeight(int pixels);
    // The width every row reports; 0 lets the rows take the width of the view.
    void setHorizontalExtent(int pixels);
    int horizontalExtent() const { return extent_; }

    // Pixel width of the widest line. Only lines whose byte length comes near the longest one
    // are measured: measuring every line of a large list costs seconds.
    int widestLineWidth() const;
    // Pixel width of one line as the list shows it.
    int lineWidth(std::string_view line) const;

signals:
    // The selection was changed by the core list, not through the view.
    void listSelectionChanged();

private:
    void itemListAboutToChange() override;
    void itemListChanged() override;
    void itemSelectionChanged() override;
    void sizeHintChanged();

    ItemList& items_;
    // Rows the view knows of. The core list grows while its updating is suspended during a scan,
    // and the view must not see those lines before the list tells it.
    int rows_ = 0;
    bool resetting_ = false;
    QFont font_;
    int rowHeight_ = 0;
    int extent_ = 0;
    mutable std::optional<int> widest_;
};

}  // namespace kestrix::ui
