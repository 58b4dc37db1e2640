#pragma once

#include <QLoggingCategory>

// Where the application writes down a failure it handles without telling the user: a job of the engine that
// threw, a save that did not reach the disk, a desktop service that did not answer. Each area has its own
// category, switched with QT_LOGGING_RULES (for example "quillmere.model.debug=true").
Q_DECLARE_LOGGING_CATEGORY(quillmereModel)     // "quillmere.model"
Q_DECLARE_LOGGING_CATEGORY(quillmerePlatform)  // "quillmere.platform"
Q_DECLARE_LOGGING_CATEGORY(quillmereScreens)   // "quillmere.screens"
