// kestrix-cli rename on real trees: the preview that touches nothing, --apply, each rule option
// as the dialog's control it stands for, hostile names, folders and links as items, collisions,
// names that cannot be used, and the exit statuses.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CliHarness.h"

namespace kestrix::e2e {
namespace {

constexpr const char* Day = "2021-06-01 08:00:00";

// The names in a folder of the tree, sorted.
std::vector<std::string> namesIn(const Tree& tree, const std::string& relative = "") {
    // Lists the folder with readdir, drops "." and "..", and sorts by bytes, so "Dune.JPG" comes
    // before "beach.jpg". A folder that cannot be opened gives a one-element list naming it, which
    // then fails any comparison.
    std::vector<std::string> names;
    DIR* dir = ::opendir(tree.path(relative).c_str());
    if (dir == nullptr) {
        return {"cannot open " + relative};
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool isDirectory(const std::string& path) {
    // lstat looks at the entry itself, so a link to a folder does not count as a folder here.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The output line of one change: old path, TAB, new path.
std::string changeLine(const Tree& tree, const std::string& from, const std::string& to) {
    // Both sides are full paths, so an expected line depends on the exact root of the tree.
    return tree.path(from) + "\t" + tree.path(to) + "\n";
}

// Builds "rename", then the options, then "--", then the paths. After "--", a path that starts
// with a dash cannot be taken for an option.
std::vector<std::string> renameArgs(std::vector<std::string> options,
                                    const std::vector<std::string>& paths) {
    options.insert(options.begin(), "rename");
    options.push_back("--");
    options.insert(options.end(), paths.begin(), paths.end());
    return options;
}

class Photos : public testing::Test {
protected:
    void SetUp() override {
        // Three kinds of extension: lower case, upper case and none. The rename keeps each as it
        // is.
        tree.file("beach.jpg", 10, Day);
        tree.file("Dune.JPG", 20, Day);
        tree.file("notes", 30, Day);
    }
    std::vector<std::string> paths() const {
        return {tree.path("beach.jpg"), tree.path("Dune.JPG"), tree.path("notes")};
    }
    Tree tree;
};

TEST_F(Photos, ThePreviewPrintsEveryChangeAndTouchesNothing) {
    // "##" pads the counter to two digits. Start 8 and step 2 give 08, 10 and 12, and each name
    // keeps its own extension (".jpg", ".JPG", none).
    CliRun run =
        runCli(renameArgs({"--template", "IMG_##", "--start", "8", "--step", "2"}, paths()));

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, changeLine(tree, "beach.jpg", "IMG_08.jpg") +
                           changeLine(tree, "Dune.JPG", "IMG_10.JPG") +
                           changeLine(tree, "notes", "IMG_12"));
    EXPECT_EQ(run.err, "");
    // The preview writes nothing to standard error and leaves all three names as they were.
    EXPECT_EQ(namesIn(tree), (std::vector<std::string>{"Dune.JPG", "beach.jpg", "notes"}));
}

TEST_F(Photos, ApplyRenamesInTheOrderGivenAndSumsUpOnStandardError) {
    std::vector<std::string> reversed = paths();
    // Given in reverse, the counter follows the order of the arguments: "notes" gets 1 and
    // "beach.jpg" gets 3.
    std::reverse(reversed.begin(), reversed.end());
    CliRun run = runCli(renameArgs({"--apply", "--template", "IMG_#"}, reversed));

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, changeLine(tree, "notes", "IMG_1") +
                           changeLine(tree, "Dune.JPG", "IMG_2.JPG") +
                           changeLine(tree, "beach.jpg", "IMG_3.jpg"));
    // rfind(..., 0) == 0 means standard error starts with the summary.
    EXPECT_EQ(run.err.rfind("Rename=3 Total=3 Time=", 0), 0u) << run.err;
    EXPECT_EQ(namesIn(tree), (std::vector<std::string>{"IMG_1", "IMG_2.JPG", "IMG_3.jpg"}));
}

TEST_F(Photos, RelativePathsStartInTheWorkingFolder) {
    // "beach.jpg" and "./notes" are resolved from the working folder, which is the tree's root.
    // The output still shows full paths.
    CliRun run =
        runCli({"rename", "--apply", "--case", "upper", "beach.jpg", "./notes"}, tree.root());

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              changeLine(tree, "beach.jpg", "BEACH.jpg") + changeLine(tree, "notes", "NOTES"));
    EXPECT_EQ(namesIn(tree), (std::vector<std::string>{"BEACH.jpg", "Dune.JPG", "NOTES"}));
}

// Each option sets the control of the dialog it is named after; one row per option.
TEST(Rules, EachOptionActsAsItsControl) {
    struct Case {
        std::vector<std::string> options;
        std::string from;  // in folder "a/b/"
        std::string to;
    };
    // Worked rows: "2@3" removes two characters from position 3 on ("li" of "holiday"). "X@b_@7"
    // inserts everything before the last '@' after seven characters. "#_@0" puts the counter,
    // started at 42, in front. --find matches regardless of case and changes only the first hit
    // unless --all is given, and --find without --replace deletes. --path add-last adds the folder
    // "b" and '_', and --levels 2 adds "a_b_". --ext-text alone adds the extension. "*-$CRC" on an
    // empty file gives eight zeros, and --case touches the base name only.
    const std::vector<Case> cases{
        {{"--remove", "2@3"}, "holiday.jpg", "hoday.jpg"},
        {{"--remove-last", "3"}, "holiday.jpg", "holi.jpg"},
        {{"--keep-last", "3"}, "holiday.jpg", "day.jpg"},
        {{"--swap-first", "3"}, "holiday.jpg", "idayhol.jpg"},
        {{"--swap-last", "3"}, "holiday.jpg", "dayholi.jpg"},
        {{"--insert", "X@b_@7"}, "holiday.jpg", "holidayX@b_.jpg"},
        {{"--insert", "#_@0", "--start", "42"}, "holiday.jpg", "42_holiday.jpg"},
        {{"--find", "DAY", "--replace", "night"}, "holiday.jpg", "holinight.jpg"},
        {{"--find", "o", "--replace", "0"}, "foo.txt", "f0o.txt"},
        {{"--find", "o", "--replace", "0", "--all"}, "foo.txt", "f00.txt"},
        {{"--find", "o+", "--replace", "[$0]", "--regex"}, "foo.txt", "f[oo].txt"},
        {{"--find", "o", "--all"}, "foo.txt", "f.txt"},
        {{"--path", "add-last"}, "file.txt", "b_file.txt"},
        {{"--path", "add-last", "--levels", "2"}, "file.txt", "a_b_file.txt"},
        {{"--ext", "add", "--ext-text", "bak"}, "holiday.jpg", "holiday.jpg.bak"},
        {{"--ext-text", ".bak"}, "holiday.jpg", "holiday.jpg.bak"},
        {{"--ext", "replace", "--ext-text", "png"}, "holiday.jpg", "holiday.png"},
        {{"--ext", "delete"}, "holiday.jpg", "holiday"},
        {{"--text", "%20,_"}, "a%20b_c.txt", "a b c.txt"},
        {{"--text", ".,blank"}, "a.b c.txt", "a-b-c.txt"},
        {{"--case", "upper"}, "holiday.jpg", "HOLIDAY.jpg"},
        {{"--case", "title"}, "the_best-of (live).mp3", "The_Best-Of (Live).mp3"},
        {{"--case", "sentence"}, "THE END.txt", "The end.txt"},
        {{"--case", "lower", "--template", "*-$CRC"}, "Empty.TXT", "empty-00000000.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.front() + " " + c.from);
        // Each row gets a tree of its own holding a single file in "a/b/". Without --apply, only
        // the preview line is compared, so the file is never renamed.
        Tree tree;
        tree.file("a/b/" + c.from, 0, Day);
        CliRun run = runCli(renameArgs(c.options, {tree.path("a/b/" + c.from)}));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, changeLine(tree, "a/b/" + c.from, "a/b/" + c.to));
    }
}

// Names that are ordinary names: each item is renamed, and only it.
TEST(HostileNames, AreRenamedByTheirExactBytes) {
    Tree tree;
    // Each name is a problem for a naive tool: a leading dash, bytes that are not UTF-8, a line
    // feed, both kinds of quote, and the output separator " | ".
    const std::vector<std::string> names{"-dash.txt", "bad\xff\xfe.txt", "new\nline.txt",
                                         "q\"uo'te.txt", "x | y.txt"};
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        tree.file(name, 4, Day);
        paths.push_back(tree.path(name));
    }

