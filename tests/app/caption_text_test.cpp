// Caption text as the windows draw it: the step hints panel's lines wrapped with its own font,
// every character of every window's texts present in the bundled face that draws it, and the
// panel kept as a picture painting the same pixels as the panel drawn.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <string>
#include <vector>

#include "desktop/lab_fonts.h"
#include "scene/form2_catalogue.h"
#include "scene/windows.h"
#include "scene_windows/picture_cache.h"
#include "scene_windows/scene_painter.h"
#include "tests/app/bench_driver.h"

using lab::WindowId;

namespace {

QString trimmedRight(QString line) {
    while (!line.isEmpty() && line.back() == u' ') {
        line.chop(1);
    }
    return line;
}

QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The whole bench as its window paints it, at a scale.
QImage benchPainted(ScenePainter& painter, const lab::Scene& scene, qreal ratio) {
    const lab::WindowSpec& frame = lab::windowSpec(WindowId::Form2);
    const QSize logical(frame.clientWidth / lab::kTwipsPerPixel,
                        frame.clientHeight / lab::kTwipsPerPixel);
    QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    painter.paint(p, scene, QRect(QPoint(0, 0), logical), ratio);
    return image;
}

}  // namespace

// The panel kept as a picture, at the scales where its edges meet whole pixels and at one where
// they do not (drawn there each time), and shown again after another scale: always the pixels
// of the panel drawn anew.
TEST(StepHintsPanel, KeptAsAPicturePaintsTheSamePixelsAsDrawn) {
    BenchDriver d;
    d.click(lab::form2::Label29);
    ASSERT_TRUE(d.shown(lab::form2::Label30));
    const lab::Scene& bench = d.scene(WindowId::Form2);
    PictureCache pictures;
    LabFonts fonts;
    ScenePainter drawing(pictures, fonts);
    drawing.setKeepsCaptions(false);
    ScenePainter keeping(pictures, fonts);
    const auto same = [&](qreal ratio, const char* when) {
        const QImage expected = benchPainted(drawing, bench, ratio);
        EXPECT_TRUE(benchPainted(keeping, bench, ratio) == expected) << when << " at " << ratio;
    };
    for (const qreal ratio : {1.0, 2.0, 1.5, 1.0}) {
        same(ratio, "first painted");
        same(ratio, "painted again");
    }
}

TEST(StepHintsPanel, WrapsIntoItsFourteenLinesWithTheBundledFont) {
    BenchDriver d;
    const QStringList lines =
        d.app().painter().captionLines(d.scene(WindowId::Form2), lab::form2::Label30);
    // The spaces at which a line breaks are carried to the next line as far as they do not fit.
    const std::vector<QString> expected{
        QString(),
        QStringLiteral("1.打开汞灯的电源开关"),
        QStringLiteral("2.打开微电流测试仪的开关"),
        QStringLiteral("3.调零(注：先拨至调零档)"),
        QStringLiteral("4.校准(注：先拨至校准档)"),
        QStringLiteral("5.观察暗电流(先拨至10-7)"),
        QStringLiteral("6.装上光阑和365型滤色片,"),
        QStringLiteral("  用“电压调节”旋钮将电"),
        QStringLiteral("  压缓慢升高， 并记录电"),
        QStringLiteral("  压及对应的电流数据。"),
        QStringLiteral("7.依次装上405、436,546和"),
        QStringLiteral("   577型滤色片，重复步骤"),
        QStringLiteral("  (6)，测出其伏安特性。"),
        QStringLiteral(" 8.改变光阑,重复上述步骤."),
    };
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(expected.size()))
        << lines.join(u'|').toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(trimmedRight(lines[static_cast<qsizetype>(i)]), expected[i]) << "line " << i + 1;
    }
    // The blank first line is the 21 leading spaces.
    EXPECT_EQ(lines.front(), QString(21, u' '));
}

TEST(BundledFaces, AreTheProgramsOwn) {
    const LabFonts fonts;
    EXPECT_EQ(fonts.songFamily(), QStringLiteral("Lab Song"));
    EXPECT_EQ(fonts.zhongsongFamily(), QStringLiteral("Lab Zhongsong"));
}

// Captions without a font of their own (the hover captions) are 255 twips high: one line of the
// window's default font must fit, or the caption would be cut through its characters.
TEST(BundledFaces, TheWindowFontFitsOneLineOfAHoverCaption) {
    const LabFonts fonts;
    const QFontMetricsF metrics(fonts.twipsFont(lab::Font{}));
    const int hoverCaptionHeight = lab::form2::catalogue()[lab::form2::Label2].rect.height;
    EXPECT_EQ(hoverCaptionHeight, 255);
    EXPECT_LE(metrics.height(), hoverCaptionHeight);
    EXPECT_GT(metrics.horizontalAdvance(QStringLiteral("汞")), 0.0);
}

// Every character that a window shows, in the face that shows it: caption texts in their own
// fonts, the title in the window's default font, and for readouts every character the
// number-to-text rule can write.
class WindowTexts : public testing::TestWithParam<WindowId> {};

TEST_P(WindowTexts, EveryCharacterIsInItsBundledFace) {
    const LabFonts fonts;
    const lab::WindowSpec& window = lab::windowSpec(GetParam());
    auto check = [&](const lab::Font& font, const QString& text, std::string_view where) {
        const QFont qfont = fonts.twipsFont(font);
        const QRawFont raw = QRawFont::fromFont(qfont);
        ASSERT_TRUE(raw.isValid()) << where;
        const QString bundled =
            font.face == lab::FontFace::Zhongsong ? fonts.zhongsongFamily() : fonts.songFamily();
        EXPECT_EQ(raw.familyName(), bundled) << where;
        for (const char32_t c : text.toUcs4()) {
            if (c == U'\r' || c == U'\n') {
                continue;
            }
            EXPECT_TRUE(raw.supportsCharacter(c))
                << where << ": U+" << std::hex << static_cast<unsigned>(c) << " in "
                << raw.familyName().toStdString();
        }
    };
    check(lab::Font{}, fromUtf8(window.title), "title");
    for (const lab::ElementSpec& e : window.catalogue) {
        if (e.kind == lab::ElementKind::Caption) {
            check(e.font, fromUtf8(e.text), e.name);
        } else if (e.kind == lab::ElementKind::Readout) {
            check(e.font, QStringLiteral("0123456789-.E+") + fromUtf8(e.text), e.name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, WindowTexts,
    testing::Values(WindowId::Form2, WindowId::Form4, WindowId::Form5, WindowId::Form6),
    [](const testing::TestParamInfo<WindowId>& p) {
        switch (p.param) {
            case WindowId::Form2: return std::string("Bench");
            case WindowId::Form4: return std::string("FilterBox");
            case WindowId::Form5: return std::string("LampCoverReminder");
            case WindowId::Form6: return std::string("ApertureReminder");
        }
        return std::string("Unknown");
    });
