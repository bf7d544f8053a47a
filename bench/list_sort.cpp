// What sorting the hits of a scan costs, without the walk: reads the lines of each file given
// (in the order a walk found them: `kestrix-cli scan --layout - TREE > FILE`), then adds them to
// an item list with updating suspended and resumes it, as a scan does. Prints the median time
// of the runs, and that of adding them to an unsorted list for comparison.
//
//   kestrix_list_sort [--runs N] FILE...      (default 9 runs)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/scan/ItemList.h"
#include "platform/HugePageBlocks.h"

namespace {

std::vector<std::string> readLines(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Milliseconds to collect `lines` into a list, sorted or not, and resume its updating.
double collect(const std::vector<std::string>& lines, bool sorted) {
    kestrix::ItemList list;
    list.setSorted(sorted);
    const auto start = std::chrono::steady_clock::now();
    list.beginUpdate();
    for (const std::string& line : lines)
        list.add(line);
    list.endUpdate([] {});
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    kestrix::keepLinesInHugePages();  // as the programs do
    int runs = 9;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: kestrix_list_sort [--runs N] FILE...\n");
        return 2;
    }
    std::printf("%-40s %9s %12s %14s\n", "file", "lines", "sorted ms", "unsorted ms");
    for (int f = first; f < argc; ++f) {
        const std::vector<std::string> lines = readLines(argv[f]);
        std::vector<double> sorted, unsorted;
        for (int r = 0; r < runs; ++r) {
            sorted.push_back(collect(lines, true));
            unsorted.push_back(collect(lines, false));
        }
        std::printf("%-40s %9zu %12.1f %14.1f\n", argv[f], lines.size(), median(sorted),
                    median(unsorted));
    }
    return 0;
}
