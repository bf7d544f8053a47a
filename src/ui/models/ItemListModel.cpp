/*
 * Presents the core item list to a Qt list view and measures its lines for the horizontal scroll
 * extent. The model registers as the list's observer for its whole lifetime. The list's
 * about-to-change and changed callbacks bracket a model reset, and only then does rows_ take the
 * list's new size, so lines the list gains in between stay out of the view. A row height or extent
 * change emits a layout change, so the view asks again for the size hint every row shares, but not
 * while a reset is in progress. The widest-line width is cached until the font or the list
 * changes.
 */
#include "ui/models/ItemListModel.h"

#include <QFontMetrics>
#include <QSize>
#include <algorithm>
#include <vector>

#include "ui/QtText.h"

namespace kestrix::ui {

ItemListModel::ItemListModel(ItemList& items, QObject* parent)
    : QAbstractListModel(parent), items_(items), rows_(static_cast<int>(items.size())) {
    // From here on the three ItemList::Observer overrides below get the list's notifications; the
    // destructor unregisters, so the list is not left holding a destroyed model.
    items_.setObserver(this);
}

ItemListModel::~ItemListModel() {
    items_.setObserver(nullptr);
}

int ItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
    // Both bounds are checked because rows_ can differ from the list's size until itemListChanged
    // runs: a row must lie within what the view was told and within what the list holds.
    if (!index.isValid() || index.row() >= rows_ ||
        static_cast<std::size_t>(index.row()) >= items_.size()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return toShownLine(items_.line(static_cast<std::size_t>(index.row())));
        case Qt::SizeHintRole:
            // With no row height set, the hint is left to the view. Otherwise every row reports
            // the same size; for example, extent 0 and height 18 give QSize(0, 18).
            if (rowHeight_ > 0)
                return QSize(extent_, rowHeight_);
            return {};
        default:
            return {};
    }
}

void ItemListModel::setFont(const QFont& font) {
    font_ = font;
    // A new font changes every measured width, so the cached width is dropped and measured again
    // on the next widestLineWidth call.
    widest_.reset();
}

void ItemListModel::setRowHeight(int pixels) {
    // Setting the same height again emits nothing, which spares the view a relayout.
    if (rowHeight_ == pixels)
        return;
    rowHeight_ = pixels;
    sizeHintChanged();
}

void ItemListModel::setHorizontalExtent(int pixels) {
    if (extent_ == pixels)
        return;
    extent_ = pixels;
    sizeHintChanged();
}

void ItemListModel::sizeHintChanged() {
    // A layout change makes the view forget the item size it cached and ask again.
    if (resetting_)
        return;
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

int ItemListModel::widestLineWidth() const {
    if (widest_)
        return *widest_;
    // In a proportional font the widest line is among the longest ones: measure at most a few
    // hundred of those, whatever the size of the list.
    constexpr std::size_t MaxMeasured = 256;
    const std::size_t longest = items_.longestLineLength();
    std::vector<std::string_view> candidates;
    for (const std::string_view line : items_.lines()) {
        // This is integer arithmetic with no division. With longest 100, a 75-byte line passes
        // (300 >= 300) and a 74-byte one does not (296 < 300).
        if (line.size() * 4 >= longest * 3)
            candidates.push_back(line);
    }
    if (candidates.size() > MaxMeasured) {
        // With a descending-length order, nth_element moves the 256 longest candidates to the
        // front, unsorted among themselves; resize then drops the rest.
        std::nth_element(
            candidates.begin(), candidates.begin() + MaxMeasured, candidates.end(),
            [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
        candidates.resize(MaxMeasured);
    }
    const QFontMetrics metrics(font_);
    int widest = 0;
    for (const std::string_view line : candidates) {
        widest = std::max(widest, metrics.horizontalAdvance(toShownLine(line)));
    }
    // widest_ is mutable so this const query can keep its result; setFont and itemListChanged
    // clear it.
    widest_ = widest;
    return widest;
}

int ItemListModel::lineWidth(std::string_view line) const {
    return QFontMetrics(font_).horizontalAdvance(toShownLine(line));
}

void ItemListModel::itemListAboutToChange() {
    // While resetting_ is set, sizeHintChanged emits no layout signals between beginResetModel and
    // endResetModel.
    resetting_ = true;
    beginResetModel();
}

void ItemListModel::itemListChanged() {
    // The view learns the new row count only here, after the list has finished changing.
    rows_ = static_cast<int>(items_.size());
    widest_.reset();
    endResetModel();
    resetting_ = false;
}

void ItemListModel::itemSelectionChanged() {
    emit listSelectionChanged();
}

}  // namespace kestrix::ui
