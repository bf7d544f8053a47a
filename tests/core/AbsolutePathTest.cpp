/*
 * Table-driven test of absoluteTypedPath(typed, home, base). Each row gives the typed text, the
 * home folder and the base folder for relative paths, and the expected absolute path.
 */
#include "core/base/AbsolutePath.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

TEST(AbsolutePathTest, TypedPathsBecomeAbsoluteOrAreRefused) {
    struct Case {
        const char* name;
        const char* typed;
        const char* home;
        const char* base;
        const char* expected;  // "" = refused
    };
    // The rows show the rules. Only "~" alone or "~/" starts at home, and a name like "~bob" is
    // relative. Dot components are resolved as text and cannot climb above "/". A trailing
    // separator is kept. Odd bytes pass through unchanged. Text is refused when it is empty, or
    // when the home or base it needs is empty or not absolute.
    const Case cases[] = {
        {"absolute stays as typed", "/data/x/", "/home/u", "/w/", "/data/x/"},
        {"relative starts at the base", "odd", "/home/u", "/w/", "/w/odd"},
        {"dot components resolve by text", "./a/../b/", "/home/u", "/w/v/", "/w/v/b/"},
        {"above the root stays at the root", "../../..", "/home/u", "/w/", "/"},
        {"tilde alone is the home folder", "~", "/home/u", "/w/", "/home/u"},
        {"tilde slash keeps its separator", "~/", "/home/u/", "/w/", "/home/u/"},
        {"tilde path starts at home", "~/Music/a b", "/home/u", "/w/", "/home/u/Music/a b"},
        {"tilde name is an ordinary name", "~bob", "/home/u", "/w/", "/w/~bob"},
        {"tilde without a home is refused", "~/x", "", "/w/", ""},
        {"relative without a base is refused", "odd", "/home/u", "", ""},
        {"relative base is refused", "odd", "/home/u", "w/", ""},
        {"empty is refused", "", "/home/u", "/w/", ""},
        {"odd bytes stay exact", "a\n|\xff", "/home/u", "/w/", "/w/a\n|\xff"},
    };
    for (const Case& c : cases) {
        // Every row shares one EXPECT, so the trace puts the row's name into any failure.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(absoluteTypedPath(c.typed, c.home, c.base), c.expected);
    }
}

}  // namespace
}  // namespace kestrix
