/*
 * Brings the program up from its command line and platform folders. parseCommandLine turns argv
 * into flags. startUp applies them, derives the program's base name, and chooses either a portable
 * folder beside the program or a per-user data folder. It then names the settings and list files,
 * seeds the start values, and runs setDefaults to read the settings over them. Finally it names
 * the output and log files from the target directory, which setDefaults may have changed. The
 * window calls logInitialScan and completeStartup later, and the last one ends initInProgress.
 */
#include "core/config/Startup.h"

#include "core/base/Text.h"
#include "core/config/Folders.h"
#include "core/config/SetDefaults.h"

namespace kestrix {

const std::vector<std::string> BuiltInScanArguments = {
    "*.*",
    "*.bat *.inf *.ini *.log *.txt",
    "*.c *.cpp *.java *.pas *.py",
    "*.css *.htm* *.php*",
    "*.bmp *.gif *.jpg *.jpe* *.png *.tif*",
    "*.mp3 *.wav *.flac",
    "*.avi *.mpg *.mp4 *.mpeg",
    "*.com *.dll *.exe",
    "*.doc* *.pdf *.rtf *.ppt *.pps *.vsd *.xls*",
    "*.ntx *.uue *.b64 *.arj *.lzh *.cab *.zip *.rar",
};

CommandLineOptions parseCommandLine(const std::vector<std::string>& args) {
    CommandLineOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // This is tested before the i == 0 skip and without lower-casing, so "-ns" counts even as
        // argv[0] but "-NS" does not.
        if (args[i] == "-ns")
            options.noSplash = true;
        if (i == 0)
            continue;
        // Options only switch flags on, so repeats change nothing and unknown arguments fall
        // through.
        const std::string option = asciiLower(args[i]);
        if (option == "-i")
            options.skipIni = true;
        else if (option == "-l")
            options.logAll = true;
        else if (option == "-sf")
            options.scanToFile = true;
    }
    return options;
}

namespace {

void enterScanToFile(ConfigTargets& targets, ActivityLog& log) {
    SessionState& state = targets.state;
    state.scanToFile = true;
    // Scan-to-file output is unsorted and never appended to earlier results.
    state.sortOutput = Layout::Unsorted;
    targets.items.setSorted(false);
    targets.criteria.appendResults = false;
    log.addLog("Scan_to_file=Yes");
}

}  // namespace

CommandLineOptions startUp(const std::vector<std::string>& args, const ProgramEnvironment& env,
                           ConfigTargets& targets, ConfigContext& context,
                           const std::function<void()>& loadLists) {
    SessionState& state = targets.state;
    ActivityLog& log = context.log;
    state.initInProgress = true;
    state.closeDown = false;

    // argv[0] is used when the platform gives no program path; with neither, every name below is
    // built from an empty program name.
    const std::string programPath =
        !env.programPath.empty() ? env.programPath : (args.empty() ? "" : args[0]);
    const std::string_view programFile = lastComponent(programPath);
    const std::string_view extension = extensionOf(programFile);
    state.startUpParm = std::string(programFile);
    state.startUpProg = asciiLower(programFile.substr(0, programFile.size() - extension.size()));
    state.programStartDir = folderPath(std::string(directoryPart(programPath)));
    for (std::size_t i = 1; i < args.size(); ++i)
        state.startUpParm += " " + args[i];
    const CommandLineOptions options = parseCommandLine(args);
    state.skipIni = options.skipIni;
    if (options.logAll)
        log.setLogAll(true);
    if (options.scanToFile)
        enterScanToFile(targets, log);
    log.addLog(state.startUpProg + " - " + state.version + " - " + state.copyright);

    state.applData = folderPath(env.applData);
    state.progFiles = state.openWithDir = folderPath(env.progFiles);
    state.myDocs = folderPath(env.myDocs);
    state.homeDir = env.home;

    const std::string& prog = state.startUpProg;
    // The program is portable when a settings file named after it sits in its own folder; settings
    // then stay there and no per-user folder is created.
    state.portable =
        !state.programStartDir.empty() && context.fs.exists(state.programStartDir + prog + ".ini");
    if (state.portable || !state.applData.empty()) {
        state.kestrixApplData =
            state.portable ? state.programStartDir : state.applData + prog + PathSeparator;
        if (!state.portable)
            context.fs.createDirectories(state.kestrixApplData);
        state.iniName = state.kestrixApplData + prog + ".ini";
        state.incListName = state.kestrixApplData + prog + ".inclist.txt";
        state.excListname = state.kestrixApplData + prog + ".exclist.txt";
        state.fileListName = state.kestrixApplData + prog + ".filelist.txt";
    } else {
        // Without a home folder there is no per-user data folder. Settings and lists are then
        // not kept at all, rather than written wherever the program happened to be started.
        state.skipIni = true;
        log.addLog("Data_folder=none");
    }
    // This is a start value only; setDefaults may replace targetDir from the settings file.
    state.targetDir = state.startupDir = state.portable ? state.programStartDir : state.myDocs;
    // The help topics are HTML pages, numbered as the topics, in a folder beside the program.
    state.helpName = state.programStartDir + "help/";

    // These are seeded before setDefaults so the settings file can override them; the address box
    // takes selectedDir as it stands before reading.
    targets.criteria.scanArgument = "*.*";
    state.scanHistory = BuiltInScanArguments;
    targets.histories.addressText = state.selectedDir;

    setDefaults(true, "", targets, context, loadLists);

    state.targetDir = folderPath(state.targetDir);
    // When the configured target folder does not exist, output falls back to the program folder if
    // portable, otherwise to the documents folder.
    const std::string outputDir = isExistingDirectory(context.fs, state.targetDir) ? state.targetDir
                                  : state.portable ? state.programStartDir
                                                   : state.myDocs;
    state.saveName = outputDir + prog + ".scanlist.txt";
    state.logName = outputDir + prog + ".log";
    return options;
}

void logInitialScan(const SessionState& state, ActivityLog& log) {
    log.addLog("Initial Scan=" + state.selectedDir);
}

void completeStartup(SessionState& state, ActivityLog& log) {
    state.initInProgress = false;
    log.addLog("Initial_directory=" + state.selectedDir);
    log.addLog("Initialization=Complete");
}

}  // namespace kestrix
