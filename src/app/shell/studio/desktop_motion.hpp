#pragma once

namespace quillmere {

// Whether the desktop asks for less motion: its animation setting (the settings portal's
// "org.gnome.desktop.interface" "enable-animations") is off. Qt has no query of its own; a desktop that does not
// publish the setting, or no answer at all, reads as no.
bool desktopReducesMotion();

}  // namespace quillmere
