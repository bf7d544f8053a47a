/*
 * Calls the window's tree refresh only where one was given.
 */
#include "core/fileops/FileOpsEnvironment.h"

namespace kestrix {

void refreshTree(const FileOpsEnvironment& env) {
    if (env.refreshTree)
        env.refreshTree();
}

}  // namespace kestrix
