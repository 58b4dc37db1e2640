#include "app/shell/entry/appearance.hpp"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStyleFactory>

#include "app/shell/options.hpp"

namespace quillmere {

namespace {

struct Colours {
    QColor window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText, link,
        placeholder, mid, dark, light, toolTipBase, toolTipText, disabledText;
};

QPalette paletteOf(const Colours& c) {
    QPalette palette;
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::WindowText, c.windowText);
    palette.setColor(QPalette::Base, c.base);
    palette.setColor(QPalette::AlternateBase, c.alternateBase);
    palette.setColor(QPalette::Text, c.text);
    palette.setColor(QPalette::Button, c.button);
    palette.setColor(QPalette::ButtonText, c.buttonText);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, c.highlight);
    palette.setColor(QPalette::HighlightedText, c.highlightedText);
    palette.setColor(QPalette::Link, c.link);
    palette.setColor(QPalette::LinkVisited, c.link);
    palette.setColor(QPalette::PlaceholderText, c.placeholder);
    palette.setColor(QPalette::Mid, c.mid);
    palette.setColor(QPalette::Dark, c.dark);
    palette.setColor(QPalette::Light, c.light);
    palette.setColor(QPalette::ToolTipBase, c.toolTipBase);
    palette.setColor(QPalette::ToolTipText, c.toolTipText);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, c.disabledText);
    }
    return palette;
}

// The settings portal's answer: 1 prefers dark, 2 prefers light, 0 has no preference.
std::optional<uint> portalColourScheme() {
    QDBusMessage read = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    const QDBusMessage answer = QDBusConnection::sessionBus().call(read, QDBus::Block, 500);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return std::nullopt;
    QVariant value = answer.arguments().constFirst();
    // The value comes wrapped in one or two variants.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return ok ? std::optional(scheme) : std::nullopt;
}

}  // namespace

QPalette lightPalette() {
    return paletteOf({
        .window = QColor(0xf5, 0xf5, 0xf4),
        .windowText = QColor(0x1c, 0x1c, 0x1e),
        .base = QColor(0xff, 0xff, 0xff),
        .alternateBase = QColor(0xf0, 0xf0, 0xef),
        .text = QColor(0x1c, 0x1c, 0x1e),
        .button = QColor(0xf5, 0xf5, 0xf4),
        .buttonText = QColor(0x1c, 0x1c, 0x1e),
        .highlight = QColor(0x2f, 0x6f, 0xd6),
        .highlightedText = QColor(0xff, 0xff, 0xff),
        .link = QColor(0x2f, 0x6f, 0xd6),
        .placeholder = QColor(0x8a, 0x8a, 0x8e),
        .mid = QColor(0xc7, 0xc7, 0xcc),
        .dark = QColor(0x9a, 0x9a, 0x9f),
        .light = QColor(0xff, 0xff, 0xff),
        .toolTipBase = QColor(0xff, 0xff, 0xf0),
        .toolTipText = QColor(0x1c, 0x1c, 0x1e),
        .disabledText = QColor(0xa0, 0xa0, 0xa5),
    });
}

QPalette darkPalette() {
    return paletteOf({
        .window = QColor(0x1e, 0x1e, 0x20),
        .windowText = QColor(0xec, 0xec, 0xee),
        .base = QColor(0x16, 0x16, 0x18),
        .alternateBase = QColor(0x24, 0x24, 0x27),
        .text = QColor(0xec, 0xec, 0xee),
        .button = QColor(0x2c, 0x2c, 0x2f),
        .buttonText = QColor(0xec, 0xec, 0xee),
        .highlight = QColor(0x4a, 0x8b, 0xf0),
        .highlightedText = QColor(0xff, 0xff, 0xff),
        .link = QColor(0x6a, 0xa5, 0xff),
        .placeholder = QColor(0x8e, 0x8e, 0x93),
        .mid = QColor(0x3a, 0x3a, 0x3d),
        .dark = QColor(0x10, 0x10, 0x12),
        .light = QColor(0x48, 0x48, 0x4c),
        .toolTipBase = QColor(0x2c, 0x2c, 0x2f),
        .toolTipText = QColor(0xec, 0xec, 0xee),
        .disabledText = QColor(0x6e, 0x6e, 0x73),
    });
}

std::optional<Scheme> forcedScheme(const Options& options) {
    std::optional<Scheme> scheme;
    if (options.night) scheme = Scheme::dark;
    if (options.day) scheme = Scheme::light;
    return scheme;
}

Scheme desktopScheme() { return portalColourScheme() == 1u ? Scheme::dark : Scheme::light; }

void applyScheme(QApplication& application, Scheme scheme) {
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setPalette(scheme == Scheme::dark ? darkPalette() : lightPalette());
}

}  // namespace quillmere