    // Upper case changes only the ASCII letters. The bytes that are not UTF-8, the quotes and the
    // line feed stay as they are in the new names.
    CliRun run = runCli(renameArgs({"--apply", "--case", "upper"}, paths));

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, changeLine(tree, "-dash.txt", "-DASH.txt") +
                           changeLine(tree, "bad\xff\xfe.txt", "BAD\xff\xfe.txt") +
                           changeLine(tree, "new\nline.txt", "NEW\nLINE.txt") +
                           changeLine(tree, "q\"uo'te.txt", "Q\"UO'TE.txt") +
                           changeLine(tree, "x | y.txt", "X | Y.txt"));
    EXPECT_EQ(namesIn(tree),
              (std::vector<std::string>{"-DASH.txt", "BAD\xff\xfe.txt", "NEW\nLINE.txt",
                                        "Q\"UO'TE.txt", "X | Y.txt"}));
}

TEST(HostileNames, ALeadingDashAfterTheEndOfOptions) {
    Tree tree;
    tree.file("-v", 1, Day);

    // Here the name "-v" is relative and follows "--". The template "dash_*" puts the old name
    // after "dash_".
    CliRun run = runCli({"rename", "--apply", "--template", "dash_*", "--", "-v"}, tree.root());

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(namesIn(tree), (std::vector<std::string>{"dash_-v"}));
}

