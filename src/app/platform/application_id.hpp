#pragma once

#include <QString>

namespace quillmere {

// The one identity of the application on this desktop. The D-Bus name, the desktop file
// (app.quillmere.Quillmere.desktop, also the autostart entry), the settings file and the keyring items'
// service all use it, so a launch, a login item and a stored key always find each other.
inline QString applicationId() { return QStringLiteral("app.quillmere.Quillmere"); }

// The name shown to the user: notifications carry it as the sending application.
inline QString applicationName() { return QStringLiteral("Quillmere"); }

}  // namespace quillmere
