#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/scan/ItemList.h"

namespace kestrix {

// The lines a batch command runs over: the selected lines, in list order.
std::vector<std::size_t> selectedLines(const ItemList& items);

// Whether a line names an entry at all (a notice such as "Scan cancelled" or a moved line's
// marker does not).
bool namesAnEntry(std::string_view line);

// The list's lines stop telling the window of each change while a run works on them.
class SuspendedList {
public:
    explicit SuspendedList(ItemList& items) : items_(items) { items_.beginUpdate(); }
    ~SuspendedList() { items_.endUpdate(); }
    SuspendedList(const SuspendedList&) = delete;
    SuspendedList& operator=(const SuspendedList&) = delete;

private:
    ItemList& items_;
};

}  // namespace kestrix
