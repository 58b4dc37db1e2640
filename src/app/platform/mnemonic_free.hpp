#pragma once

#include <string_view>

#include <QString>

#include "app/platform/qt_text.hpp"

namespace quillmere {

// Outside text (a file name, a vendor's version) as the title of a button or menu item, where "&" would mark a
// mnemonic: each "&" is doubled, so it shows as written and binds no key.
inline QString mnemonicFree(std::string_view text) { return qt(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace quillmere
