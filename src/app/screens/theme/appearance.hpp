#pragma once

namespace quillmere {

// The four appearances a window can be drawn in. Every themed colour has a value for each.
enum class Appearance {
    light,
    dark,
    highContrastLight,
    highContrastDark,
};

inline bool isDark(Appearance appearance) {
    return appearance == Appearance::dark || appearance == Appearance::highContrastDark;
}

inline bool isHighContrast(Appearance appearance) {
    return appearance == Appearance::highContrastLight || appearance == Appearance::highContrastDark;
}

}  // namespace quillmere
