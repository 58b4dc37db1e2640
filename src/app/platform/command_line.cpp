#include "app/platform/command_line.hpp"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace quillmere {

std::optional<QString> commandLineAnswer(const QStringList& arguments, const QString& name, const QString& version) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Watches the outside services, packages and models your apps depend on."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addOptions({
        {QStringLiteral("demo"), QStringLiteral("Show the sample data instead of watching your apps.")},
        {QStringLiteral("quiet"), QStringLiteral("Show the sample data nine days on, without its side signals.")},
        {QStringLiteral("shot"), QStringLiteral("Open the main window at its first size, for screenshots.")},
        {QStringLiteral("welcome"), QStringLiteral("Show the welcome screen even when apps are watched.")},
        {QStringLiteral("night"), QStringLiteral("Use the dark appearance.")},
        {QStringLiteral("day"), QStringLiteral("Use the light appearance (wins over --night).")},
        {QStringLiteral("settings"), QStringLiteral("Open the settings window after launching.")},
        {QStringLiteral("menubar"), QStringLiteral("Also open the tray panel as an ordinary window.")},
        {QStringLiteral("studio"), QStringLiteral("Open the studio window after launching.")},
        {QStringLiteral("autostart"), QStringLiteral("Launched at login by the autostart entry.")},
        {QStringLiteral("select"), QStringLiteral("Open <screen> after the first refresh."), QStringLiteral("screen")},
        {QStringLiteral("state"), QStringLiteral("Show a fixed banner: offline or wake."), QStringLiteral("state")},
    });
    // The desktop may pass arguments of its own; the parser's complaints about them change nothing.
    (void)parser.parse(arguments);
    if (parser.isSet(help)) return parser.helpText();
    if (parser.isSet(versionOption)) return name + QLatin1Char(' ') + version;
    return std::nullopt;
}

}  // namespace quillmere
