#include "app/platform/logging.hpp"

Q_LOGGING_CATEGORY(quillmereModel, "quillmere.model", QtInfoMsg)
Q_LOGGING_CATEGORY(quillmerePlatform, "quillmere.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(quillmereScreens, "quillmere.screens", QtInfoMsg)
