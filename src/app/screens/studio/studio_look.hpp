#pragma once

// The studio window's own look: its palette (a dark teal ground with amber and coral, whatever the application's
// appearance), the fonts it brings among the resources and the display font of its titles.
//
//     titleAxes(10)  -> weight 600, optical size 12, width 100
//     title(34)      -> Bricolage Grotesque SemiBold, 34 pixels, once the fonts are registered;
//                       the interface font, semibold, 34 pixels before then or without the file

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace quillmere::StudioLook {

QColor ground();          // the window's base
QColor deep();            // the mark's eyes and smile; a card's arrow under the pointer
QColor panel();           // card background, drawn at opacity 0.78
QColor amber();           // the mark's lower colour and glow, the warm glow, the footer link, the default accent
QColor amberLight();      // the mark's upper colour, the start of the title gradient
QColor coral();           // the end of the title gradient, the tagline
QColor tealLight();       // the cool glow of the ground
QColor text();            // the title's first line, product names
QColor text2();           // subtitles, a card's arrow at rest, the no-products sentence
QColor text3();           // the kicker line, product kickers, the footer caption
QColor hairline();        // the footer's rule, a card's border at rest
QColor hairlineStrong();  // the border of a card's arrow circle at rest
QColor markHighlight();   // the eye highlights of the mark

inline const QString titleFamily = QStringLiteral("Bricolage Grotesque");
inline const QString handFamily = QStringLiteral("Caveat");

// The variation settings a title is asked for at a size: weight 600, the optical size following the size within
// 12 to 96, width 100.
struct TitleAxes {
    int weight = 600;
    double opticalSize = 12;
    int width = 100;

    friend bool operator==(const TitleAxes&, const TitleAxes&) = default;
};
TitleAxes titleAxes(double size);

// The ".ttf" files under "<root>/Fonts", then those at the root itself, each list in name order.
QStringList fontFiles(const QString& root);

// Registers each of `files` for this process; a file that does not register is skipped. Gives how many did.
int registerFontFiles(const QStringList& files);

// Registers the fonts among the application's resources, once for the process; later calls do nothing. The
// window controller calls it before it first makes the studio window.
void registerFonts();

// The display font at `size` pixels: Bricolage Grotesque with the title axes where the build can set font
// variations, else its static SemiBold face; the interface font, semibold, at the same size when the family does
// not resolve to exactly "Bricolage Grotesque".
QFont title(double size);

// The interface font at `size` pixels (rounded) and weight; monospaced for the kicker lines and captions.
QFont system(double size, QFont::Weight weight = QFont::Normal);
QFont monospaced(double size, QFont::Weight weight = QFont::Medium);
// The handwriting font of the tagline.
QFont hand(double size);

}  // namespace quillmere::StudioLook
