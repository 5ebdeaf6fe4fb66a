// The guide's experiment as the shared table tells it (guide.json beside this file), read for the
// desktop's window tests; the web page's tests read the same file.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

// One step of switching on and zeroing: press, turn up or turn down a part `times` times, then
// compare the knob mark and readout texts that the step leaves.
struct GuideStep {
    enum class Action { Press, Increase, Decrease };
    QString part;
    // These defaults match what `readGuide` gives when the table leaves out the action or the
    // count.
    Action action = Action::Press;
    int times = 1;
    std::optional<int> knobMark;     // the multiplier knob's mark after the step
    // Kept as text, so a readout is compared to the character, as it was shown.
    QMap<QString, QString> readouts;  // readout name -> its text after the next refresh
};

struct GuideLine {
    int nanometres = 0;
    QString filter;  // the filter's name in the filter box
    double zeroVolts = 0;
};

struct GuideAperture {
    QString name;  // "larger", "smaller"
    QString part;  // its name in the filter box
};

struct Guide {
    std::vector<GuideStep> switchOnAndZero;
    double startBelowZeroVolts = 0;
    double largestReading = 0;
    int firstDecadeMark = 0;
    int lastDecadeMark = 0;
    int saturatedAfter = 0;
    std::vector<GuideLine> lines;
    std::vector<GuideAperture> apertures;
    // The stopping voltage read with the mouse, by aperture name and line.
    QMap<QString, QMap<int, double>> stoppingVoltages;
    double stopTolerance = 0;
    double planckFromReadings = 0;
    double planckTolerance = 0;

    // `QMap::value` gives a default-constructed value for a missing key, so an unknown aperture or
    // line reads as 0.0 rather than failing here; gaps are reported by `readGuide` instead.
    [[nodiscard]] double stoppingVoltage(const QString& aperture, int nanometres) const {
        return stoppingVoltages.value(aperture).value(nanometres);
    }
};

// Reads the table; a table that cannot be read fails the test that asked for it.
inline Guide readGuide() {
    Guide guide;
    // The path comes from this header's own source location at compile time, so the table is found
    // whatever the tests' working directory is.
    QFile file(QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("guide.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        // A non-fatal failure with an empty guide returned, so the calling test is marked failed
        // but still runs, against empty lists.
        ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
        return guide;
    }
    QJsonParseError error{};
    // A failed parse still gives an object (an empty one), so the error is checked afterwards.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError) {
        ADD_FAILURE() << file.fileName().toStdString() << ": " << error.errorString().toStdString();
        return guide;
    }

    for (const QJsonValue v : root.value(QStringLiteral("switchOnAndZero")).toArray()) {
        const QJsonObject o = v.toObject();
        GuideStep step;
        step.part = o.value(QStringLiteral("part")).toString();
        const QString action = o.value(QStringLiteral("action")).toString();
        // Any other action falls back to a press, and the check below reports the unknown name.
        step.action = action == QStringLiteral("increase")   ? GuideStep::Action::Increase
                      : action == QStringLiteral("decrease") ? GuideStep::Action::Decrease
                                                             : GuideStep::Action::Press;
        EXPECT_TRUE(action == QStringLiteral("press") || action == QStringLiteral("increase") ||
                    action == QStringLiteral("decrease"))
            << "unknown action " << action.toStdString();
        // A missing count means one press or turn.
        step.times = o.value(QStringLiteral("times")).toInt(1);
        const QJsonObject then = o.value(QStringLiteral("then")).toObject();
        // "knobMark" is the only key with its own field; every other key in "then" is taken as a
        // readout name with its text.
        for (auto it = then.begin(); it != then.end(); ++it) {
            if (it.key() == QStringLiteral("knobMark")) {
                step.knobMark = it.value().toInt();
            } else {
                step.readouts.insert(it.key(), it.value().toString());
            }
        }
        guide.switchOnAndZero.push_back(step);
    }

    const QJsonObject measuring = root.value(QStringLiteral("measuring")).toObject();
    guide.startBelowZeroVolts = measuring.value(QStringLiteral("startBelowZeroVolts")).toDouble();
    guide.largestReading = measuring.value(QStringLiteral("largestReading")).toDouble();
    guide.firstDecadeMark = measuring.value(QStringLiteral("firstDecadeMark")).toInt();
    guide.lastDecadeMark = measuring.value(QStringLiteral("lastDecadeMark")).toInt();
    guide.saturatedAfter = measuring.value(QStringLiteral("saturatedAfter")).toInt();

    // Missing keys turn into 0 or an empty name, which the size checks at the end do not catch for
    // individual lines.
    for (const QJsonValue v : root.value(QStringLiteral("lines")).toArray()) {
        const QJsonObject o = v.toObject();
        guide.lines.push_back({o.value(QStringLiteral("nanometres")).toInt(),
                               o.value(QStringLiteral("filter")).toString(),
                               o.value(QStringLiteral("zeroVolts")).toDouble()});
    }
    for (const QJsonValue v : root.value(QStringLiteral("apertures")).toArray()) {
        const QJsonObject o = v.toObject();
        guide.apertures.push_back(
            {o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("part")).toString()});
    }

    const QJsonObject stops = root.value(QStringLiteral("stoppingVoltages")).toObject();
    guide.stopTolerance = stops.value(QStringLiteral("tolerance")).toDouble();
    // Read after the apertures and lines, since those lists give the keys. A line's key is its
    // wavelength as decimal text, so 365 nm is looked up under "365".
    for (const GuideAperture& aperture : guide.apertures) {
        const QJsonObject byLine = stops.value(aperture.name).toObject();
        for (const GuideLine& line : guide.lines) {
            const QJsonValue volts = byLine.value(QString::number(line.nanometres));
            EXPECT_TRUE(volts.isDouble()) << "no stopping voltage for " << line.nanometres << " nm, "
                                          << aperture.name.toStdString() << " aperture";
            guide.stoppingVoltages[aperture.name][line.nanometres] = volts.toDouble();
        }
    }
    const QJsonObject planck = root.value(QStringLiteral("planck")).toObject();
    guide.planckFromReadings = planck.value(QStringLiteral("fromReadings")).toDouble();
    guide.planckTolerance = planck.value(QStringLiteral("tolerance")).toDouble();

    // The table's shape is checked last: some switch-on steps, five lines, two apertures, a
    // positive tolerance and a saturation count above one.
    EXPECT_FALSE(guide.switchOnAndZero.empty());
    EXPECT_EQ(guide.lines.size(), 5U);
    EXPECT_EQ(guide.apertures.size(), 2U);
    EXPECT_GT(guide.stopTolerance, 0);
    EXPECT_GT(guide.saturatedAfter, 1);
    return guide;
}
