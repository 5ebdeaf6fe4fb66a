// The program's own copies of its two Chinese faces, and the fonts its captions ask for.
#pragma once

#include <QFont>

#include "scene/element.h"

class LabFonts {
public:
    // Loads the bundled faces; call once the application object exists.
    LabFonts();

    [[nodiscard]] QString songFamily() const { return m_song; }
    [[nodiscard]] QString zhongsongFamily() const { return m_zhongsong; }

    // The font of a caption or readout, its size given in twips (20 twips to a point at 96 dots
    // per inch, so that it scales with the scene).
    [[nodiscard]] QFont twipsFont(const lab::Font& font) const;
    // The same font sized in logical pixels, for the readout fields.
    [[nodiscard]] QFont pixelFont(const lab::Font& font) const;

private:
    [[nodiscard]] QFont baseFont(const lab::Font& font) const;

    QString m_song;
    QString m_zhongsong;
};