TEST(Items, AFolderIsRenamedAsAFolderAndALinkAsItself) {
    Tree tree;
    tree.dir("photos.old");
    tree.file("photos.old/inside.txt", 1, Day);
    tree.symlink("link.to", "photos.old", Day);

    // The folder is given with a trailing '/', which the output line no longer shows. Start 3 with
    // "##" numbers the two items 03 and 04 in argument order.
    CliRun run = runCli(renameArgs({"--apply", "--template", "*_##", "--start", "3"},
                                   {tree.path("photos.old/"), tree.path("link.to")}));

    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A folder's whole name is its base, dots included; a link is a file item.
    EXPECT_EQ(run.out, changeLine(tree, "photos.old", "photos.old_03") +
                           changeLine(tree, "link.to", "link_04.to"));
    EXPECT_EQ(namesIn(tree), (std::vector<std::string>{"link_04.to", "photos.old_03"}));
    EXPECT_TRUE(isDirectory(tree.path("photos.old_03")));
    EXPECT_EQ(namesIn(tree, "photos.old_03"), (std::vector<std::string>{"inside.txt"}));
    char target[64] = {};
    // readlink returns the 10 bytes of "photos.old". The buffer is zeroed and one byte shorter
    // than the array, so it stays terminated for EXPECT_STREQ.
    EXPECT_EQ(::readlink(tree.path("link_04.to").c_str(), target, sizeof target - 1), 10);
    EXPECT_STREQ(target, "photos.old");  // the link itself moved; what it names did not
}

