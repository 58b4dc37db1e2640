/*
 * Tests where the studio's resources are looked up and how fonts are set up. The product list and
 * per-product icons are searched first at a root's top and then in its Studio folder. The list and
 * icons shipped with the app are checked, as are the font files found under a root and the title
 * font before and after those files are registered. Each lookup test builds its own root in a
 * QTemporaryDir, writes files with the write helper, and calls the listAt and iconAt functions
 * directly so it does not depend on the shipped resources.
 */
#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/screens/studio/studio_look.hpp"
#include "app/screens/studio/studio_resources.hpp"
#include "app/screens/studio/web_link.hpp"

namespace quillmere {
namespace {

// Parent folders are made first because QFile will not create them. ASSERT_TRUE in a void helper
// ends only this helper, not the calling test.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The list always names the running product first, plus one more product whose id is spliced into
// the JSON unescaped, so the id must not contain a quote.
QByteArray listNaming(const std::string& productId) {
    return QByteArray::fromStdString(
        R"({"studio": {"name": "ferncastle", "site": "https://ferncastle.example"}, "products": [)"
        R"({"id": "quillmere", "name": "Quillmere", "subtitle": "s", "kicker": "k", "site": "https://ferncastle.example/q"},)"
        R"({"id": ")" + productId + R"(", "name": "N", "subtitle": "s", "kicker": "k", "site": "https://ferncastle.example/n"}]})");
}

// The steps build on each other. An empty root gives no list. A list only in the folder is found.
// A list at the top then wins. A broken list at the top gives none, even though the folder still
// holds a good one.
TEST(StudioResources, FindsTheListAtTheTopBeforeTheStudioFolder) {
    QTemporaryDir root;
    EXPECT_FALSE(Studio::listAt(root.path()));

    write(root.filePath(QStringLiteral("Studio/studio.json")), listNaming("in-folder"));
    auto list = Studio::listAt(root.path());
    ASSERT_TRUE(list);
    // The running product's entry is dropped while reading, so only the spliced product remains.
    ASSERT_EQ(list->products.size(), 1U);  // the running product is never listed
    EXPECT_EQ(list->products[0].id, "in-folder");

    write(root.filePath(QStringLiteral("studio.json")), listNaming("at-top"));
    list = Studio::listAt(root.path());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->products.at(0).id, "at-top");

    // A list that cannot be used at the top gives none; the folder's is not a fallback for a broken file.
    write(root.filePath(QStringLiteral("studio.json")), "{\"studio\": 1}");
    EXPECT_FALSE(Studio::listAt(root.path()));
}

// Icons are looked for as studio-<id>.png at the top or in the Studio folder. A file that will not
// decode counts as no icon, the same as a missing file.
TEST(StudioResources, IconsAreImagesFoundAtTheTopOrInTheStudioFolder) {
    QTemporaryDir root;
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QDir().mkpath(root.filePath(QStringLiteral("Studio")));
    ASSERT_TRUE(red.save(root.filePath(QStringLiteral("Studio/studio-tidewell.png"))));
    write(root.filePath(QStringLiteral("studio-broken.png")), "not an image at all");

    const auto icon = Studio::iconAt(root.path(), QStringLiteral("tidewell"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), QSize(8, 8));
    EXPECT_EQ(icon->pixel(3, 3), QColor(Qt::red).rgb());
    EXPECT_FALSE(Studio::iconAt(root.path(), QStringLiteral("broken")));
    EXPECT_FALSE(Studio::iconAt(root.path(), QStringLiteral("missing")));
}

// The shipped list is read once and kept, and holds five products, none of them the running one.
// Each has an icon and an https page on the studio's host. Exactly one has the kicker "Mac app"
// and exactly one has no accent.
TEST(StudioResources, ShipTheStudioListWithIconsAndWebSites) {
    const auto& list = Studio::list();
    ASSERT_TRUE(list);
    EXPECT_EQ(&list, &Studio::list());  // read once and kept
    ASSERT_EQ(list->products.size(), 5U);
    int mac = 0;
    int withoutAccent = 0;
    for (const auto& product : list->products) {
        SCOPED_TRACE(product.id);
        EXPECT_NE(product.id, "quillmere");
        EXPECT_TRUE(Studio::icon(QString::fromStdString(product.id)));
        const auto page = browserAddress(product.site);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->host(), QStringLiteral("ferncastle.example"));
        EXPECT_EQ(page->scheme(), QStringLiteral("https"));
        mac += product.kicker == "Mac app";
        withoutAccent += !product.accentHex();
    }
    EXPECT_EQ(mac, 1);
    EXPECT_EQ(withoutAccent, 1);
    EXPECT_EQ(list->studio.site, "https://ferncastle.example");
    // The bundled font files are listed from the resource root in this order.
    EXPECT_EQ(StudioLook::fontFiles(Studio::resourceRoot()),
              QStringList({QStringLiteral(":/studio/Fonts/BricolageGrotesque_600SemiBold.ttf"),
                           QStringLiteral(":/studio/Fonts/Caveat_600SemiBold.ttf")}));
}

// Weight stays 600 and the third axis stays 100. The optical size follows the pixel size, clamped
// to the 12 to 96 range: 10 becomes 12 and 120 becomes 96.
TEST(StudioLook, TitleAxesFollowTheSizeWithinTheOpticalRange) {
    const struct {
        double size;
        double opticalSize;
    } cases[] = {{10, 12}, {12, 12}, {19, 19}, {34, 34}, {96, 96}, {120, 96}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.size);
        EXPECT_EQ(StudioLook::titleAxes(test.size), (StudioLook::TitleAxes{600, test.opticalSize, 100}));
    }
}

