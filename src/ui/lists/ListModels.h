#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

#include "core/config/SessionState.h"

namespace kestrix::ui {

// The include or skip list as its check list shows it (CheckListBox2, CheckListBox1). A
// disabled entry shows greyed and unchecked, and its check mark cannot be set; it can still be
// selected, to be removed. The list is small, so a change of its size resets the model.
class CheckedLinesModel : public QAbstractListModel {
    Q_OBJECT

public:
    CheckedLinesModel(std::vector<CheckedLine>& lines, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The lines have changed under the model.
    void refresh();

private:
    std::vector<CheckedLine>& lines_;
};

// The file list as ListBox4 shows it: one path a row.
class FileListModel : public QAbstractListModel {
    Q_OBJECT

public:
    FileListModel(std::vector<std::string>& paths, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void refresh();

private:
    std::vector<std::string>& paths_;
};

}  // namespace kestrix::ui
