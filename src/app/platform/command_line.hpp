#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace quillmere {

// What a launch asks before anything starts: "--help" (also "-h") gets the launch options, "--version"
// (also "-v") the program's name and version, and the program then ends. Any other argument is left to
// Options::parse, which ignores what it does not know, so nothing here changes how the launch options are read.
//
//     {"quillmere", "--help"}     -> "Usage: quillmere [options]\n..." listing --demo, --select <screen>, ...
//     {"quillmere", "--version"}  -> "Quillmere 0.1.0"
//     {"quillmere", "--demo"}     -> none: the program starts
std::optional<QString> commandLineAnswer(const QStringList& arguments, const QString& name, const QString& version);

}  // namespace quillmere
