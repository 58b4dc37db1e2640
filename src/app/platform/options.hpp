#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillmere {

// The launch options: a few arguments that put the application into fixed states for demonstrations and
// screenshots. Any other argument is ignored, so the application also starts with whatever the desktop passes.
//
//     {"quillmere", "==--demo=0", "--select=app:Pay", "--select", "--Night"}
//         -> demo, and no select (its last occurrence has no value); "--Night" is not "--night"
struct Options {
    bool demo = false;        // "--demo", and also "--quiet": the sample data set instead of watching
    bool shot = false;        // "--shot": the main window at its default size, no sample-data exit button
    bool welcome = false;     // "--welcome": the welcome screen even when apps exist
    bool night = false;       // "--night": the dark appearance
    bool day = false;         // "--day": the light appearance, winning over "--night"
    bool quiet = false;       // "--quiet": sample data nine days on, without its side signals
    bool settings = false;    // "--settings": the settings window opens after launch
    std::optional<std::string> select;  // "--select=<screen>": a screen the first refresh opens
    std::optional<std::string> state;   // "--state=offline" or "--state=wake": a fixed banner
    bool menubar = false;     // "--menubar": the tray panel also opens as an ordinary window
    bool studio = false;      // "--studio": the studio window opens after launch
    bool autostart = false;   // "--autostart": launched by the login item's autostart entry

    // Reads a full argument list, the program's path first. Each argument is split once at "=" after any
    // leading "=" characters; names compare exactly; flags ignore a value and never go back to false; for
    // "--select" and "--state" the last occurrence wins, also when it has no value.
    static Options parse(const std::vector<std::string>& arguments);

    // The options of this process, parsed from its argument list on first use and fixed from then on.
    static const Options& current();

    friend bool operator==(const Options&, const Options&) = default;
};

}  // namespace quillmere
