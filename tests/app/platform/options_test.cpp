/*
 * Checks Options::parse against a table of argument lists, each paired with the Options it must
 * produce, and checks that Options::current hands back one shared object. The with helper builds
 * each expected value by applying a setter to default Options, so a case names only the fields it
 * changes. Because whole Options are compared, every field a case leaves out must stay at its
 * default. The table sets the parse rules: the first argument is the program path and is skipped,
 * flags only ever switch on, and valued options take the text after the first equals sign, with
 * the last occurrence winning.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/platform/options.hpp"

namespace quillmere {
namespace {

// Takes a captureless lambda, which converts to this plain function pointer. Fields the setter
// leaves alone keep their defaults.
Options with(void (*set)(Options&)) {
    Options options;
    set(options);
    return options;
}

TEST(Options, ReadsTheLaunchArguments) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        Options expected;
    };
    // Element zero of each list is the program path and is skipped. That is why "q" leads most
    // lists, and why a lone "--demo" yields defaults.
    const Case cases[] = {
        {"only the program's path", {"/usr/bin/quillmere"}, Options{}},
        {"nothing at all", {}, Options{}},
        {"every flag",
         {"q", "--demo", "--shot", "--welcome", "--night", "--day", "--settings", "--menubar", "--studio",
          "--autostart"},
         with([](Options& o) {
             // Chained assignment sets all nine flags to true, one for each of the nine flags in
             // the argument list.
             o.demo = o.shot = o.welcome = o.night = o.day = o.settings = o.menubar = o.studio = o.autostart = true;
         })},
        {"a flag ignores its value, even a zero", {"q", "--demo=0"}, with([](Options& o) { o.demo = true; })},
        {"quiet also turns on sample data", {"q", "--quiet"}, with([](Options& o) { o.quiet = o.demo = true; })},
        {"a flag never goes back to false", {"q", "--night", "--night=false"},
         with([](Options& o) { o.night = true; })},
        {"select with a value", {"q", "--select=needs"}, with([](Options& o) { o.select = "needs"; })},
        {"the second value wins", {"q", "--select=needs", "--select=app:Pay"},
         with([](Options& o) { o.select = "app:Pay"; })},
        {"a later select without a value clears it", {"q", "--select=needs", "--select"}, Options{}},
        {"an equals sign with nothing after it is no value", {"q", "--state=wake", "--state="}, Options{}},
        {"only the first equals sign splits", {"q", "--select=app:a=b=c"},
         with([](Options& o) { o.select = "app:a=b=c"; })},
        {"a value may begin with an equals sign", {"q", "--state==offline"},
         with([](Options& o) { o.state = "=offline"; })},
        {"leading equals signs are skipped", {"q", "==--demo", "=--state=offline"},
         with([](Options& o) {
             // After their leading equals signs are dropped, "==--demo" reads as --demo and
             // "=--state=offline" as --state with the value offline.
             o.demo = true;
             o.state = "offline";
         })},
        {"equals signs alone and empty arguments are ignored", {"q", "===", "", "="}, Options{}},
        {"names keep their letter case and both dashes", {"q", "--Demo", "-demo", "demo", "--DEMO"}, Options{}},
        {"unknown arguments are ignored", {"q", "-psn_0_12345", "--platform", "offscreen", "--selected=x"},
         Options{}},
        {"the program's path is never an argument", {"--demo"}, Options{}},
        {"select and state are kept apart", {"q", "--state=wake", "--select=history"},
         with([](Options& o) {
             o.state = "wake";
             o.select = "history";
         })},
    };
    for (const auto& c : cases) {
        // Tags any failure with the case name, since every case fails on the same line inside the
        // loop.
        SCOPED_TRACE(c.name);
        // operator== on Options compares every field, so a stray field set by parse fails the
        // case.
        EXPECT_EQ(Options::parse(c.arguments), c.expected);
    }
}

TEST(Options, CurrentReadsThisProcessOnce) {
    const Options& first = Options::current();
    // Comparing addresses shows current returns one object kept for the process rather than
    // parsing again on each call.
    EXPECT_EQ(&first, &Options::current());
    // The test program is started without any launch option.
    EXPECT_EQ(first, Options{});
}

}  // namespace
}  // namespace quillmere
