#pragma once

#include <QTabWidget>

#include "core/log/ActivityLog.h"
#include "core/scan/ItemList.h"

class QListView;
class QVBoxLayout;

namespace kestrix::ui {

class ActivityLogModel;
class ItemListModel;
class ItemListView;

// The pages under the scan buttons (ListPages): "Items", the item list (ListBox1), "Files", the
// file list, and "Log", the activity log (ListBox2).
class ListPages : public QTabWidget {
    Q_OBJECT

public:
    ListPages(ItemList& items, ActivityLog& log, QWidget* parent = nullptr);

    ItemListView* itemView() const { return itemView_; }
    ItemListModel* itemModel() const { return itemModel_; }
    QListView* logView() const { return logView_; }
    // The "Files" page's layout, which the file list fills.
    QVBoxLayout* filesPage() const { return filesPage_; }

    bool itemsShowing() const;
    bool logShowing() const;
    void showItems();
    void showLog();

private:
    ItemListModel* itemModel_ = nullptr;
    ItemListView* itemView_ = nullptr;
    ActivityLogModel* logModel_ = nullptr;
    QListView* logView_ = nullptr;
    QVBoxLayout* filesPage_ = nullptr;
};

}  // namespace kestrix::ui
