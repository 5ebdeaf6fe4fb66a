/*
 * Loads the two bundled Chinese faces once, and builds a caption's font from its face, its weight
 * and its size in points. Both sizes start from one base font, so they differ only in pixel size.
 */
#include "desktop/lab_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// A font that fails to load gives no families, and the generic name stands in for it.
QString loadFamily(const QString& resource, const QString& fallback) {
    const int id = QFontDatabase::addApplicationFont(resource);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.front();
}

}  // namespace

LabFonts::LabFonts()
    : m_song(loadFamily(QStringLiteral(":/fonts/songti-subset.ttf"), QStringLiteral("serif"))),
      m_zhongsong(loadFamily(QStringLiteral(":/fonts/zhongsong-subset.otf"),
                             QStringLiteral("serif"))) {}

QFont LabFonts::baseFont(const lab::Font& font) const {
    QFont f(font.face == lab::FontFace::Zhongsong ? m_zhongsong : m_song);
    f.setBold(font.bold);
    f.setKerning(false);
    // With no merging, a character missing from the face is not taken from another font.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont LabFonts::twipsFont(const lab::Font& font) const {
    QFont f = baseFont(font);
    // The pixel size counts twips: a 12-point caption gets 240.
    f.setPixelSize(static_cast<int>(std::lround(font.points * kTwipsPerPoint)));
    return f;
}

QFont LabFonts::pixelFont(const lab::Font& font) const {
    QFont f = baseFont(font);
    // 12 points become 16 pixels, and 10.5 points become 14.
    f.setPixelSize(static_cast<int>(std::lround(font.points * kPixelsPerPoint)));
    return f;
}
