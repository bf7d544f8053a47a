#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/FileSystem.h"
#include "core/base/UserInterface.h"
#include "core/config/IniFile.h"
#include "core/config/SessionState.h"
#include "core/log/ActivityLog.h"

namespace kestrix {

// The three lists kept between runs: the include list ("List" tab), the skip list ("Skip" tab)
// and the file list ("Files" tab). The first two are written as marker lines, the file list as
// plain lines, all ending in CR LF, in UTF-8 (a new or rewritten file with a byte-order mark)
// when state.utf8, else in the locale's character set.
enum class ListKind { Include, Skip, Files };

// What reading and writing the lists goes through; the lists themselves live in `state`.
struct ListFileContext {
    FileSystem& fs;
    UserInterface& ui;
    ActivityLog& log;
    SessionState& state;
    TextDecoder fromLocale;  // for files written in the locale's character set
};

// The file a list is kept in (incListName, excListname, fileListName).
std::string& listFileName(ListKind kind, SessionState& state);
// How many entries a list holds.
std::size_t listSize(ListKind kind, const SessionState& state);

// Start-up: each list whose file exists is emptied and filled from it. The include and skip
// lists take the start-up reader's wider set of disabled markers.
void loadSavedLists(ListFileContext& context);

// "Load" / "Load (append) list": appends the entries of `path` to the list (the list's own file
// name stays as it was) and logs "IncludeList=", "ExcludeList=" or "File_list_Loaded=" + path.
// False, with "Close failed for: " + path shown, when the file cannot be read.
bool loadListFile(ListKind kind, const std::string& path, ListFileContext& context);

// "Clear" / "Clear list": logs "Include_list_cleared=Yes" ("Exclude_list_cleared=Yes",
// "File_list_cleared=Yes") and empties the list.
void clearList(ListKind kind, ListFileContext& context);

// "Save" / "Save list" after the save-file dialog: `chosen` is the path it returned, nothing
// when it was cancelled ("Save cancelled", "Save File_list cancelled"). An existing file is
// rewritten, appended to or left alone as the "Saving file" question is answered. The file
// list takes the chosen name at once; the include and skip lists once they are saved there.
// Every failure shows its message and leaves the file as it was. True when written.
bool saveListAs(ListKind kind, const std::optional<std::string>& chosen, ListFileContext& context);

// Shut-down: the list is written whole to its own file without a question. A failure shows
// "Cannot autosave: " ("Cannot open(autosave): " for the file list) + path. Nothing happens
// when there is no such file name (no data folder).
void autosaveList(ListKind kind, ListFileContext& context);

}  // namespace kestrix
