// Runs every UI test class in one process; QApplication is shared by all of them.
#include <QApplication>

#include "ui/preview/MediaBackend.h"

namespace kestrix::ui::test {
// Each runner is defined with its test class; main adds up what each one returns.
int runCriteriaPanelTests(int argc, char** argv);
int runScanCommandsTests(int argc, char** argv);
int runSaveDialogsTests(int argc, char** argv);
int runFileCommandsTests(int argc, char** argv);
int runLogCommandsTests(int argc, char** argv);
int runRenameCommandsTests(int argc, char** argv);
int runChecksumCommandsTests(int argc, char** argv);
int runFileOpsCommandsTests(int argc, char** argv);
int runCopyMoveCommandsTests(int argc, char** argv);
int runSplitJoinCommandsTests(int argc, char** argv);
int runStartupTests(int argc, char** argv);
int runCloseTests(int argc, char** argv);
int runListCommandsTests(int argc, char** argv);
int runNavCommandsTests(int argc, char** argv);
int runPrintCommandsTests(int argc, char** argv);
int runDirCommandsTests(int argc, char** argv);
int runConfigCommandsTests(int argc, char** argv);
int runInfoCommandsTests(int argc, char** argv);
int runItemCommandsTests(int argc, char** argv);
int runPreviewCommandsTests(int argc, char** argv);
}  // namespace kestrix::ui::test

int main(int argc, char** argv) {
    // The real player, on a machine without a sound card: GStreamer's automatic audio sink
    // falls back to one that plays into nothing.
    kestrix::ui::chooseMediaBackend();
    // QApplication takes argc by reference and removes the arguments it handles, so the runners
    // see only what remains.
    QApplication app(argc, argv);
    using namespace kestrix::ui::test;
    // The runners run in this fixed order within one QApplication, so application state one class
    // leaves behind is seen by every class after it.
    int failures = 0;
    failures += runCriteriaPanelTests(argc, argv);
    failures += runScanCommandsTests(argc, argv);
    failures += runSaveDialogsTests(argc, argv);
    failures += runFileCommandsTests(argc, argv);
    failures += runLogCommandsTests(argc, argv);
    failures += runRenameCommandsTests(argc, argv);
    failures += runChecksumCommandsTests(argc, argv);
    failures += runFileOpsCommandsTests(argc, argv);
    failures += runCopyMoveCommandsTests(argc, argv);
    failures += runSplitJoinCommandsTests(argc, argv);
    failures += runStartupTests(argc, argv);
    failures += runCloseTests(argc, argv);
    failures += runListCommandsTests(argc, argv);
    failures += runNavCommandsTests(argc, argv);
    failures += runPrintCommandsTests(argc, argv);
    failures += runDirCommandsTests(argc, argv);
    failures += runConfigCommandsTests(argc, argv);
    failures += runInfoCommandsTests(argc, argv);
    failures += runItemCommandsTests(argc, argv);
    failures += runPreviewCommandsTests(argc, argv);
    // The exit code is 0 or 1, not the failure count: three failures give 1.
    return failures == 0 ? 0 : 1;
}