// "new.txt" is a file and "new (0).txt" a folder: any entry takes a name. The second text file
// also meets the name the first one took; the second picture the name the first one wants.
class Collisions : public testing::Test {
protected:
    void SetUp() override {
        tree.file("a.txt", 1, Day);
        tree.file("b.txt", 2, Day);
        tree.file("c.jpg", 1, Day);
        tree.file("d.jpg", 1, Day);
        tree.file("new.txt", 3, Day);
        tree.dir("new (0).txt");
    }
    CliRun rename(std::vector<std::string> options) {
        // The caller's options come first. "*.*" replaced with "new" turns every base name into
        // "new", and the extensions stay.
        options.insert(options.end(), {"--find", "*.*", "--replace", "new"});
        return runCli(renameArgs(options, {tree.path("a.txt"), tree.path("b.txt"),
                                           tree.path("c.jpg"), tree.path("d.jpg")}));
    }
    // Worked suffixes: for a.txt, "new.txt" and "new (0).txt" are both taken on disk, so a second
    // suffix gives "new (0) (1).txt". b.txt then also meets that name and gets a third. c.jpg
    // takes "new.jpg" freely, and d.jpg, meeting c.jpg's name, gets "new (0).jpg".
    std::string expectedOut() const {
        return changeLine(tree, "a.txt", "new (0) (1).txt") +
               changeLine(tree, "b.txt", "new (0) (1) (2).txt") +
               changeLine(tree, "c.jpg", "new.jpg") + changeLine(tree, "d.jpg", "new (0).jpg");
    }
    Tree tree;
};

TEST_F(Collisions, ThePreviewShowsTheSuffixesAndTellsTheClashes) {
    CliRun run = rename({});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, expectedOut());
    // Each suffix is reported on standard error with its cause: a name already on disk, or a name
    // taken by an earlier PATH of the same run. The exit status stays 0.
    EXPECT_EQ(run.err,
              "Name taken on disk, suffix added: " + tree.path("new (0) (1).txt") +
                  "\nName taken on disk, suffix added: " + tree.path("new (0) (1) (2).txt") +
                  "\nName taken by an earlier PATH, suffix added: " + tree.path("new (0).jpg") +
                  "\n");
    EXPECT_EQ(namesIn(tree), (std::vector<std::string>{"a.txt", "b.txt", "c.jpg", "d.jpg",
                                                       "new (0).txt", "new.txt"}));
}

