/*
 * Chooses and applies the application's look. Launch options may force a scheme; otherwise the
 * desktop settings portal is read over the session bus for its colour-scheme and contrast numbers.
 * The two combine into one of four appearances, and applyAppearance installs that appearance's
 * style, palette and body font. Each portal read is a blocking call limited to 500 ms, so a
 * missing portal costs at most that wait per value and ends in light without high contrast.
 */
#include "app/shell/entry/appearance.hpp"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include "app/screens/theme/control_style.hpp"
#include "app/screens/theme/theme.hpp"
#include "app/platform/options.hpp"

namespace quillmere {

namespace {

// A number the settings portal keeps under "org.freedesktop.appearance": "color-scheme" (1 prefers dark, 2 prefers
// light, 0 has no preference) or "contrast" (1 asks for higher contrast, 0 has no preference).
std::optional<uint> portalAppearanceValue(const QString& key) {
    QDBusMessage read = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    read << QStringLiteral("org.freedesktop.appearance") << key;
    // This waits at most 500 ms. An error reply, a timeout or a reply with no arguments all give
    // no value.
    const QDBusMessage answer = QDBusConnection::sessionBus().call(read, QDBus::Block, 500);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return std::nullopt;
    QVariant value = answer.arguments().constFirst();
    // The value comes wrapped in one or two variants.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    // A value that cannot be read as an unsigned number also gives no value.
    bool ok = false;
    const uint number = value.toUInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

}  // namespace

std::optional<Scheme> forcedScheme(const Options& options) {
    std::optional<Scheme> scheme;
    if (options.night) scheme = Scheme::dark;
    // Day is checked after night, so it overrides night when both options are set.
    if (options.day) scheme = Scheme::light;
    return scheme;
}

Scheme desktopScheme() {
    // Only 1 means dark. A value of 0 or 2, any other number, or no answer all give light, because
    // an empty optional never equals 1.
    return portalAppearanceValue(QStringLiteral("color-scheme")) == 1u ? Scheme::dark : Scheme::light;
}

// Only a contrast of 1 counts. An empty optional compares unequal, so a silent portal means normal
// contrast.
bool desktopPrefersHighContrast() { return portalAppearanceValue(QStringLiteral("contrast")) == 1u; }

Appearance appearanceFor(Scheme scheme, bool highContrast) {
    if (scheme == Scheme::dark) return highContrast ? Appearance::highContrastDark : Appearance::dark;
    return highContrast ? Appearance::highContrastLight : Appearance::light;
}

void applyAppearance(QApplication& application, Appearance appearance) {
    // The style, palette and body font are set for the whole application on every call, so calling
    // again with another appearance replaces all three.
    application.setStyle(Theme::makeStyle());
    application.setPalette(Theme::palette(appearance));
    application.setFont(Theme::font(Theme::Font::body));
}

}  // namespace quillmere
