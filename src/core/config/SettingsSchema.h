#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/config/ConfigTargets.h"
#include "core/config/IniDocument.h"

namespace kestrix {

// Where a key's value lives. The alternative gives the key's type in the file: bool is
// Boolean; int, int64 and SizeUnit are Integer; string and Layout are text. A Combine names
// the radio button of the criteria's "Or " / "And" / "Not" group that the Boolean key stands for.
template <class T>
using FieldRef = T& (*)(ConfigTargets&);
using Slot = std::variant<FieldRef<bool>, FieldRef<int>, FieldRef<std::int64_t>,
                          FieldRef<std::string>, FieldRef<Layout>, FieldRef<SizeUnit>, Combine>;

// Defaults other than a fixed value.
struct CurrentValue {};   // whatever the target holds when the key is read
struct MainWindowValue {  // the main window's geometry as just read (the two dialogs' keys)
    int WindowSettings::*field;
};
using Fallback = std::variant<CurrentValue, bool, std::int32_t, std::string_view, MainWindowValue>;

// When a key is read and written.
enum class Use {
    Option,         // read by every setDefaults
    NotScanToFile,  // the same, but neither read nor written in scan-to-file mode
    Window,         // read at start-up when "Save Window Position and Size" is on; written at
                    // shut-down under the same switch
    ListSize,       // the size of a list: read and written with the list (ListKeys)
    StartFolder,    // read only when not empty
    Remembered,     // read when "Save Most Recently Used Directory" is on and the value is not
                    // empty; written at shut-down under the same switch
};

// Which group of saveSettings writes a key: ahead of the lists, after them, or after the
// version stamp. Keys of the window and the remembered folder are written at shut-down only.
enum class Save { Never, Early, Middle, Late };

// The accepted range of an Integer key. Outside it the value is clamped, or with
// `clamp` false (selector indexes) taken as bad, so the default applies.
struct Range {
    std::int32_t min = std::numeric_limits<std::int32_t>::min();
    std::int32_t max = std::numeric_limits<std::int32_t>::max();
    bool clamp = true;
};

struct SettingKey {
    std::string_view section;
    std::string_view key;
    Slot slot;
    Fallback fallback;  // the value for a missing or bad entry
    Use use = Use::Option;
    Save save = Save::Never;
    Range range = {};
};

enum class ValueType { Boolean, Integer, Text };
using SettingValue = std::variant<bool, std::int64_t, std::string>;

// Every scalar key of the settings file, in the order saveSettings writes them (shut-down-only
// keys last). The reader walks it in this order too: each switch is read before the keys it
// governs.
std::span<const SettingKey> settingKeys();
// The row of a key (section and key match exactly as spelt in the table); nullptr when none.
const SettingKey* findSettingKey(std::string_view section, std::string_view key);

ValueType valueType(const SettingKey& key);
SettingValue getSetting(const SettingKey& key, ConfigTargets& targets);
// False when the value does not fit the target (a layout other than P - F S D); the target then
// keeps its value.
bool setSetting(const SettingKey& key, ConfigTargets& targets, const SettingValue& value);

// Reads one key into its target: its value, or its default when the key is missing or its
// value is bad; an Integer outside its range is clamped (or bad). Ignores the row's Use.
void readSetting(const SettingKey& key, const IniDocument& document, ConfigTargets& targets);
// Writes one key from its target. False when the value holds a line break: the key is not
// written (the file keeps what it had) and "Config_refused=" + section/key is logged.
bool writeSetting(const SettingKey& key, IniDocument& document, ConfigTargets& targets,
                  ActivityLog& log);

// An indexed list in the section "Prefs": a count key and the entries item + index (decimal,
// no leading zeros) from `firstIndex` on. A writer writes the count and the entries but leaves
// keys above a shrunk count alone; no reader looks past the count.
struct ListKeys {
    std::string_view logKey;     // logged with "=Yes" when shut-down wrote the list
    FieldRef<bool> saved;        // the switch: the list is written only when it is on
    bool readAlways;             // read whatever the switch says
    std::string_view sizeKey;    // the most entries read (a ListSize row of settingKeys)
    std::string_view textKey;    // the text of the list's box; empty when there is none
    FieldRef<std::string> text;  // nullptr when there is none
    std::string_view countKey;
    std::int32_t countFallback;
    std::string_view itemKey;
    int firstIndex;
    FieldRef<std::vector<std::string>> items;
};

// The bookmarks, the scan history and the address history.
std::span<const ListKeys> listKeys();

// The most entries a list or a count may claim, whatever a hand-edited file says.
inline constexpr std::int32_t MaxListEntries = 1000;

void readList(const ListKeys& list, const IniDocument& document, ConfigTargets& targets);
// Writes the size, the box text, the entries and the count, when the list's switch is on.
// Entries holding a line break are left out (and logged), so the indexes stay without gaps.
// False when the switch is off.
bool writeList(const ListKeys& list, IniDocument& document, ConfigTargets& targets,
               ActivityLog& log);

inline constexpr std::string_view PrefsSection = "Prefs";

}  // namespace kestrix
