#include "core/rename/RenameTarget.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/base/LocaleCase.h"
#include "core/base/Text.h"
#include "core/scan/RegexSearch.h"

namespace kestrix {

namespace {

// A text seen as characters (a valid UTF-8 sequence, or a byte outside one), so that counts
// and positions never cut a character in two.
class Characters {
public:
    explicit Characters(std::string_view text) : text_(text), bounds_(characterBounds(text)) {}

    std::size_t size() const { return bounds_.size() - 1; }
    // The characters from `from` up to, not including, `to`.
    std::string_view slice(std::size_t from, std::size_t to) const {
        return text_.substr(bounds_[from], bounds_[to] - bounds_[from]);
    }
    // A count of the rules cut to the text's length.
    std::size_t cut(int count) const {
        return std::min(static_cast<std::size_t>(std::max(count, 0)), size());
    }

private:
    std::string_view text_;
    std::vector<std::size_t> bounds_;
};

std::string joined(std::string_view a, std::string_view b) {
    std::string out(a);
    out += b;
    return out;
}

// Group (1)'s chosen operation on the base name.
std::string withNameOperation(const std::string& name, const RenameRules& rules) {
    const Characters chars(name);
    const std::size_t length = chars.size();
    switch (rules.nameOperation) {
        case NameOperation::Skip:
            return name;
        case NameOperation::Remove: {
            const int count = rules.removeCount;
            const int position = rules.removeAfter;
            if (count <= 0 || position < 1 || static_cast<std::size_t>(position) > length)
                return name;
            const std::size_t from = static_cast<std::size_t>(position) - 1;
            const std::size_t to = from + std::min(static_cast<std::size_t>(count), length - from);
            return joined(chars.slice(0, from), chars.slice(to, length));
        }
        case NameOperation::RemoveLast:
            return std::string(chars.slice(0, length - chars.cut(rules.lastCount)));
        case NameOperation::KeepLast:
            return std::string(chars.slice(length - chars.cut(rules.lastCount), length));
        case NameOperation::SwapFirst: {
            const std::size_t n = chars.cut(rules.swapCount);
            return joined(chars.slice(n, length), chars.slice(0, n));
        }
        case NameOperation::SwapLast: {
            const std::size_t n = chars.cut(rules.swapCount);
            return joined(chars.slice(length - n, length), chars.slice(0, length - n));
        }
    }
    return name;
}

// The find pattern compiled once for the lines of a run, not once for every line.
const RegexSearch& findPattern(const std::string& pattern) {
    thread_local std::string cachedPattern;
    thread_local std::unique_ptr<RegexSearch> cached;
    if (!cached || cachedPattern != pattern) {
        cached = std::make_unique<RegexSearch>(pattern, false);
        cachedPattern = pattern;
    }
    return *cached;
}

// Group (1)'s Find and Replace.
std::string withFindAndReplace(const std::string& name, const RenameRules& rules) {
    if (rules.findText.empty())
        return name;
    const bool wholeName = rules.findText == "*.*";
    if (rules.regex)
        return findPattern(wholeName ? ".*" : rules.findText).substitute(name, rules.replaceText);
    if (wholeName)
        return rules.replaceText;
    return replaceIgnoringCase(name, rules.findText, rules.replaceText, rules.replaceAll);
}

// Group (2): levels of the item's folder in front of the name, joined by "_".
std::string withPathLevels(const std::string& name, std::string_view dir,
                           const RenameRules& rules) {
    const std::vector<std::string> levels = splitPath(dir);
    const std::size_t all = levels.size();
    const auto n = static_cast<std::size_t>(std::max(rules.levels, 0));
    std::size_t first = 0, count = all;
    if (rules.pathOperation == PathOperation::AddLast) {
        count = std::min(n, all);
        first = all - count;
    } else if (rules.pathOperation == PathOperation::AddFirst) {
        count = std::min(n + 1, all);  // the first level is always the empty one
    }
    std::string out;
    for (std::size_t i = first; i < first + count; ++i)
        out += levels[i];
    out += '_';
    out += name;
    std::replace(out.begin(), out.end(), PathSeparator, '_');
    if (out.front() == '_')
        out.erase(0, 1);
    return out;
}

void replaceEvery(std::string& text, std::string_view find, std::string_view replacement) {
    for (auto at = text.find(find); at != std::string::npos;
         at = text.find(find, at + replacement.size())) {
        text.replace(at, find.size(), replacement);
    }
}

bool isTitleSeparator(char c) {
    return std::string_view(" &()-.[]_{}").find(c) != std::string_view::npos;
}

bool isAsciiLower(char c) {
    return c >= 'a' && c <= 'z';
}

// Group (4)'s case. Title and Sentence case raise ASCII letters only: the separators and a-z
// are ASCII, so they are found byte by byte without decoding.
std::string withCase(const std::string& name, CaseOperation operation) {
    switch (operation) {
        case CaseOperation::Skip:
            return name;
        case CaseOperation::Upper:
            return localeUpper(name);
        case CaseOperation::Lower:
            return localeLower(name);
        case CaseOperation::Title: {
            std::string out = localeLower(name);
            for (std::size_t i = 0; i < out.size(); ++i) {
                if ((i == 0 || isTitleSeparator(out[i - 1])) && isAsciiLower(out[i]))
                    out[i] = asciiUpper(out[i]);
            }
            return out;
        }
        case CaseOperation::Sentence: {
            std::string out = localeLower(name);
            if (!out.empty() && isAsciiLower(out[0]))
                out[0] = asciiUpper(out[0]);
            return out;
        }
    }
    return name;
}

// The piece the Insert text adds: the text expanded as a template for the item, without the
// folder and extension that the expansion puts around it. Exactly those are taken off, so that
// dots of the text itself stay even where the item has no extension to strip.
std::optional<std::string> expandedInsert(std::string_view attr, const std::string& fullPath,
                                          std::int64_t number, const RenameRules& rules,
                                          TemplateSources& sources) {
    const std::string expanded =
        renameFromTemplate(attr, fullPath, rules.insertText, number, sources);
    if (expanded == TemplateError)
        return std::nullopt;
    const std::size_t prefix = directoryPart(fullPath).size();
    const std::size_t suffix = attr == "." ? 0 : extensionOf(fullPath).size();
    return expanded.substr(prefix, expanded.size() - prefix - suffix);
}

constexpr std::string_view TemplateFailed = "The template could not be expanded";

}  // namespace

std::string nameRefusal(std::string_view name) {
    if (name.empty())
        return "The new name is empty";
    if (name == "." || name == "..")
        return "\"" + std::string(name) + "\" cannot be a name";
    if (name.find(PathSeparator) != std::string_view::npos)
        return "A name cannot hold \"/\"";
    if (name.find('\0') != std::string_view::npos)
        return "A name cannot hold a NUL byte";
    if (name.size() > MaxNameBytes)
        return "The new name is longer than " + std::to_string(MaxNameBytes) + " bytes";
    return {};
}

RenameTarget computeRenameTarget(std::string_view attr, const std::string& fullPath,
                                 std::int64_t number, const RenameRules& rules,
                                 TemplateSources& sources) {
    RenameTarget target;
    target.directory = attr == ".";
    target.fromPath = fullPath;

    // The base name and extension; a folder's whole name is its base, dots included.
    const std::string dir(directoryPart(fullPath));
    const std::string_view wholeName = lastComponent(fullPath);
    const std::string extension(extensionOf(wholeName));
    std::string newName(
        target.directory ? wholeName : wholeName.substr(0, wholeName.size() - extension.size()));

    // Group (1): the chosen operation, Insert, then Find and Replace.
    newName = withNameOperation(newName, rules);
    if (!rules.insertText.empty() && rules.insertAt >= 0) {
        const Characters chars(newName);
        const auto at = static_cast<std::size_t>(rules.insertAt);
        if (at <= chars.size()) {
            const std::optional<std::string> piece =
                expandedInsert(attr, fullPath, number, rules, sources);
            if (!piece) {
                target.toPath = TemplateError;
                target.refusal = TemplateFailed;
                return target;
            }
            newName = joined(chars.slice(0, at), *piece).append(chars.slice(at, chars.size()));
        }
    }
    newName = withFindAndReplace(newName, rules);

    // Group (2) goes on from the name group (1) built.
    if (rules.pathOperation != PathOperation::Skip)
        newName = withPathLevels(newName, dir, rules);

    // Group (3).
    std::string newExtension = extension;
    if (rules.extensionOperation != ExtensionOperation::Skip) {
        const std::string& text = rules.extensionText;
        if (!text.empty())
            newExtension = startsWith(text, ".") ? text : "." + text;
        if (rules.extensionOperation == ExtensionOperation::Add)
            newName += extension;
        else if (rules.extensionOperation == ExtensionOperation::Delete)
            newExtension.clear();
    }

    // Group (4), on the base name only.
    if (rules.percent20IntoBlank)
        replaceEvery(newName, "%20", " ");
    if (rules.underscoreIntoBlank)
        replaceEvery(newName, "_", " ");
    if (rules.dotIntoBlank)
        replaceEvery(newName, ".", " ");
    if (rules.blankIntoMinus)
        replaceEvery(newName, " ", "-");
    newName = withCase(newName, rules.caseOperation);

    // The new path, then group (5) on it. The checksums read the item's own file: the
    // provisional path names no file yet.
    target.toPath = dir + newName + (target.directory ? std::string() : newExtension);
    if (!rules.templateText.empty()) {
        target.toPath = renameFromTemplate(attr, target.toPath, rules.templateText, number, sources,
                                           target.fromPath);
        if (target.toPath == TemplateError) {
            target.refusal = TemplateFailed;
            return target;
        }
    }

    // The name is checked as a whole, from the item's folder on: a "/" anywhere in it counts.
    target.unchanged = target.toPath == target.fromPath;
    if (!target.unchanged)
        target.refusal = nameRefusal(std::string_view(target.toPath).substr(dir.size()));
    return target;
}

std::vector<std::string> splitPath(std::string_view pathName) {
    const std::string path = withTrailingSeparator(std::string(pathName));
    std::vector<std::string> levels;
    std::size_t at = path.find(PathSeparator);
    if (at + 1 >= path.size())
        return levels;  // the only separator is the final one
    // A level per separator: the first is empty, each other one runs from a separator up to
    // the next. Whatever stands before the first separator is never a level.
    levels.emplace_back();
    for (std::size_t next = path.find(PathSeparator, at + 1); next != std::string::npos;
         at = next, next = path.find(PathSeparator, at + 1)) {
        levels.push_back(path.substr(at, next - at));
    }
    return levels;
}

std::string withCollisionSuffix(const std::string& fromPath, std::string toPath, bool directory,
                                const std::function<bool(const std::string&)>& taken) {
    // A change of letter case alone renames the entry onto itself where the file system
    // ignores case; it never needs a suffix.
    if (equalsIgnoringCase(fromPath, toPath))
        return toPath;
    const std::string dir(directoryPart(toPath));
    // Each suffix goes before the extension of the name it is added to, so they pile up:
    // "a (0).txt", "a (0) (1).txt". A name grown past what a folder entry holds is taken by
    // nothing; the rename then says it is too long.
    for (std::int64_t i = 0; lastComponent(toPath).size() <= MaxNameBytes && taken(toPath); ++i) {
        const std::string_view name = lastComponent(toPath);
        const std::string extension(directory ? std::string_view{} : extensionOf(name));
        const std::string base(name.substr(0, name.size() - extension.size()));
        toPath = dir + base + " (" + std::to_string(i) + ")" + extension;
    }
    return toPath;
}

}  // namespace kestrix