TEST(StudioLook, TitlesUseTheInterfaceFontSemiboldWithoutTheDisplayFamily) {
    // Each test runs in a process of its own: nothing has registered the studio's fonts here.
    for (const double size : {19.0, 34.0}) {
        // Before any registration the request names the interface family at DemiBold weight, with
        // the size truncated to whole pixels. What the font actually resolves to is not the title
        // family.
        const QFont font = StudioLook::title(size);
        EXPECT_NE(QFontInfo(font).family(), StudioLook::titleFamily);
        EXPECT_EQ(font.family(), QStringLiteral("Inter"));
        EXPECT_EQ(font.weight(), QFont::DemiBold);
        EXPECT_EQ(font.pixelSize(), static_cast<int>(size));
    }
}

// fontFiles keeps .ttf files from the Fonts folder and from the top, Fonts first, and skips other
// extensions. registerFontFiles counts only the files that register, so the broken one is skipped
// and the result is 1.
TEST(StudioLook, RegistersFontFilesSkippingBrokenOnesAndTitlesThenUseTheDisplayFamily) {
    QTemporaryDir root;
    QDir().mkpath(root.filePath(QStringLiteral("Fonts")));
    ASSERT_TRUE(QFile::copy(Studio::resourceRoot() + QStringLiteral("/Fonts/BricolageGrotesque_600SemiBold.ttf"),
                            root.filePath(QStringLiteral("Fonts/BricolageGrotesque_600SemiBold.ttf"))));
    write(root.filePath(QStringLiteral("Broken.ttf")), "not a font");
    write(root.filePath(QStringLiteral("Fonts/notes.txt")), "not a font file name");

    const QStringList files = StudioLook::fontFiles(root.path());
    EXPECT_EQ(files, QStringList({root.filePath(QStringLiteral("Fonts/BricolageGrotesque_600SemiBold.ttf")),
                                  root.filePath(QStringLiteral("Broken.ttf"))}));
    // Registration lasts for the life of the process, which is why the previous test holds only in
    // a process of its own.
    EXPECT_EQ(StudioLook::registerFontFiles(files), 1);

    const QFont font = StudioLook::title(34);
    // Once the display face is registered, the same title request resolves to the title family.
    EXPECT_EQ(QFontInfo(font).family(), StudioLook::titleFamily);
    EXPECT_EQ(font.pixelSize(), 34);
}

}  // namespace
}  // namespace quillmere
