/*
 * Holds the settings file's schema as two tables, Keys for single values and Lists for numbered
 * lists, and moves values between the file's text and the targets' fields through them. A row's
 * slot is either a field accessor made by AT or a Combine value standing for one radio button.
 * getSetting and setSetting convert between the field and the SettingValue variant. readSetting
 * parses the text against the row's range and falls back to the row's default, and writeSetting
 * formats the value back. readList and writeList handle a list's size row, optional text key,
 * count key and numbered items. Within each Save group, table order is the order saveSettings
 * writes in.
 */
#include "core/config/SettingsSchema.h"

#include <algorithm>
#include <array>

namespace kestrix {

namespace {

using namespace std::string_view_literals;

// Merges lambdas into one visitor for std::visit. Each alternative of the visited variant must be
// matched by one of the operators, or by a generic one as in valueType.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// The target of a row, as a function from the targets to the field.
#define AT(field)                    \
    [](ConfigTargets & t) -> auto& { \
        return t.field;              \
    }

// A number outside a non-clamping range is rejected and the row's default applies; the clamping
// ranges pull it to the nearer bound. For example, StpInt=0 becomes 1 under Interval, while
// ComboRename=5 falls back to 0 under Selector2.
constexpr Range Selector4{0, 3, false};  // "Bytes", "KBytes", "MBytes", "GBytes"
constexpr Range Selector2{0, 1, false};  // "Template", "Rename"
constexpr Range AtLeastOne{1, std::numeric_limits<std::int32_t>::max(), true};
constexpr Range Interval{1, 1000000, true};
constexpr Range ListSize{0, MaxListEntries, true};
constexpr Range PointSize{0, 200, true};
constexpr Range Position{-100000, 100000, true};
constexpr Range Extent{0, 100000, true};

// Current as a default means the field's value before reading, so a missing or unusable key leaves
// the field as it was.
constexpr CurrentValue Current;
constexpr Use Option = Use::Option, NotScanToFile = Use::NotScanToFile, Window = Use::Window;
constexpr Save Early = Save::Early, Middle = Save::Middle, Late = Save::Late;

// Within a Save group, rows are written in the order listed here. findSettingKey returns the first
// row that matches both section and key. The Form, Form8 and Form10 rows share key names but not
// sections. The Or, And and Not rows all write to criteria.combine.
const SettingKey Keys[] = {
    // Written first by saveSettings: criteria, output fields, switches.
    {"Attr", "Y", AT(criteria.attrAny), true, Option, Early},
    {"Attr", "N", AT(criteria.attrNormal), true, Option, Early},
    {"Attr", "S", AT(criteria.attrSystem), true, Option, Early},
    {"Attr", "H", AT(criteria.attrHidden), true, Option, Early},
    {"Attr", "R", AT(criteria.attrReadOnly), true, Option, Early},
    {"Attr", "A", AT(criteria.attrArchive), true, Option, Early},
    {"Attr", "D", AT(criteria.includeDirectories), false, Option, Early},
    {"Attr", "O", AT(criteria.includeFilenames), true, Option, Early},
    {"File", "fp", AT(criteria.matchPath), false, Option, Early},
    {"File", "fn", AT(criteria.matchName), true, Option, Early},
    {"File", "fe", AT(criteria.matchExtension), true, Option, Early},
    {"File", "Subd", AT(criteria.scanSubDirectories), true, Option, Early},
    {"File", "RgEx", AT(criteria.regularExpression), false, Option, Early},
    {"File", "Case", AT(criteria.ignoreCase), true, Option, Early},
    {"Size", "mnb", AT(criteria.sizeMin.unit), 1, Option, Early, Selector4},
    {"Size", "mxb", AT(criteria.sizeMax.unit), 1, Option, Early, Selector4},
    {"Output", "Attr", AT(state.listAttr), true, Option, Early},
    {"Output", "Vol", AT(state.listVolume), true, Option, Early},
    {"Output", "Path", AT(state.listPath), true, Option, Early},
    {"Output", "Size", AT(state.listSize), true, Option, Early},
    {"Output", "Date", AT(state.listDate), true, Option, Early},
    {"Prefs", "Auto", AT(state.autoScan), true, NotScanToFile, Early},
    {"Confirm", "Condd", AT(confirm.deleteDirectory), true, Option, Early},
    {"Confirm", "Conrd", AT(confirm.renameDirectory), true, Option, Early},
    {"Confirm", "Conp", AT(confirm.purgeFile), true, Option, Early},
    {"Confirm", "Cond", AT(confirm.deleteFile), true, Option, Early},
    {"Confirm", "Conr", AT(confirm.renameFiles), true, Option, Early},
    {"Confirm", "Prer", AT(confirm.previewRename), true, Option, Early},
    {"Confirm", "Cona", AT(confirm.attribFiles), true, Option, Early},
    {"Confirm", "ConfirmEmpty", AT(confirm.emptyFiles), true, Option, Early},
    {"Form", "Swin", AT(state.saveWin), Current, Option, Early},
    {"Prefs", "Shst", AT(state.saveHist), false, Option, Early},
    {"Prefs", "Sfav", AT(state.saveFav), true, Option, Early},
    {"Prefs", "Logs", AT(state.logSave), false, Option, Early},
    {"Prefs", "RemRen", AT(state.rememberRename), false, Option, Early},
    {"Prefs", "UTF8", AT(state.utf8), true, Option, Early},
    {"Prefs", "ShowSystem", AT(window.showSystem), false, Option, Early},
    {"Prefs", "ShowHidden", AT(window.showHidden), false, Option, Early},
    {"Prefs", "SuppressPopUpMsg", AT(state.suppressPopUpMsg), false, Option, Early},
    {"Prefs", "CalcDirSize", AT(state.calcDirSize), false, Option, Early},
    {"Prefs", "Progress", AT(state.showProgress), true, Option, Early},
    {"Prefs", "Hint", AT(state.showHints), false, Option, Early},
    {"Prefs", "Rename", AT(state.showRename), false, Option, Early},
    {"Prefs", "ComboRename", AT(window.comboRename), 0, Option, Early, Selector2},
    {"Prefs", "SysTray", AT(state.sysTray), false, Option, Early},
    {"Prefs", "Preview", AT(state.showPreview), true, Option, Early},
    {"Prefs", "Sdir", AT(state.saveDir), false, Option, Early},
    {"Prefs", "dDir", AT(state.startupDir), Current, Use::StartFolder, Early},
    {"Output", "Sort", AT(state.sortOutput), "P"sv, NotScanToFile, Early},

    // After the lists: paths, limits, the output file's form.
    {"Prefs", "Arch", AT(state.saveName), Current, Option, Middle},
    {"Prefs", "OpenWithDir", AT(state.openWithDir), Current, Option, Middle},
    {"Prefs", "TargetDir", AT(state.targetDir), Current, Option, Middle},
    {"Prefs", "Limit", AT(state.itemLimit), 500000, Option, Middle, AtLeastOne},
    {"Output", "Sep", AT(state.outputSep), "\t"sv, Option, Middle},
    {"Output", "Hdr2", AT(state.header2), "- "sv, Option, Middle},
    {"Output", "Prep", AT(state.printReport), true, Option, Middle},
    {"Output", "Plst", AT(state.printList), false, Option, Middle},
    {"Prefs", "Or", Combine::Or, true, Option, Middle},
    {"Prefs", "And", Combine::And, false, Option, Middle},
    {"Prefs", "Not", Combine::Not, false, Option, Middle},
    {"Prefs", "StpInt", AT(state.stopIntvl), 100, Option, Middle, Interval},
    {"Output", "QStr", AT(state.quotes), false, Option, Middle},
    {"Output", "Titl", AT(state.titles), false, Option, Middle},
    {"Output", "Hdrs", AT(state.headers), true, Option, Middle},
    {"Output", "Stat", AT(state.statistics), true, Option, Middle},
    {"Output", "LScan", AT(state.listScan), false, Option, Middle},
    {"Prefs", "RSStr", AT(state.resetScanString), false, Option, Middle},
    {"Output", "Prompt", AT(state.outFilePrompt), true, Option, Middle},
    {"Output", "Append", AT(state.outFileAppend), false, Option, Middle},
    {"Output", "Replace", AT(state.outFileReplace), false, Option, Middle},
    {"Prefs", "ComboComp", AT(state.comboComp), false, Option, Middle},
    {"Prefs", "ComboSort", AT(state.comboSort), false, Option, Middle},

    // After the version stamp.
    {"Prefs", "Sinc", AT(state.saveIncList), true, Option, Late},
    {"Prefs", "Sexc", AT(state.saveExcList), true, Option, Late},
    {"Prefs", "Sflst", AT(state.saveFileList), true, Option, Late},
    {"Prefs", "SkipIntro", AT(window.skipIntro), false, Option, Late},
    {"Prefs", "FontName", AT(state.userFont.name), Current, Option, Late},
    {"Prefs", "FontSize", AT(state.userFont.pointSize), Current, Option, Late, PointSize},
    {"Prefs", "RetrieveVolumename", AT(state.retrieveVolumename), true, Option, Late},
    {"Prefs", "ScanIncList", AT(state.scanIncList), false, Option, Late},
    {"Output", "GluePath", AT(state.gluePath), true, Option, Late},
    {"Prefs", "AddressSize", AT(state.addressSize), 17, Use::ListSize, Late, ListSize},
    {"Prefs", "SaveAddr", AT(state.saveAddr), true, Option, Late},
    {"Prefs", "Cust1", AT(state.custOpt[0]), Current, Option, Late},
    {"Prefs", "Cust2", AT(state.custOpt[1]), Current, Option, Late},
    {"Prefs", "Cust3", AT(state.custOpt[2]), Current, Option, Late},
    {"Prefs", "Cust4", AT(state.custOpt[3]), Current, Option, Late},
    {"Prefs", "Cust5", AT(state.custOpt[4]), Current, Option, Late},
    {"Prefs", "IncrScan", AT(criteria.appendResults), false, NotScanToFile, Late},
    {"Output", "CSV", AT(state.saveCSV), false, Option, Late},

    // Written with their lists only.
    {"Prefs", "Fav1", AT(state.favouritesSize), 17, Use::ListSize, Save::Never, ListSize},
    {"Prefs", "Hist", AT(state.historySize), 17, Use::ListSize, Save::Never, ListSize},

    // Written at shut-down only.
    {"Form", "WinT", AT(window.top), Current, Window, Save::Never, Position},
    {"Form", "WinL", AT(window.left), Current, Window, Save::Never, Position},
    {"Form", "WinH", AT(window.height), Current, Window, Save::Never, Extent},
    {"Form", "WinW", AT(window.width), Current, Window, Save::Never, Extent},
    {"Form", "Theme", AT(window.themeName), "Windows"sv, Window},
    {"Form", "Split", AT(window.split), Current, Window, Save::Never, Extent},
    {"Form", "Split2", AT(window.split2), Current, Window, Save::Never, Extent},
    {"Form8", "WinT", AT(state.form8Top), MainWindowValue{&WindowSettings::top}, Window,
     Save::Never, Position},
    {"Form8", "WinL", AT(state.form8Left), MainWindowValue{&WindowSettings::left}, Window,
     Save::Never, Position},
    {"Form8", "WinH", AT(state.form8Height), MainWindowValue{&WindowSettings::height}, Window,
     Save::Never, Extent},
    {"Form8", "WinW", AT(state.form8Width), MainWindowValue{&WindowSettings::width}, Window,
     Save::Never, Extent},
    {"Form10", "WinT", AT(state.form10Top), MainWindowValue{&WindowSettings::top}, Window,
     Save::Never, Position},
    {"Form10", "WinL", AT(state.form10Left), MainWindowValue{&WindowSettings::left}, Window,
     Save::Never, Position},
    {"Form10", "WinH", AT(state.form10Height), MainWindowValue{&WindowSettings::height}, Window,
     Save::Never, Extent},
    {"Form10", "WinW", AT(state.form10Width), MainWindowValue{&WindowSettings::width}, Window,
     Save::Never, Extent},
    {"Prefs", "mDir", AT(state.mruDir), Current, Use::Remembered},
};

// The bookmarks row is read even while saveFav is off and has no text key. Its items start at
// F1txt3, and four are read when F1txtn is missing. The scan and address histories start at index
// 0, with a count default of 1, and also carry a text key.
const ListKeys Lists[] = {
    {"Bookmarks_saved", AT(state.saveFav), true, "Fav1", "", nullptr, "F1txtn", 4, "F1txt", 3,
     AT(histories.bookmarks)},
    {"History_saved", AT(state.saveHist), false, "Hist", "Scan", AT(criteria.scanArgument), "Scann",
     1, "Scan", 0, AT(state.scanHistory)},
    {"Address_saved", AT(state.saveAddr), false, "AddressSize", "Addr", AT(histories.addressText),
     "Addrn", 1, "Addr", 0, AT(histories.addresses)},
};

#undef AT

// Text gives 0, so a string stored into a numeric or boolean field becomes 0 or false rather than
// being refused.
std::int64_t integerOf(const SettingValue& value) {
    if (const auto* n = std::get_if<std::int64_t>(&value))
        return *n;
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? 1 : 0;
    return 0;
}

// The key's default as a value of its type, taken from the targets where it is not fixed.
SettingValue fallbackValue(const SettingKey& key, ConfigTargets& targets) {
    // MainWindowValue takes the named main-window member, so a Form8 or Form10 key missing from
    // the file starts from the main window's position or size. Fixed int defaults are widened to
    // int64.
    return std::visit(
        Overloaded{
            [&](CurrentValue) { return getSetting(key, targets); },
            [](bool b) { return SettingValue(b); },
            [](std::int32_t n) { return SettingValue(std::int64_t(n)); },
            [](std::string_view s) { return SettingValue(std::string(s)); },
            [&](MainWindowValue m) { return SettingValue(std::int64_t(targets.window.*m.field)); },
        },
        key.fallback);
}

std::string indexedKey(std::string_view base, int index) {
    // For example, ("Scan", 0) gives "Scan0" and ("F1txt", 3) gives "F1txt3".
    return std::string(base) + std::to_string(index);
}

}  // namespace

std::span<const SettingKey> settingKeys() {
    return Keys;
}

// Linear search, giving null when no row matches. readList and writeList look up their size keys
// (Fav1, Hist, AddressSize) here, and each of these has a row.
const SettingKey* findSettingKey(std::string_view section, std::string_view key) {
    for (const SettingKey& row : Keys) {
        if (row.section == section && row.key == key)
            return &row;
    }
    return nullptr;
}

// Layout counts as text because it is stored as one character, and Combine as boolean. int, int64
// and SizeUnit fields fall to the generic case as integers.
ValueType valueType(const SettingKey& key) {
    return std::visit(Overloaded{
                          [](FieldRef<bool>) { return ValueType::Boolean; },
                          [](Combine) { return ValueType::Boolean; },
                          [](FieldRef<std::string>) { return ValueType::Text; },
                          [](FieldRef<Layout>) { return ValueType::Text; },
                          [](auto) { return ValueType::Integer; },
                      },
                      key.slot);
}

// A Combine row reports whether it is the current selection, so only the selected one of Or, And
// and Not is written as 1.
SettingValue getSetting(const SettingKey& key, ConfigTargets& targets) {
    return std::visit(
        Overloaded{
            [&](FieldRef<bool> f) { return SettingValue(f(targets)); },
            [&](FieldRef<int> f) { return SettingValue(std::int64_t(f(targets))); },
            [&](FieldRef<std::int64_t> f) { return SettingValue(f(targets)); },
            [&](FieldRef<std::string> f) { return SettingValue(f(targets)); },
            [&](FieldRef<Layout> f) {
                // The enumerator's underlying value becomes one character, which layoutFromChar
                // turns back into the enumerator when reading.
                return SettingValue(std::string(1, static_cast<char>(f(targets))));
            },
            [&](FieldRef<SizeUnit> f) { return SettingValue(std::int64_t(f(targets))); },
            [&](Combine c) { return SettingValue(targets.criteria.combine == c); },
        },
        key.slot);
}

// Returns false when the value does not suit the field, so that readSetting can store the fallback
// instead.
bool setSetting(const SettingKey& key, ConfigTargets& targets, const SettingValue& value) {
    return std::visit(
        Overloaded{
            [&](FieldRef<bool> f) { return f(targets) = integerOf(value) != 0, true; },
            [&](FieldRef<int> f) { return f(targets) = int(integerOf(value)), true; },
            [&](FieldRef<std::int64_t> f) { return f(targets) = integerOf(value), true; },
            [&](FieldRef<std::string> f) {
                const auto* text = std::get_if<std::string>(&value);
                if (text != nullptr)
                    f(targets) = *text;
                return text != nullptr;
            },
            [&](FieldRef<Layout> f) {
                const auto* text = std::get_if<std::string>(&value);
                Layout layout{};
                // Anything other than a single character that layoutFromChar recognises is
                // refused.
                if (text == nullptr || text->size() != 1 || !layoutFromChar((*text)[0], layout))
                    return false;
                f(targets) = layout;
                return true;
            },
            [&](FieldRef<SizeUnit> f) {
                const std::int64_t n = integerOf(value);
                // Only 0 to 3 are accepted, the four units of Selector4.
                if (n < 0 || n > 3)
                    return false;
                f(targets) = static_cast<SizeUnit>(n);
                return true;
            },
            // A radio button is switched on by its key; switching it off needs another one on.
            [&](Combine c) {
                // The rows are read in the order Or, And, Not, so when several are 1 in the file,
                // the last one read wins. When all three are 0, the earlier selection stays.
                // Example: Or=0, And=1, Not=1 selects Not.
                if (integerOf(value) != 0)
                    targets.criteria.combine = c;
                return true;
            },
        },
        key.slot);
}

// Text keys take the raw string as it stands. Other keys keep the fallback unless parseIniInteger
// succeeds. Booleans treat any non-zero number as true. Integers outside the range are clamped or,
// for non-clamping ranges, left at the fallback. Examples: Limit=0 becomes 1 under AtLeastOne;
// mnb=7 keeps the default 1 (KBytes).
void readSetting(const SettingKey& key, const IniDocument& document, ConfigTargets& targets) {
    // This is taken before anything changes, so for a Current row it is the field's value on
    // entry.
    const SettingValue fallback = fallbackValue(key, targets);
    const std::optional<std::string> raw = document.value(key.section, key.key);
    SettingValue value = fallback;
    if (raw && valueType(key) == ValueType::Text) {
        value = *raw;
    } else if (raw) {
        if (const auto number = parseIniInteger(*raw)) {
            if (valueType(key) == ValueType::Boolean)
                value = *number != 0;
            else if (*number >= key.range.min && *number <= key.range.max)
                value = std::int64_t(*number);
            else if (key.range.clamp)
                value = std::int64_t(std::clamp(*number, key.range.min, key.range.max));
        }
    }
    // A value that the field refuses, such as a Sort letter that layoutFromChar does not know, is
    // replaced by the fallback. For a Current row, that writes back the field's own earlier value.
    if (!setSetting(key, targets, value))
        setSetting(key, targets, fallback);
}

// Booleans are written as "1" or "0", integers in decimal and text as it stands. A write that the
// document refuses is logged as Config_refused= followed by section/key, and the call gives false.
bool writeSetting(const SettingKey& key, IniDocument& document, ConfigTargets& targets,
                  ActivityLog& log) {
    const SettingValue value = getSetting(key, targets);
    std::string text;
    if (const auto* s = std::get_if<std::string>(&value))
        text = *s;
    else if (const auto* b = std::get_if<bool>(&value))
        text = *b ? "1" : "0";
    else
        text = std::to_string(std::get<std::int64_t>(value));
    if (document.write(key.section, key.key, text))
        return true;
    log.addLog("Config_refused=" + std::string(key.section) + "/" + std::string(key.key));
    return false;
}

std::span<const ListKeys> listKeys() {
    return Lists;
}

void readList(const ListKeys& list, const IniDocument& document, ConfigTargets& targets) {
    // A list without readAlways is left untouched, items included, while its save switch is off.
    if (!list.readAlways && !list.saved(targets))
        return;
    // The current text serves as the fallback, so a missing key keeps it.
    if (list.text != nullptr)
        list.text(targets) = document.readText(PrefsSection, list.textKey, list.text(targets));
    // The size row is read first so that the limit below is the one just loaded.
    const SettingKey* size = findSettingKey(PrefsSection, list.sizeKey);
    readSetting(*size, document, targets);
    const std::int32_t stored =
        document.readInteger(PrefsSection, list.countKey, list.countFallback);
    const std::int64_t limit = integerOf(getSetting(*size, targets));
    // The stored count is clamped to 0..MaxListEntries and then cut to the list's size. For
    // example, Scann=5 with Hist=3 reads only Scan0 to Scan2.
    const int count = static_cast<int>(
        std::min<std::int64_t>(std::clamp(stored, std::int32_t(0), MaxListEntries), limit));
    std::vector<std::string>& items = list.items(targets);
    items.clear();
    for (int i = list.firstIndex; i < list.firstIndex + count; ++i) {
        std::string entry = document.readText(PrefsSection, indexedKey(list.itemKey, i), "");
        // Empty entries are dropped, so the list can end up shorter than the count, with later
        // entries moving up.
        if (!entry.empty())
            items.push_back(std::move(entry));
    }
}

bool writeList(const ListKeys& list, IniDocument& document, ConfigTargets& targets,
               ActivityLog& log) {
    // Unlike readList, nothing is written while the switch is off, the bookmarks included, so the
    // file's earlier entries stay as they are.
    if (!list.saved(targets))
        return false;
    writeSetting(*findSettingKey(PrefsSection, list.sizeKey), document, targets, log);
    auto refused = [&](std::string_view key) {
        log.addLog("Config_refused=" + std::string(PrefsSection) + "/" + std::string(key));
    };
    if (list.text != nullptr && !document.write(PrefsSection, list.textKey, list.text(targets)))
        refused(list.textKey);
    // The index moves on only after an accepted write, so refused entries leave no gap, and the
    // count holds the entries actually stored. For example, three bookmarks become F1txt3 to
    // F1txt5 with F1txtn=3.
    int index = list.firstIndex;
    for (const std::string& entry : list.items(targets)) {
        const std::string key = indexedKey(list.itemKey, index);
        if (document.write(PrefsSection, key, entry))
            ++index;
        else
            refused(list.itemKey);
    }
    // Keys left over from a longer earlier list stay in the file but lie beyond this count, so
    // readList never reaches them.
    document.writeInteger(PrefsSection, list.countKey, index - list.firstIndex);
    return true;
}

}  // namespace kestrix
