/*
 * Supplies the studio palette as fixed colours, finds and registers the bundled font files, and
 * builds the studio's fonts. registerFonts scans and registers the files through a function-local
 * static, so the work happens once per process. title() checks which family actually resolved and
 * falls back to the interface font, so titles still draw before registration or without the file.
 * Sizes are rounded to whole pixels, with a floor of 1.
 */
#include "app/screens/studio/studio_look.hpp"

#include <algorithm>

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLoggingCategory>
#include <QtGlobal>

#include "app/screens/studio/studio_resources.hpp"
#include "app/screens/theme/theme.hpp"

Q_LOGGING_CATEGORY(studioFonts, "quillmere.studio.fonts")

namespace quillmere::StudioLook {

QColor ground() { return QColor(11, 31, 36); }
QColor deep() { return QColor(6, 19, 23); }
QColor panel() { return QColor(16, 42, 48); }
QColor amber() { return QColor(255, 181, 71); }
QColor amberLight() { return QColor(255, 216, 152); }
QColor coral() { return QColor(255, 122, 107); }
QColor tealLight() { return QColor(40, 90, 100); }
QColor text() { return QColor(238, 248, 247); }
QColor text2() { return QColor(169, 207, 209); }
QColor text3() { return QColor(94, 154, 162); }
QColor hairline() { return QColor::fromRgbF(169 / 255.0F, 207 / 255.0F, 209 / 255.0F, 0.14F); }
QColor hairlineStrong() { return QColor::fromRgbF(169 / 255.0F, 207 / 255.0F, 209 / 255.0F, 0.26F); }
QColor markHighlight() { return QColor(255, 241, 217); }

// The optical size is the size clamped to 12..96. Example: 19 gives 19, and 120 gives 96.
TitleAxes titleAxes(double size) { return TitleAxes{600, std::clamp(size, 12.0, 96.0), 100}; }

QStringList fontFiles(const QString& root) {
    QStringList files;
    // The Fonts folder first, then the root; neither is searched recursively, and a folder that
    // does not exist adds nothing.
    for (const QString& folder : {root + QStringLiteral("/Fonts"), root}) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
            files.append(dir.filePath(name));
    }
    return files;
}

int registerFontFiles(const QStringList& files) {
    int registered = 0;
    for (const QString& file : files) {
        // addApplicationFont returns a negative id on failure. Such a file is logged at info level
        // and not counted.
        if (QFontDatabase::addApplicationFont(file) < 0) {
            qCInfo(studioFonts) << "skipped a font file that does not register:" << file;
            continue;
        }
        ++registered;
    }
    return registered;
}

void registerFonts() {
    // The static's initialiser runs once, even across threads; later calls return at once.
    static const int registered = registerFontFiles(fontFiles(Studio::resourceRoot()));
    (void)registered;
}

QFont system(double size, QFont::Weight weight) {
    // Example: 13.5 rounds to 14 and 9.5 to 10; sizes below 0.5 still give 1.
    return Theme::textFont(std::max(1, qRound(size)), weight);
}

QFont monospaced(double size, QFont::Weight weight) {
    QFont font = Theme::font(Theme::Font::mono);
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(weight);
    return font;
}

QFont hand(double size) {
    QFont font(handFamily);
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont title(double size) {
    QFont font(titleFamily);
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(QFont::DemiBold);
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    const TitleAxes axes = titleAxes(size);
    font.setVariableAxis(QFont::Tag("wght"), static_cast<float>(axes.weight));
    font.setVariableAxis(QFont::Tag("opsz"), static_cast<float>(axes.opticalSize));
    font.setVariableAxis(QFont::Tag("wdth"), static_cast<float>(axes.width));
#endif
    // The resolved family must match exactly; anything else falls back to the interface font at
    // the same size.
    if (QFontInfo(font).family() == titleFamily) return font;
    return system(size, QFont::DemiBold);
}

}  // namespace quillmere::StudioLook
