/*
 * Turns this process's command line into an `Options` value. `processArguments` reads the raw
 * argument list from /proc, `split` cuts each argument into a name and an optional value, and
 * `parse` matches names exactly against the known options. `current` parses once and keeps the
 * result for the life of the process.
 */
#include "app/platform/options.hpp"

#include <fstream>
#include <iterator>
#include <string_view>

namespace quillmere {

namespace {

struct Split {
    std::string_view name;
    std::optional<std::string_view> value;
};

// "==--select=a=b" -> name "--select", value "a=b"; "--select=" -> no value; "===" -> no name.
Split split(std::string_view argument) {
    const auto start = argument.find_first_not_of('=');
    // Empty or all-"=" arguments give an empty name, which matches no option in `parse`.
    if (start == std::string_view::npos) return {};
    argument.remove_prefix(start);
    const auto equals = argument.find('=');
    if (equals == std::string_view::npos) return {argument, std::nullopt};
    const auto value = argument.substr(equals + 1);
    // An empty value after "=" becomes no value, so "--select=" clears an earlier "--select=x" in
    // `parse`.
    return {argument.substr(0, equals), value.empty() ? std::nullopt : std::optional(value)};
}

std::optional<std::string> owned(std::optional<std::string_view> value) {
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

// The arguments this process was started with, byte for byte, the program's path first.
std::vector<std::string> processArguments() {
    // If the file cannot be opened, `all` is empty, the loop never runs and no arguments come
    // back; `parse` then gives the defaults.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> arguments;
    std::string_view rest = all;
    // Each argument ends with a NUL, so after the last one `rest` is empty and the loop stops; a
    // last piece with no NUL is still kept through the npos break.
    while (!rest.empty()) {
        const auto end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return arguments;
}

}  // namespace

Options Options::parse(const std::vector<std::string>& arguments) {
    Options options;
    // Index 0 is the program's path and is skipped; an empty list gives the defaults.
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const auto [name, value] = split(arguments[index]);
        if (name == "--demo") options.demo = true;
        else if (name == "--shot") options.shot = true;
        else if (name == "--welcome") options.welcome = true;
        else if (name == "--night") options.night = true;
        else if (name == "--day") options.day = true;
        else if (name == "--settings") options.settings = true;
        else if (name == "--menubar") options.menubar = true;
        else if (name == "--studio") options.studio = true;
        else if (name == "--autostart") options.autostart = true;
        else if (name == "--quiet") options.quiet = options.demo = true;
        else if (name == "--select") options.select = owned(value);
        else if (name == "--state") options.state = owned(value);
    }
    return options;
}

const Options& Options::current() {
    // A function-local static is set up once, with thread-safe initialisation, so /proc is read at
    // most once per process.
    static const Options options = parse(processArguments());
    return options;
}

}  // namespace quillmere
