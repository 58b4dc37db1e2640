#pragma once

// The studio window's resources: the studio list, one icon per product, and the fonts (see studio_look.hpp).
// They ship among the application's Qt resources under resourceRoot(); every lookup also takes a root of its own,
// so that a test can point it at a folder on disk.
//
//     <root>/studio.json, else <root>/Studio/studio.json                  the list
//     <root>/studio-<id>.png, else <root>/Studio/studio-<id>.png          a product's icon
//     <root>/Fonts/*.ttf, then <root>/*.ttf                               the fonts

#include <optional>

#include <QImage>
#include <QString>

#include "core/model/studio/studio_list.hpp"

namespace quillmere::Studio {

// The running product's own id, which the list never shows.
inline constexpr std::string_view ownProductId = "quillmere";

// The root of the application's studio resources (":/studio"), registered on the first call.
QString resourceRoot();

// The first of `names` under `root`, then under "<root>/Studio", that exists.
std::optional<QString> findResource(const QString& root, const QString& name);

// The list under `root` without the running product, or none when there is no list file or it cannot be used.
std::optional<StudioList> listAt(const QString& root);

// The list among the application's resources, read on the first call and kept for the process.
const std::optional<StudioList>& list();

// The icon of a product under `root`, or none when there is no file or it is not an image.
std::optional<QImage> iconAt(const QString& root, const QString& id);
std::optional<QImage> icon(const QString& id);

}  // namespace quillmere::Studio
