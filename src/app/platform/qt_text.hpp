#pragma once

#include <string_view>

#include <QString>

// The core's UTF-8 strings as Qt's strings; one place for every layer of the application.
namespace quillmere {

inline QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace quillmere
