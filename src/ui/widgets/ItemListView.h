#pragma once

#include <QListView>

namespace kestrix::ui {

class ItemListModel;

// The item list on screen. Its selection and current row are mirrored into the core list,
// which the commands read; after the core list changes, its selection is shown again.
class ItemListView : public QListView {
    Q_OBJECT

public:
    ItemListView(ItemListModel* model, QWidget* parent = nullptr);

    ItemListModel* itemModel() const { return model_; }

    // Lets the horizontal scroll bar reach `pixels`.
    void setHorizontalExtent(int pixels);

signals:
    // The user clicked a line or changed the selection (ListBox1Click).
    void listClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void fontChanged();
    int naturalRowHeight() const;
    void copySelectionToList(const QItemSelection& selected, const QItemSelection& deselected);
    void copyCurrentToList(const QModelIndex& current);
    void showListSelection();

    ItemListModel* model_;
    bool showingListSelection_ = false;
};

}  // namespace kestrix::ui
