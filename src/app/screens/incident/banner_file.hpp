#pragma once

// Writes a status-banner document to the file the user chose, whole or not at all: the bytes go to a temporary
// file beside it that replaces the chosen one only once everything was written, so a failed save leaves an
// existing file as it was.

#include <optional>
#include <string>

#include <QString>

namespace quillmere {

// Nothing when the file was written; else why not, in a few words. Empty bytes (a document that could not be
// made) are a failure and write nothing.
std::optional<std::string> writeBannerFile(const QString& path, const std::string& bytes);

}  // namespace quillmere
