/*
 * Wraps CLI11 so that each option's value goes to a caller-supplied reader the moment it is
 * parsed, which makes options act in the order they are given. A reader's non-empty Problem
 * becomes a `CLI::ValidationError` naming the option and its value. Switches refuse a value,
 * positional paths are required and must not be empty, and `splitList` splits comma lists for the
 * readers.
 */
#include "app/cli/OptionHelpers.h"

#include <memory>
#include <utility>

namespace kestrix::cli {

CLI::Option* addValueOption(CLI::App& command, const std::string& names,
                            const std::string& valueName, const std::string& description,
                            std::function<Problem(const std::string&)> take) {
    // The option's name as messages show it ("--mask"), known once the option is made.
    auto shownName = std::make_shared<std::string>();
    // The name is held behind a shared pointer because the callback is built before `add_option`
    // creates the option; it is filled in just after and read only when the callback runs.
    CLI::callback_t read = [shownName, take = std::move(take)](const CLI::results_t& values) {
        // The first refused value throws, so values after it are never read.
        for (const std::string& value : values) {
            if (Problem problem = take(value); !problem.empty()) {
                throw CLI::ValidationError(*shownName + " '" + value + "': " + problem);
            }
        }
        return true;
    };
    CLI::Option* option = command.add_option(names, std::move(read), description);
    option->type_name(valueName);
    *shownName = option->get_name();
    // Runs `take` as the option is met, once for every time it is given.
    return option->trigger_on_parse();
}

CLI::Option* addSwitch(CLI::App& command, const std::string& names, const std::string& description,
                       std::function<void()> take) {
    // `disable_flag_override` is what makes CLI11 refuse "--switch=value".
    return command.add_flag_callback(names, std::move(take), description)
        ->disable_flag_override()
        ->trigger_on_parse();
}

CLI::Option* addPaths(CLI::App& command, const std::string& name, const std::string& description,
                      std::vector<std::string>& paths) {
    return command.add_option(name, paths, description)
        ->required()
        ->check(
            [](const std::string& path) {
                // CLI11 treats a non-empty returned string as the failure message.
                return path.empty() ? std::string("an empty path names nothing") : std::string();
            },
            "", "not empty");
}

// For example, "r,,h" gives "r", "" and "h"; "r," gives "r" and ""; and "" gives nothing.
std::vector<std::string_view> splitList(std::string_view text) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        std::size_t comma = text.find(',');
        items.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
        if (text.empty()) {
            items.emplace_back();  // "name," names an empty item, which the caller refuses
        }
    }
    return items;
}

}  // namespace kestrix::cli