TEST_F(Collisions, ApplyGivesTheSameNamesAndReplacesNothing) {
    CliRun run = rename({"--apply"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, expectedOut());
    EXPECT_EQ(namesIn(tree),
              (std::vector<std::string>{"new (0) (1) (2).txt", "new (0) (1).txt", "new (0).jpg",
                                        "new (0).txt", "new.jpg", "new.txt"}));
    struct stat st {};
    // "new.txt" still holds its 3 bytes, so no rename overwrote the existing file.
    ASSERT_EQ(::stat(tree.path("new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 3);
}

// An empty name, and one longer than a folder entry holds: told with the reason, never tried;
// the other items are renamed.
TEST(Failures, ANameThatCannotBeUsedFailsThatItemOnly) {
    Tree tree;
    tree.file("short.txt", 1, Day);
    tree.file("a.txt", 1, Day);
    tree.file("b", 1, Day);
    const std::vector<std::string> paths{tree.path("short.txt"), tree.path("a.txt"),
                                         tree.path("b")};
    // The last character is removed first, then 260 'x' are inserted at position 4. The worked
    // results are given in the comment inside the loop.
    const std::vector<std::string> options{"--remove-last", "1", "--insert",
                                           std::string(260, 'x') + "@4"};

    for (const bool apply : {false, true}) {
        SCOPED_TRACE(apply ? "--apply" : "preview");
        std::vector<std::string> args = options;
        if (apply) {
            args.push_back("--apply");
        }
        CliRun run = runCli(renameArgs(args, paths));
        // Exit 1 when any item fails, both in the preview and with --apply. The items that can be
        // renamed are still shown, and with --apply they are renamed.
        EXPECT_EQ(run.exitCode, 1);
        // "shor" + 260 x: too long; "" + nothing for "b": empty; "a" gains nothing (4 > length).
        EXPECT_EQ(run.out, changeLine(tree, "a.txt", ".txt"));
        EXPECT_NE(run.err.find(tree.path("short.txt")), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(tree.path("b")), std::string::npos) << run.err;
    }
    // After both runs, only "a.txt" has changed, to ".txt". The preview before it renamed nothing.
    EXPECT_EQ(namesIn(tree), (std::vector<std::string>{".txt", "b", "short.txt"}));
}

TEST(Failures, APathThatIsNotThereRenamesNothing) {
    Tree tree;
    tree.file("a.txt", 1, Day);

    // "gone" does not exist. The whole run is then refused with exit 2, and even "a.txt" keeps its
    // name.
    CliRun run =
        runCli(renameArgs({"--apply", "--case", "upper"}, {tree.path("a.txt"), tree.path("gone")}));

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(tree.path("gone")), std::string::npos) << run.err;
    EXPECT_EQ(namesIn(tree), (std::vector<std::string>{"a.txt"}));
}

TEST(Errors, BadOptionsExitTwoWithAReasonAndTouchNothing) {
    Tree tree;
    tree.file("a.txt", 1, Day);
    struct Case {
        std::vector<std::string> options;
        std::string reason;
    };
    // The rows cover rejected values, options that need another option, options that exclude each
    // other, and names found invalid only once they are built. Each row gets --apply, and each
    // must exit 2 before anything is renamed.
    const std::vector<Case> cases{
        {{"--remove", "2"}, "--remove '2': takes COUNT@POSITION"},
        {{"--remove-last", "1000"}, "--remove-last '1000': takes a whole number from 0 to 999"},
        {{"--keep-last", "-1"}, "--keep-last '-1'"},
        {{"--remove-last", "1", "--keep-last", "2"}, "--keep-last '2': only one of --remove,"},
        {{"--insert", "x"}, "--insert 'x': takes TEXT@POSITION"},
        {{"--replace", "x"}, "--replace requires --find"},
        {{"--regex"}, "--regex requires --find"},
        {{"--path", "up"}, "--path 'up': takes one of add-last, add-first, all"},
        {{"--levels", "2"}, "--levels requires --path"},
        {{"--ext", "swap"}, "--ext 'swap': takes one of add, replace, delete"},
        {{"--text", "tab"}, "--text 'tab'"},
        {{"--case", "shout"}, "--case 'shout': takes one of upper, lower, title, sentence"},
        {{"--start", "1234567890"}, "--start '1234567890': takes a whole number"},
        {{"--step", ""}, "--step '': takes a whole number"},
        {{"--apply=no"}, "disallowed flag override"},
        {{"--insert", "*a@0"}, "Asterisk not valid for insert"},
        {{"--insert", "a*@0"}, "Rename creates invalid filenames"},  // the later check's message
        {{"--find", "a", "--replace", "b?"}, "Rename creates invalid filenames"},
        {{"--ext-text", "x/"}, "Rename creates invalid filenames"},
        {{"--template", "photo-$y"}, "Template creates duplicate filenames"},
        {{"--find", "(", "--regex"}, "Invalid regular expression"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<std::string> options = c.options;
        options.push_back("--apply");
        CliRun run = runCli(renameArgs(options, {tree.path("a.txt")}));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(namesIn(tree), (std::vector<std::string>{"a.txt"}));
    }
    // Without any path the run exits 2, even though the options themselves are valid.
    CliRun noPath = runCli({"rename", "--case", "upper"});
    EXPECT_EQ(noPath.exitCode, 2);
    EXPECT_NE(noPath.err.find("PATH is required"), std::string::npos) << noPath.err;
}

TEST(Help, ListsEveryRuleOption) {
    CliRun run = runCli({"rename", "--help"});

    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--remove", "--remove-last", "--keep-last", "--swap-first", "--swap-last",
          "--insert", "--find",        "--replace",   "--regex",      "--all",
          "--path",   "--levels",      "--ext",       "--ext-text",   "--text",
          "--case",   "--template",    "--start",     "--step",       "--apply"}) {
        // Each rule option must appear somewhere in the help text printed on standard output.
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace kestrix::e2e
