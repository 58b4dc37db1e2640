/*
 * Saves banner bytes through QSaveFile, which writes to a temporary file and replaces the target
 * only on commit. The function returns nothing on success, else the file's error text, after
 * logging it.
 */
#include "app/screens/incident/banner_file.hpp"

#include <QSaveFile>

#include "app/platform/logging.hpp"

namespace quillmere {

std::optional<std::string> writeBannerFile(const QString& path, const std::string& bytes) {
    if (bytes.empty()) return std::string("the banner could not be made");
    QSaveFile file(path);
    const auto failed = [&file, &path]() -> std::optional<std::string> {
        qCWarning(quillmereScreens) << "banner file not saved:" << path << file.errorString();
        return file.errorString().toStdString();
    };
    if (!file.open(QIODevice::WriteOnly)) return failed();
    // A short write cancels the save, so the later commit cannot replace the existing file with a
    // partial one.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        auto reason = failed();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return failed();
    return std::nullopt;
}

}  // namespace quillmere
