#include "bench/creditsscript.h"
#include "tests/export/decoded.h"
#include "tests/testsupport.h"

#include "core/model/script.h"
#include "core/model/scriptfile.h"
#include "core/roll/rollrenderer.h"
#include "export/exporter.h"
#include "export/mediawriter.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>

using namespace rollvane;
using namespace Qt::Literals::StringLiterals;
using rollvane::test::Decode;
using rollvane::test::DecodedMedia;

namespace {
ScriptArea Area(const QString& text, int size, int colour, int alignment = 2) {
    ScriptArea a;
    a.Text = text;
    a.FontName = QStringLiteral("Liberation Sans");
    a.FontSize = int16_t(size);
    a.Bold = -1;
    a.Colour = colour;
    a.Alignment = int16_t(alignment);
    return a;
}

// Three areas of large text, rolling fast: a short clip.
Script Credits(int interval = 10) {
    Script s;
    s.AreaCount = 3;
    s.ScrollInterval = int16_t(interval);
    s.area(1) = Area(QStringLiteral("CAST"), 36, 0xFFFFFF);
    s.area(2) = Area(QStringLiteral("Directed by\r\nSomebody"), 20, 0x3366CC); // #CC6633
    s.area(3) = Area(QStringLiteral("THE END"), 28, 0x0000FF);
    return s;
}

bool HasInk(const QImage& image, bool alpha = false, int threshold = 40) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if ((alpha ? qAlpha(p) : std::max({qRed(p), qGreen(p), qBlue(p)})) > threshold)
                return true;
        }
    }
    return false;
}

// Where the image holds ink brighter than 40 in any channel.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (std::max({qRed(line[x]), qGreen(line[x]), qBlue(line[x])}) > 40)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

int Level(QRgb p, bool alpha) {
    return alpha ? qAlpha(p) : (qRed(p) + qGreen(p) + qBlue(p)) / 3;
}

// The upward shift that maps frame a onto frame b (b at row y is a at row y + shift),
// with the mean difference it leaves.
int FindShift(const QImage& a, const QImage& b, int maxShift, bool alpha, double* error) {
    int best = -1;
    double bestError = 1e9;
    for (int s = 0; s <= maxShift; ++s) {
        double sum = 0;
        long n = 0;
        for (int y = 0; y + s < a.height(); ++y) {
            const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y + s));
            const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x, ++n)
                sum += std::abs(Level(la[x], alpha) - Level(lb[x], alpha));
        }
        const double e = sum / std::max(1L, n);
        if (e < bestError) {
            bestError = e;
            best = s;
        }
    }
    *error = bestError;
    return best;
}

// Every pair of consecutive frames with text moves by exactly `step` rows.
void CheckWholeSteps(const std::vector<QImage>& frames, int step, bool alpha) {
    int pairs = 0;
    for (std::size_t k = 0; k + 1 < frames.size(); ++k) {
        if (!HasInk(frames[k], alpha) || !HasInk(frames[k + 1], alpha))
            continue;
        double error = 0;
        const int shift = FindShift(frames[k], frames[k + 1], 3 * step + 3, alpha, &error);
        QVERIFY2(shift == step, qPrintable(QStringLiteral("frames %1-%2 moved %3 rows, not %4")
                                               .arg(k)
                                               .arg(k + 1)
                                               .arg(shift)
                                               .arg(step)));
        QVERIFY2(error < 2.0, qPrintable(QStringLiteral("frames %1-%2 differ by %3 after the shift")
                                             .arg(k)
                                             .arg(k + 1)
                                             .arg(error)));
        ++pairs;
    }
    QVERIFY(pairs >= 5);
}

// The rows of `image` that ink in pure red, first and last; false when none does.
bool RedInkRows(const QImage& image, int& first, int& last) {
    first = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qRed(line[x]) > 150 && qGreen(line[x]) < 40 && qBlue(line[x]) < 40) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    }
    return first >= 0;
}

int Peak(const QImage& image) {
    int peak = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            peak = std::max({peak, qRed(line[x]), qGreen(line[x]), qBlue(line[x])});
    }
    return peak;
}

// Frame by frame against the one before: `step` rows up while the roll moves (whenever
// both frames ink), nothing from the held card on.
void CheckMotion(const std::vector<QImage>& frames, int step, int holdFrame) {
    int moving = 0, held = 0;
    for (std::size_t k = 1; k < frames.size(); ++k) {
        if (!HasInk(frames[k - 1]) || !HasInk(frames[k]))
            continue;
        const bool holding = holdFrame >= 0 && int(k) > holdFrame;
        double error = 0;
        const int shift = FindShift(frames[k - 1], frames[k], 3 * step + 3, false, &error);
        const int expected = holding ? 0 : step;
        QVERIFY2(shift == expected, qPrintable(QStringLiteral("frames %1-%2 moved %3 rows, not %4")
                                                   .arg(k - 1)
                                                   .arg(k)
                                                   .arg(shift)
                                                   .arg(expected)));
        QVERIFY2(error < 2.0, qPrintable(QStringLiteral("frames %1-%2 differ by %3 after the shift")
                                             .arg(k - 1)
                                             .arg(k)
                                             .arg(error)));
        ++(holding ? held : moving);
    }
    QVERIFY(moving >= 5);
    if (holdFrame >= 0)
        QVERIFY(held >= 5);
}

// THE END in 24-point Arial at 320x180, the player's speed.
Script TheEnd() {
    Script s;
    s.AreaCount = 1;
    s.ScrollInterval = 100;
    s.area(1) = Area(QStringLiteral("THE END"), 24, 255);
    s.area(1).FontName = QStringLiteral("Arial");
    return s;
}

ExportSettings RunningTime(double seconds, FrameRate rate) {
    ExportSettings settings;
    settings.output = QStringLiteral("/tmp/x.mp4");
    settings.size = QSize(320, 180);
    settings.rate = rate;
    settings.motion = ExportMotion::Duration;
    settings.durationSeconds = seconds;
    return settings;
}

QStringList EveryEntry(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
// The credits exported to an .mp4 at 25 fps, timed by --fit-sound to a tone of
// `seconds` in `dir`; `settings` keeps what was asked, for decoding the output.
ResultOf<ExportCheck> ExportFittedToTone(const QTemporaryDir& dir, double seconds, QSize size,
                                         ExportSettings& settings) {
    const QString wav = dir.filePath(QStringLiteral("music.wav"));
    if (!test::WriteToneWav(wav, seconds))
        return Result::Failure(QStringLiteral("cannot write the tone"));
    Script s = Credits();
    s.SoundFile = wav;
    s.SoundActive = 1;
    settings.output = dir.filePath(QStringLiteral("roll.mp4"));
    settings.size = size;
    settings.rate = {25, 1};
    settings.motion = ExportMotion::FitSound;
    return RunExport(s, settings);
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    // A rate is written as people write it, in any decimal spelling of the rates of the
    // video world or as N/M, and is kept exact: the stream's own rate decodes as it.
    void frameRates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        const struct {
            const char* text;
            int num, den;
        } rates[] = {{"23.976", 24000, 1001},
                     {"23.98", 24000, 1001},
                     {"23.9760", 24000, 1001},
                     {"24", 24, 1},
                     {"24.000", 24, 1},
                     {"25", 25, 1},
                     {"25.0", 25, 1},
                     {"29.97", 30000, 1001},
                     {"29.970", 30000, 1001},
                     {" 30 ", 30, 1},
                     {"30.00", 30, 1},
                     {"47.952", 48000, 1001},
                     {"50", 50, 1},
                     {"59.94", 60000, 1001},
                     {"59.940", 60000, 1001},
                     {"60", 60, 1},
                     {"119.88", 120000, 1001},
                     {"240", 240, 1},
                     {"30000/1001", 30000, 1001},
                     {"50/2", 25, 1},
                     {"1", 1, 1}};
        for (const auto& r : rates)
            QTest::newRow(r.text) << QString::fromLatin1(r.text) << r.num << r.den;
    }
    void frameRates() {
        QFETCH(QString, text);
        QFETCH(int, num);
        QFETCH(int, den);
        FrameRate rate;
        const Result parsed = ParseFrameRate(text, rate);
        QVERIFY2(parsed.ok(), qPrintable(parsed.error()));
        QCOMPARE(rate, (FrameRate{num, den}));
        if (num > 60 * den || num < 10 * den)
            return; // the extremes are not worth an encode each
        QTemporaryDir dir;
        for (const char* name : {"roll.mp4", "roll.mov"}) {
            ExportSettings settings;
            settings.output = dir.filePath(QLatin1String(name));
            settings.size = QSize(64, 36);
            settings.rate = rate;
            settings.motion = ExportMotion::Duration;
            settings.durationSeconds = 0.5;
            const ResultOf<ExportCheck> result = RunExport(Credits(), settings);
            QVERIFY2(result.ok(), qPrintable(result.error()));
            const DecodedMedia m = Decode(settings.output);
            QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
            QCOMPARE(m.realRateNum, num);
            QCOMPARE(m.realRateDen, den);
        }
    }

    // What is not a rate, a running time or a GIF's rate is refused, saying what is.
    void refusedRatesAndDurations_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString rates = QStringLiteral("is not one of 23.976, 24, 25, 29.97, 30, 50, 59.94, "
                                             "60, a whole number from 1 to 240 or N/M");
        for (const char* text : {"0", "241", "29.9", "23.97", "12.5", "0.5", "1/0", "0/1", "25.",
                                 ".5", "1e2", "abc", "30/1001", "-30", ""})
            QTest::addRow("rate \"%s\"", text)
                << QStringLiteral("rate") << QString::fromLatin1(text)
                << QStringLiteral("\"%1\" ").arg(QLatin1String(text)) + rates;
        QTest::newRow("duration past a day")
            << QStringLiteral("duration") << QStringLiteral("86400.5")
            << QStringLiteral("the duration \"86400.5\" is longer than 86400 seconds (24 hours)");
        QTest::newRow("duration 0") << QStringLiteral("duration") << QStringLiteral("0")
                                    << QStringLiteral("the duration \"0\" is not above 0 seconds");
        QTest::newRow("duration not a number")
            << QStringLiteral("duration") << QStringLiteral("soon")
            << QStringLiteral("the duration \"soon\" is not a number of seconds");
        QTest::newRow("duration infinite")
            << QStringLiteral("duration") << QStringLiteral("inf")
            << QStringLiteral("the duration \"inf\" is not a number of seconds");
        for (const char* text : {"100", "5", "30", "29.97", "12.5"})
            QTest::addRow("GIF at %s", text)
                << QStringLiteral("gif") << QString::fromLatin1(text)
                << QStringLiteral("use a rate of 50, 25, 20 or 10 fps, not ");
    }
    void refusedRatesAndDurations() {
        QFETCH(QString, what);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Result result;
        if (what == u"rate") {
            FrameRate rate{7, 1};
            result = ParseFrameRate(text, rate);
            QCOMPARE(rate, (FrameRate{7, 1})); // untouched
        } else if (what == u"duration") {
            double seconds = 7;
            result = ParseDuration(text, seconds);
            QCOMPARE(seconds, 7.0);
        } else {
            ExportSettings settings;
            settings.output = QStringLiteral("/tmp/x.gif");
            settings.size = QSize(160, 120);
            if (!ParseFrameRate(text, settings.rate)) {
                settings.rate = {25, 2}; // 12.5, a rate that is no GIF's
                message += QStringLiteral("12.5");
            }
            result = CheckSettings(settings, ExportFormat::Gif);
        }
        QVERIFY(!result.ok());
        QVERIFY2(result.error().contains(message), qPrintable(result.error()));
    }

    // A GIF takes exactly the rates its message offers.
    void gifRatesAreTheOnesOffered() {
        ExportSettings settings;
        settings.output = QStringLiteral("/tmp/x.gif");
        settings.size = QSize(160, 120);
        settings.rate = {7, 1};
        const QString message = CheckSettings(settings, ExportFormat::Gif).error();
        static const QRegularExpression list(QStringLiteral("use a rate of ([0-9, or]+) fps"));
        const QRegularExpressionMatch m = list.match(message);
        QVERIFY2(m.hasMatch(), qPrintable(message));
        QStringList offered = m.captured(1).split(QRegularExpression(QStringLiteral(",? (or )?")));
        QCOMPARE(offered, (QStringList{QStringLiteral("50"), QStringLiteral("25"),
                                       QStringLiteral("20"), QStringLiteral("10")}));
        for (int r = 1; r <= 240; ++r) {
            settings.rate = {r, 1};
            QCOMPARE(CheckSettings(settings, ExportFormat::Gif).ok(),
                     offered.contains(QString::number(r)));
        }
    }

    // The sound keeps its channels where the format's codec carries them, and is mixed
    // down to stereo where it does not, saying so; decoded, it lasts exactly as long as
    // the video, to the sample, in every format.
    void soundChannelsAndLength_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("decodedChannels");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("mixedDown");
        QTest::newRow("mp4 mono") << QStringLiteral("roll.mp4") << 1 << 44100 << 1
                                  << QStringLiteral("mono") << false;
        QTest::newRow("mp4 stereo")
            << QStringLiteral("roll.mp4") << 2 << 48000 << 2 << QStringLiteral("stereo") << false;
        QTest::newRow("mp4 5.1") << QStringLiteral("roll.mp4") << 6 << 48000 << 6
                                 << QStringLiteral("5.1") << false;
        QTest::newRow("mp4 7 channels")
            << QStringLiteral("roll.mp4") << 7 << 48000 << 2 << QStringLiteral("stereo") << true;
        QTest::newRow("mov stereo")
            << QStringLiteral("roll.mov") << 2 << 44100 << 2 << QStringLiteral("stereo") << false;
        QTest::newRow("mov 5.1") << QStringLiteral("roll.mov") << 6 << 48000 << 6
                                 << QStringLiteral("5.1") << false;
        QTest::newRow("webm 5.1") << QStringLiteral("roll.webm") << 6 << 48000 << 6
                                  << QStringLiteral("5.1") << false;
        QTest::newRow("webm 7.1") << QStringLiteral("roll.webm") << 8 << 44100 << 8
                                  << QStringLiteral("7.1") << false;
    }
    void soundChannelsAndLength() {
        QFETCH(QString, output);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, decodedChannels);
        QFETCH(QString, layout);
        QFETCH(bool, mixedDown);
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("music.wav"));
        QVERIFY(test::WriteToneWav(wav, 3.0, rate, channels));
        Script s = Credits();
        s.SoundFile = wav;
        s.SoundActive = 1;
        ExportSettings settings;
        settings.output = dir.filePath(output);
        settings.size = QSize(160, 120);
        settings.rate = {30000, 1001};
        settings.motion = ExportMotion::Duration;
        settings.durationSeconds = 1.3; // 39 frames: no whole number of sound frames
        const ResultOf<ExportCheck> result = RunExport(s, settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const bool said =
            result->notes.join(QLatin1Char('\n')).contains(QStringLiteral("mixed down to stereo"));
        QCOMPARE(said, mixedDown);
        const DecodedMedia m = Decode(settings.output);
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        QCOMPARE(m.audioChannels, decodedChannels);
        QVERIFY2(m.audioLayout.startsWith(layout), qPrintable(m.audioLayout));
        // 39 frames at 30000/1001 fps.
        const long long samples = 39LL * m.audioRate * 1001 / 30000;
        QCOMPARE(m.audioSamplesPresented, samples);
    }

    // "SoundActive" switches the sound on only at 1, as in the player: -1 (the style
    // fields' true) leaves it out. --fit-sound still takes the running time from the file,
    // and says that the sound is left out.
    void soundSwitchedOff_data() {
        QTest::addColumn<bool>("fit");
        QTest::newRow("player's speed") << false;
        QTest::newRow("fitted to the sound") << true;
    }
    void soundSwitchedOff() {
        QFETCH(bool, fit);
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("music.wav"));
        QVERIFY(test::WriteToneWav(wav, 1.6));
        Script s = Credits();
        s.SoundFile = wav;
        s.SoundActive = -1;
        QVERIFY(!s.soundEnabled());
        ExportSettings settings;
        settings.output = dir.filePath(QStringLiteral("roll.mp4"));
        settings.size = QSize(160, 120);
        settings.rate = {25, 1};
        if (fit)
            settings.motion = ExportMotion::FitSound;
        const ResultOf<ExportCheck> result = RunExport(s, settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        QVERIFY(Decode(settings.output).audioCodec.isEmpty());
        if (fit) {
            QCOMPARE(result->plan.frameCount, 40);
            QCOMPARE(result->notes, QStringList{QStringLiteral(
                                        "the script's sound is switched off: the running "
                                        "time is the sound file's, the sound is left out")});
        } else {
            QCOMPARE(result->notes, QStringList());
        }
    }

    // The player's speed in whole frame pixels: 25 twips per tick, scaled to the frame.
    void stepForSpeed_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<int>("step");
        QTest::newRow("speed 0, 1080p 30") << 100 << 1080 << 30 << 1 << 3; // 2.83
        QTest::newRow("speed 0, 1080p 24") << 100 << 1080 << 24 << 1 << 4; // 3.54
        QTest::newRow("speed 0, 1080p 23.976") << 100 << 1080 << 24000 << 1001 << 4;
        QTest::newRow("speed 0, 720p 30") << 100 << 720 << 30 << 1 << 2;    // 1.89
        QTest::newRow("speed 0, 2160p 60") << 100 << 2160 << 60 << 1 << 3;  // 2.83
        QTest::newRow("speed +10, 1080p 60") << 5 << 1080 << 60 << 1 << 28; // 28.3
        QTest::newRow("speed -10, 360p 30 is at least 1") << 200 << 360 << 30 << 1 << 1;
    }
    void stepForSpeed() {
        QFETCH(int, interval);
        QFETCH(int, height);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(int, step);
        QCOMPARE(StepForSpeed(interval, ScaleForFrame(QSize(16, height)), FrameRate{num, den}),
                 step);
    }

    // A running time gives exactly round(seconds x rate) frames and the smallest step
    // that gets the roll through; one area has no gaps to grow, so black before it makes
    // the travel a whole number of steps and the ink leaves on the last frame.
    void fitToARunningTime_data() {
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("leadIn");
        // 320x180 (0.849 times the player): the roll starts 170 pixels down; the ink of
        // THE END (its capitals' baseline, 29 pixels into the slot at 96 dpi) ends 35
        // pixels below the roll's top: 205 pixels to go, in frames - 1 steps.
        QTest::newRow("2 s at 30") << 30 << 1 << 2.0 << 60 << 4 << 31;            // 59 x 4 = 236
        QTest::newRow("1.5 s at 29.97") << 30000 << 1001 << 1.5 << 45 << 5 << 15; // 44 x 5 = 220
    }
    void fitToARunningTime() {
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(double, seconds);
        QFETCH(int, frames);
        QFETCH(int, step);
        QFETCH(int, leadIn);
        const ResultOf<ExportCheck> check = CheckExport(TheEnd(), RunningTime(seconds, {num, den}));
        QVERIFY2(check.ok(), qPrintable(check.error()));
        QCOMPARE(check->plan.frameCount, frames);
        QCOMPARE(check->plan.step, step);
        QCOMPARE(check->plan.leadIn, leadIn);
        QCOMPARE(check->plan.firstTop, 170 + leadIn);
        QCOMPARE(check->plan.spacing, 0);
        QCOMPARE(check->plan.blankFrames(), 0);
        QVERIFY(!check->plan.holds());
        // The ink's last row leaves the viewport on the last frame, not before.
        QCOMPARE(check->plan.rollTop(frames - 1) + 35, 0);
        QCOMPARE(check->plan.rollTop(frames - 2) + 35, step);
    }

    // 10 s at 25 fps: one pixel a frame is the slowest the roll goes, and it is through
    // in 205 of the 250 frames; rather than 44 px (frames) of black before THE END, the
    // card holds. Centred, its line (24 points: 35.7 px at 96 dpi, 30.3 px here, from
    // 10.2 px down the roll) has its middle at 25.4: the roll's top stands at
    // 90 - 25.4 = 65, 105 pixels from the start: 105 frames of one pixel, 145 held.
    void aLongRunningTimeHoldsTheCard() {
        const ResultOf<ExportCheck> check = CheckExport(TheEnd(), RunningTime(10.0, {25, 1}));
        QVERIFY2(check.ok(), qPrintable(check.error()));
        const ExportPlan& plan = check->plan;
        QCOMPARE(plan.frameCount, 250);
        QCOMPARE(plan.step, 1);
        QVERIFY(plan.holds());
        QVERIFY2(std::abs(plan.holdFrame - 105) <= 1, qPrintable(DescribePlan(plan)));
        QCOMPARE(plan.heldFrames(), 250 - plan.holdFrame);
        QCOMPARE(plan.leadIn, 0);
        QVERIFY2(DescribePlan(plan).contains(QStringLiteral("the last area held from frame")),
                 qPrintable(DescribePlan(plan)));
    }

    // Long rolls fit long running times without a black tail: the fifteen-area credits at
    // 1080p, where the old fit left 24 % (25 fps, 120 s) and 49 % (50 fps, 180 s) black.
    void fitALongRoll_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("seconds");
        QTest::newRow("1080p25, 120 s") << 25 << 120.0;
        QTest::newRow("1080p50, 180 s") << 50 << 180.0;
        QTest::newRow("1080p30, 31 s") << 30 << 31.0;
    }
    void fitALongRoll() {
        QFETCH(int, rate);
        QFETCH(double, seconds);
        const Script s = bench::FifteenAreaCredits(100, 0xFFFFFF);
        ExportSettings settings;
        settings.output = QStringLiteral("/tmp/x.mp4");
        settings.rate = {rate, 1};
        settings.motion = ExportMotion::Duration;
        settings.durationSeconds = seconds;
        const ResultOf<ExportCheck> check = CheckExport(s, settings);
        QVERIFY2(check.ok(), qPrintable(check.error()));
        const ExportPlan& plan = check->plan;
        qInfo("%s", qPrintable(DescribePlan(plan)));
        const int frames = int(std::lround(seconds * rate));
        QCOMPARE(plan.frameCount, frames);
        QCOMPARE(plan.blankFrames(), 0);
        // At most half the 165 twips between slots (56 px at 1080) either way.
        QVERIFY(std::abs(plan.spacing) <= 28);
        // The lowest ink of area 15, moved down by its fourteen gaps.
        const RollLayout layout(LabelsOfScript(s), plan.scale);
        const double end = layout.inkBottom(15) + 14 * plan.spacing;
        QCOMPARE(plan.rollTop(frames - 1) + end, 0.0);
        QCOMPARE(plan.rollTop(frames - 2) + end, double(plan.step));
        // The smallest step that can: one less could not get through, even with the gaps
        // at their narrowest.
        const double start = plan.firstTop - plan.leadIn;
        QVERIFY((plan.step - 1) * (frames - 1) < start + layout.inkBottom(15) - 14 * 28);
        // The gaps took what they could before any black went in front.
        QVERIFY(plan.spacing == 28 || plan.leadIn < 14);
    }

    // H.264 with the sound: size, rate, codec, BT.709 tags, whole-pixel steps, empty
    // first and last frames, the player's picture, the sound as long as the video.
    void mp4WithSound() {
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("music.wav"));
        QVERIFY(test::WriteToneWav(wav, 5.0));
        Script s = Credits();
        s.SoundFile = wav;
        s.SoundActive = 1;
        ExportSettings settings;
        settings.output = dir.filePath(QStringLiteral("roll.mp4"));
        settings.size = QSize(554, 424); // twice the player's viewport
        settings.rate = {30, 1};
        const ResultOf<ExportCheck> result = RunExport(s, settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const ExportPlan& plan = result->plan;
        QCOMPARE(plan.step, 11); // 25/15 px per 10 ms, twice the size: 333 px/s, 11.1 a frame
        QCOMPARE(plan.firstTop, 400);

        const DecodedMedia m = Decode(settings.output);
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        QCOMPARE(m.videoCodec, QStringLiteral("h264"));
        QCOMPARE(m.pixelFormat, QStringLiteral("yuv420p"));
        QCOMPARE(QSize(m.width, m.height), QSize(554, 424));
        QCOMPARE(m.rateNum * 1.0 / m.rateDen, 30.0);
        QCOMPARE(int(m.frames.size()), plan.frameCount);
        QCOMPARE(m.primaries, 1); // BT.709
        QCOMPARE(m.transfer, 1);
        QCOMPARE(m.matrix, 1);
        QCOMPARE(m.range, 1); // limited
        QVERIFY(!HasInk(m.frames.front()));
        QVERIFY(!HasInk(m.frames.back()));
        CheckWholeSteps(m.frames, plan.step, false);

        // Frame 20: the roll's top at 400 - 220 = 180 pixels, 90 in the player.
        QCOMPARE(plan.rollTop(20), 180);
        RollRenderer player;
        player.renderAreas(s);
        QImage own(277, 212, QImage::Format_RGB32);
        own.setDotsPerMeterX(3780);
        own.setDotsPerMeterY(3780);
        {
            QPainter p(&own);
            player.drawFrame(p, own.rect(), 90 * 15);
        }
        const QImage down =
            m.frames[20]
                .convertToFormat(QImage::Format_RGB32)
                .scaled(own.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(HasInk(own));
        double diff = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x)
                diff += std::abs(qGray(own.pixel(x, y)) - qGray(down.pixel(x, y)));
        diff /= own.width() * own.height();
        QVERIFY2(diff < 3.0, qPrintable(QString::number(diff)));

        // Pure colours stay pure: the middle of a stroke of THE END is red, of CAST white.
        bool red = false, white = false;
        for (const QImage& f : m.frames)
            for (int y = 0; y < f.height(); ++y)
                for (int x = 0; x < f.width(); ++x) {
                    const QRgb p = f.pixel(x, y);
                    red |= qRed(p) >= 250 && qGreen(p) <= 6 && qBlue(p) <= 6;
                    white |= qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250;
                }
        QVERIFY(red && white);
        QCOMPARE(m.audioCodec, QStringLiteral("aac"));
        QVERIFY2(
            std::abs(m.audioSeconds - plan.seconds()) <= 1.0 / 30,
            qPrintable(
                QStringLiteral("sound %1 s, video %2 s").arg(m.audioSeconds).arg(plan.seconds())));
    }

    // ProRes 4444 with alpha: straight alpha, the text's own colour at its edges.
    void movTransparent() {
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("music.wav"));
        QVERIFY(test::WriteToneWav(wav, 5.0, 48000));
        Script s = Credits(5);
        s.SoundFile = wav;
        s.SoundActive = 1;
        ExportSettings settings;
        settings.output = dir.filePath(QStringLiteral("roll.mov"));
        settings.size = QSize(277, 212);
        settings.rate = {25, 1};
        settings.background = ExportBackground::Transparent;
        const ResultOf<ExportCheck> result = RunExport(s, settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const DecodedMedia m = Decode(settings.output);
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        QCOMPARE(m.videoCodec, QStringLiteral("prores"));
        // ProRes 4444 (the decoder gives it as 12 bits with alpha).
        QCOMPARE(m.codecTag, QStringLiteral("ap4h"));
        QVERIFY2(m.pixelFormat.startsWith(QStringLiteral("yuva444p")), qPrintable(m.pixelFormat));
        QCOMPARE(QSize(m.width, m.height), QSize(277, 212));
        QCOMPARE(int(m.frames.size()), result->plan.frameCount);
        QCOMPARE(m.audioCodec, QStringLiteral("pcm_s16le"));
        QVERIFY(std::abs(m.audioSeconds - result->plan.seconds()) <= 1.0 / 25);
        QCOMPARE(qAlpha(m.frames.front().pixel(10, 10)), 0);
        CheckWholeSteps(m.frames, result->plan.step, true);
        // Edges of the white CAST: part-covered pixels are white, not grey.
        int edges = 0;
        for (const QImage& f : m.frames)
            for (int y = 0; y < f.height(); ++y)
                for (int x = 0; x < f.width(); ++x) {
                    const QRgb p = f.pixel(x, y);
                    if (qAlpha(p) > 40 && qAlpha(p) < 200 && qBlue(p) > 200) {
                        ++edges;
                        QVERIFY2(qRed(p) > 235 && qGreen(p) > 235,
                                 qPrintable(QStringLiteral("%1 at alpha %2")
                                                .arg(QColor(p).name())
                                                .arg(qAlpha(p))));
                    }
                }
        QVERIFY(edges > 50);
    }

    // VP9 with alpha and Opus sound.
    void webmTransparent() {
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("music.wav"));
        QVERIFY(test::WriteToneWav(wav, 5.0));
        Script s = Credits(5);
        s.SoundFile = wav;
        s.SoundActive = 1;
        ExportSettings settings;
        settings.output = dir.filePath(QStringLiteral("roll.webm"));
        settings.size = QSize(160, 120);
        settings.rate = {25, 1};
        settings.background = ExportBackground::Transparent;
        const ResultOf<ExportCheck> result = RunExport(s, settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const DecodedMedia m = Decode(settings.output, true);
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        QCOMPARE(m.videoCodec, QStringLiteral("vp9"));
        QCOMPARE(m.pixelFormat, QStringLiteral("yuva420p"));
        QCOMPARE(int(m.frames.size()), result->plan.frameCount);
        QCOMPARE(m.audioCodec, QStringLiteral("opus"));
        QVERIFY2(std::abs(m.audioSeconds - result->plan.seconds()) <= 1.0 / 25,
                 qPrintable(QString::number(m.audioSeconds)));
        QCOMPARE(qAlpha(m.frames.front().pixel(10, 10)), 0);
        QVERIFY(HasInk(m.frames[m.frames.size() / 2], true));
    }

    // Each output name gets its format's container, codecs, pixel formats, sound rate and
    // default frame rate, as ffprobe reads them from what the command wrote (a tone of
    // 44.1 kHz mono beside the script, no --fps).
    void eachFormatAsFfprobeReadsIt_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("read"); // the file ffprobe reads, if not OUT
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow(".mp4") << QStringLiteral("roll.mp4") << QStringLiteral("black") << QString()
                              << QByteArray(
                                     "stream|codec_name=h264|pix_fmt=yuv420p|r_frame_rate=30/1\n"
                                     "stream|codec_name=aac|sample_rate=44100|r_frame_rate=0/0\n"
                                     "format|format_name=mov,mp4,m4a,3gp,3g2,mj2|"
                                     "tag:major_brand=isom\n");
        // ProRes 4444 decodes to 12 bits with alpha.
        QTest::newRow(".mov") << QStringLiteral("roll.MOV") << QStringLiteral("black") << QString()
                              << QByteArray("stream|codec_name=prores|pix_fmt=yuva444p12le|"
                                            "r_frame_rate=30/1\n"
                                            "stream|codec_name=pcm_s16le|sample_rate=44100|"
                                            "r_frame_rate=0/0\n"
                                            "format|format_name=mov,mp4,m4a,3gp,3g2,mj2|"
                                            "tag:major_brand=qt  \n");
        // Opus at its own 48 kHz; VP9's alpha only when transparent (FFmpeg's own decoder
        // leaves the alpha out, the stream says it is there).
        QTest::newRow(".webm") << QStringLiteral("roll.webm") << QStringLiteral("black")
                               << QString()
                               << QByteArray(
                                      "stream|codec_name=vp9|pix_fmt=yuv420p|r_frame_rate=30/1\n"
                                      "stream|codec_name=opus|sample_rate=48000|"
                                      "r_frame_rate=0/0\n"
                                      "format|format_name=matroska,webm\n");
        QTest::newRow(".webm, transparent")
            << QStringLiteral("roll.webm") << QStringLiteral("transparent") << QString()
            << QByteArray("stream|codec_name=vp9|pix_fmt=yuv420p|r_frame_rate=30/1|"
                          "tag:alpha_mode=1\n"
                          "stream|codec_name=opus|sample_rate=48000|r_frame_rate=0/0\n"
                          "format|format_name=matroska,webm\n");
        // No sound; 25 frames a second, a whole number of hundredths each.
        QTest::newRow(".gif") << QStringLiteral("roll.gif") << QStringLiteral("black") << QString()
                              << QByteArray("stream|codec_name=gif|pix_fmt=bgra|r_frame_rate=25/1\n"
                                            "format|format_name=gif\n");
        QTest::newRow("a folder of PNG images")
            << QStringLiteral("images/") << QStringLiteral("black")
            << QStringLiteral("images/frame_00000.png")
            << QByteArray("stream|codec_name=png|pix_fmt=rgba|r_frame_rate=25/1\n"
                          "format|format_name=png_pipe\n");
        QTest::newRow("numbered PNG images")
            << QStringLiteral("t_%03d.png") << QStringLiteral("transparent")
            << QStringLiteral("t_000.png")
            << QByteArray("stream|codec_name=png|pix_fmt=rgba|r_frame_rate=25/1\n"
                          "format|format_name=png_pipe\n");
    }
    void eachFormatAsFfprobeReadsIt() {
        QFETCH(QString, out);
        QFETCH(QString, background);
        QFETCH(QString, read);
        QFETCH(QByteArray, expected);
        const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
        ROLLVANE_REQUIRE(!ffprobe.isEmpty(), QStringLiteral("ffprobe (Debian package ffmpeg)"));
        QTemporaryDir dir;
        QVERIFY(test::WriteToneWav(dir.filePath(QStringLiteral("tone.wav")), 0.5));
        Script s = TheEnd();
        s.SoundFile = QStringLiteral("tone.wav");
        s.SoundActive = 1;
        const QString script = dir.filePath(QStringLiteral("s.rvs"));
        QVERIFY(SaveScriptFile(script, s).ok());
        QProcess p;
        p.start(QStringLiteral(ROLLVANE_EXE),
                {QStringLiteral("--export"), script, dir.filePath(out), QStringLiteral("--size"),
                 QStringLiteral("64x48"), QStringLiteral("--duration"), QStringLiteral("0.2"),
                 QStringLiteral("--background"), background});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        p.start(ffprobe,
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("format=format_name:format_tags=major_brand:stream=codec_name,"
                                "pix_fmt,r_frame_rate,sample_rate:stream_tags=alpha_mode"),
                 QStringLiteral("-of"), QStringLiteral("compact"),
                 dir.filePath(read.isEmpty() ? out : read)});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.readAllStandardOutput(), expected);
    }

    void gifPreview() {
        QTemporaryDir dir;
        ExportSettings settings;
        settings.output = dir.filePath(QStringLiteral("roll.gif"));
        settings.size = QSize(160, 120);
        settings.rate = {25, 1};
        const Script s = Credits(5);
        const ResultOf<ExportCheck> result = RunExport(s, settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const DecodedMedia m = Decode(settings.output);
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        QCOMPARE(m.videoCodec, QStringLiteral("gif"));
        QCOMPARE(QSize(m.width, m.height), QSize(160, 120));
        QCOMPARE(int(m.frames.size()), result->plan.frameCount);
        CheckWholeSteps(m.frames, result->plan.step, false);
        // The palette holds the script's pure colours.
        bool red = false, white = false;
        for (const QImage& f : m.frames)
            for (int y = 0; y < f.height(); ++y)
                for (int x = 0; x < f.width(); ++x) {
                    red |= (f.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
                    white |= (f.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
                }
        QVERIFY(red && white);
    }

    // A folder or a %0Nd name: numbered RGBA PNG files with straight alpha.
    void pngSequence_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("first");
        QTest::newRow("folder") << QStringLiteral("frames")
                                << QStringLiteral("frames/frame_00000.png");
        QTest::newRow("pattern") << QStringLiteral("shot_%03d.png")
                                 << QStringLiteral("shot_000.png");
    }
    void pngSequence() {
        QFETCH(QString, output);
        QFETCH(QString, first);
        QTemporaryDir dir;
        ExportSettings settings;
        settings.output = dir.filePath(output);
        settings.size = QSize(160, 120);
        settings.rate = {25, 1};
        settings.motion = ExportMotion::Duration;
        settings.durationSeconds = 1.2;
        settings.background = ExportBackground::Transparent;
        const Script s = Credits();
        const ResultOf<ExportCheck> result = RunExport(s, settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        QCOMPARE(result->plan.frameCount, 30);
        QVERIFY(QFile::exists(dir.filePath(first)));
        std::vector<QImage> frames;
        for (int k = 0; k < 30; ++k) {
            const QString name = MediaWriter::SequenceFileName(
                output == u"frames" ? dir.filePath(QStringLiteral("frames/frame_%05d.png"))
                                    : settings.output,
                k);
            QImage image(name);
            QVERIFY2(!image.isNull(), qPrintable(name));
            QCOMPARE(image.format(), QImage::Format_ARGB32);
            frames.push_back(image);
        }
        QVERIFY(!QFile::exists(MediaWriter::SequenceFileName(
            output == u"frames" ? dir.filePath(QStringLiteral("frames/frame_%05d.png"))
                                : settings.output,
            30)));
        QVERIFY(!HasInk(frames.front(), true, 0));
        // The roll ends on the first frame with no ink left.
        const int last = result->plan.rollFrames - 1;
        QVERIFY(HasInk(frames[std::size_t(last - 1)], true, 0));
        QVERIFY(!HasInk(frames[std::size_t(last)], true, 0));
        QVERIFY(!HasInk(frames.back(), true, 0));
        CheckWholeSteps(frames, result->plan.step, true);
        // Every part-covered pixel has exactly its area's colour.
        int edges = 0;
        for (const QImage& f : frames)
            for (int y = 0; y < f.height(); ++y)
                for (int x = 0; x < f.width(); ++x) {
                    const QRgb p = f.pixel(x, y);
                    if (qAlpha(p) == 0 || qAlpha(p) == 255)
                        continue;
                    ++edges;
                    const QRgb rgb = p & 0xFFFFFF;
                    QVERIFY2(rgb == 0xFFFFFF || rgb == 0xCC6633 || rgb == 0xFF0000,
                             qPrintable(QColor(p).name()));
                }
        QVERIFY(edges > 100);
        // Nothing else was left in the folder.
        QCOMPARE(EveryEntry(dir.path()).size(), output == u"frames" ? 1 : 30);
    }

    // The viewport stands in the middle of the frame's width (cut on both sides in a frame
    // narrower than it): every exported frame shows what the roll drawn into the viewport
    // at its place written out here shows, text at the slots' left and right edges too.
    void theViewportIsCentredInTheFrame_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("viewport");
        // 4155 x 3180 twips at 360 rows are 470.4 columns: 470, the rest halved.
        QTest::newRow("16:9") << QSize(640, 360) << QRect(85, 0, 470, 360);
        QTest::newRow("an odd margin") << QSize(641, 360) << QRect(85, 0, 470, 360);
        QTest::newRow("4:3") << QSize(480, 360) << QRect(5, 0, 470, 360);
        QTest::newRow("narrower than the viewport") << QSize(400, 360) << QRect(-35, 0, 470, 360);
    }
    void theViewportIsCentredInTheFrame() {
        QFETCH(QSize, size);
        QFETCH(QRect, viewport);
        Script s;
        s.AreaCount = 3;
        s.ScrollInterval = 10;
        s.area(1) = Area(QStringLiteral("LEFT"), 28, 0xFFFFFF, 0);
        s.area(2) = Area(QStringLiteral("RIGHT"), 28, 0xFFFFFF, 1);
        s.area(3) = Area(QStringLiteral("MIDDLE"), 28, 0xFFFFFF, 2);
        QTemporaryDir dir;
        ExportSettings settings;
        settings.output = dir.filePath(QStringLiteral("frames"));
        settings.size = size;
        settings.rate = {25, 1};
        const ResultOf<ExportCheck> result = RunExport(s, settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const ExportPlan& plan = result->plan;
        QCOMPARE(plan.spacing, 0);
        const RollLayout layout(LabelsOfScript(s), 360.0 / 212);
        int inked = 0;
        for (int k = 0; k < plan.frameCount; ++k) {
            const QImage frame(MediaWriter::SequenceFileName(
                dir.filePath(QStringLiteral("frames/frame_%05d.png")), k));
            QCOMPARE(frame.size(), size);
            QImage expected(size, QImage::Format_RGB32);
            expected.fill(Qt::black);
            {
                QPainter painter(&expected);
                DrawRollFrame(painter, layout, QRectF(viewport), plan.rollTop(k));
            }
            const QRect ink = InkBox(frame.convertToFormat(QImage::Format_RGB32));
            QCOMPARE(ink, InkBox(expected));
            inked += !ink.isEmpty();
        }
        QVERIFY(inked >= 3);
    }

    // The roll ends with the music: the WAV's length in frames, the roll through in it.
    void fitToTheSound() {
        QTemporaryDir dir;
        ExportSettings settings;
        const ResultOf<ExportCheck> result =
            ExportFittedToTone(dir, 1.6, QSize(160, 120), settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        QCOMPARE(result->plan.frameCount, 40);
        // 160x120: 113 pixels to the roll's top, 148 from there to the ink of THE END
        // (slot 3 at 129, its baseline 19 below): 261 pixels in 39 steps. The black between
        // slots (165 twips, 6.2 px) may change by 3 px: 255 / 39 gives steps of 7, 273
        // pixels; the two gaps grow by 3, and 6 px of black go before the first area.
        QCOMPARE(result->plan.step, 7);
        QCOMPARE(result->plan.spacing, 3);
        QCOMPARE(result->plan.leadIn, 6);
        QCOMPARE(result->plan.blankFrames(), 0);
        const DecodedMedia m = Decode(settings.output);
        QCOMPARE(int(m.frames.size()), 40);
        QVERIFY(std::abs(m.audioSeconds - 1.6) <= 1.0 / 25);
        // The last ink leaves on the last frame: one frame of black at the end, no more.
        QVERIFY(!HasInk(m.frames.back()));
        QVERIFY(HasInk(m.frames[38], false, 0));
    }

    // A held end card: exactly round(seconds x rate) frames, one whole step while the roll
    // moves, the last area standing centred from then to the last frame, which shows it.
    void holdTheLastCard_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("interval");
        QTest::addColumn<double>("seconds"); // 0: the player's speed, no running time
        QTest::addColumn<double>("hold");    // 0: for what the running time leaves
        QTest::addColumn<int>("frames");
        QTest::newRow("3 s at 25, 1 s held") << QSize(160, 120) << 25 << 10 << 3.0 << 1.0 << 75;
        QTest::newRow("4 s at 30, the rest held")
            << QSize(320, 180) << 30 << 10 << 4.0 << 0.0 << 120;
        QTest::newRow("2.5 s at 24, 0.75 s held")
            << QSize(256, 144) << 24 << 10 << 2.5 << 0.75 << 60;
        QTest::newRow("the player's speed, 1 s held")
            << QSize(160, 120) << 25 << 10 << 0.0 << 1.0 << -1;
    }
    void holdTheLastCard() {
        QFETCH(QSize, size);
        QFETCH(int, rate);
        QFETCH(int, interval);
        QFETCH(double, seconds);
        QFETCH(double, hold);
        QFETCH(int, frames);
        QTemporaryDir dir;
        ExportSettings settings;
        settings.output = dir.filePath(QStringLiteral("roll.mp4"));
        settings.size = size;
        settings.rate = {rate, 1};
        if (seconds > 0) {
            settings.motion = ExportMotion::Duration;
            settings.durationSeconds = seconds;
        }
        settings.hold = hold > 0 ? ExportHold::Seconds : ExportHold::Rest;
        settings.holdSeconds = hold;
        const ResultOf<ExportCheck> result = RunExport(Credits(interval), settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const ExportPlan& plan = result->plan;
        if (hold > 0)
            QCOMPARE(plan.heldFrames(), int(std::lround(hold * rate)));
        const DecodedMedia m = Decode(settings.output);
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        if (frames > 0)
            QCOMPARE(int(m.frames.size()), frames);
        else
            QCOMPARE(int(m.frames.size()), plan.holdFrame + 25);
        QVERIFY(!HasInk(m.frames.front()));
        CheckMotion(m.frames, plan.step, plan.holdFrame);
        // The last frame shows the card, its ink's middle in the frame's middle (THE END in
        // red: capitals, whose top and baseline sit about evenly inside the line's box).
        int first = 0, last = 0;
        QVERIFY(RedInkRows(m.frames.back(), first, last));
        QVERIFY2(std::abs((first + last + 1) / 2.0 - size.height() / 2.0) <= 2.0,
                 qPrintable(QStringLiteral("ink rows %1 to %2").arg(first).arg(last)));
    }

    // --fit-sound with a WAV 1.63 s long, 40.75 frames at 25 fps: 41 frames, the roll at
    // one step all through and its last ink gone on the last frame only.
    void fitToASoundOfPartFrames() {
        QTemporaryDir dir;
        ExportSettings settings;
        const ResultOf<ExportCheck> result =
            ExportFittedToTone(dir, 1.63, QSize(320, 240), settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const DecodedMedia m = Decode(settings.output);
        QCOMPARE(int(m.frames.size()), 41);
        QVERIFY(std::abs(m.audioSeconds - 1.63) <= 1.0 / 25);
        QVERIFY(!HasInk(m.frames.front()));
        QVERIFY(HasInk(m.frames[39], false, 8));
        QVERIFY(!HasInk(m.frames[40], false, 8));
        CheckMotion(m.frames, result->plan.step, -1);
    }

    // A fade-out: the card's picture falls linearly to black on the last frame, and the
    // sound with it.
    void fadeOutTheCard() {
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("music.wav"));
        QVERIFY(test::WriteToneWav(wav, 4.0));
        Script s = Credits(10);
        s.area(3).Colour = 0xFFFFFF;
        s.SoundFile = wav;
        s.SoundActive = 1;
        ExportSettings settings;
        settings.output = dir.filePath(QStringLiteral("roll.mp4"));
        settings.size = QSize(160, 120);
        settings.rate = {25, 1};
        settings.motion = ExportMotion::FitSound;
        settings.hold = ExportHold::Seconds;
        settings.holdSeconds = 1.5;
        settings.fadeOutSeconds = 1.0; // 25 frames
        const ResultOf<ExportCheck> result = RunExport(s, settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const DecodedMedia m = Decode(settings.output);
        QCOMPARE(int(m.frames.size()), 100);
        const int full = Peak(m.frames[74]);
        QVERIFY2(full > 200, qPrintable(QString::number(full)));
        // Frame 75 + i shows (24 - i) / 25 of the picture.
        for (int i : {0, 6, 12, 18}) {
            const double expected = full * (24 - i) / 25.0;
            QVERIFY2(std::abs(Peak(m.frames[std::size_t(75 + i)]) - expected) <= 12,
                     qPrintable(QStringLiteral("frame %1: %2, not %3")
                                    .arg(75 + i)
                                    .arg(Peak(m.frames[std::size_t(75 + i)]))
                                    .arg(expected)));
        }
        QVERIFY(!HasInk(m.frames.back(), false, 8));
        // The tone's peak is 8000/32768; half way through the fade about half of it, and
        // nearly nothing in the last tenth of a second.
        QVERIFY(m.audioPeaks.size() >= 39);
        QVERIFY2(m.audioPeaks[20] > 0.2f, qPrintable(QString::number(m.audioPeaks[20])));
        QVERIFY2(std::abs(m.audioPeaks[35] - 0.244f * 0.45f) < 0.05f,
                 qPrintable(QString::number(m.audioPeaks[35])));
        QVERIFY2(m.audioPeaks[39] < 0.03f, qPrintable(QString::number(m.audioPeaks[39])));
    }

    // Interlaced ProRes: every frame holds two fields, the first (top) from the roll at
    // the frame's time and the second from half a frame later: rows 0, 2, 4... are the
    // progressive export at twice the rate's frame 2k, rows 1, 3, 5... its frame 2k + 1.
    void interlacedFieldsAreTheDoubleRate() {
        QTemporaryDir dir;
        const Script s = Credits();
        ExportSettings settings;
        settings.size = QSize(720, 576);
        settings.background = ExportBackground::Black;
        settings.sound = false;
        settings.output = dir.filePath(QStringLiteral("interlaced.mov"));
        settings.rate = {25, 1};
        settings.fields = ExportFields::TopFirst;
        const ResultOf<ExportCheck> interlaced = RunExport(s, settings);
        QVERIFY2(interlaced.ok(), qPrintable(interlaced.error()));
        settings.output = dir.filePath(QStringLiteral("progressive.mov"));
        settings.rate = {50, 1};
        settings.fields = ExportFields::Progressive;
        const ResultOf<ExportCheck> progressive = RunExport(s, settings);
        QVERIFY2(progressive.ok(), qPrintable(progressive.error()));
        // The step per frame is even: one whole step per field.
        QCOMPARE(interlaced->plan.step, 2 * progressive->plan.step);

        const DecodedMedia a = Decode(dir.filePath(QStringLiteral("interlaced.mov")));
        const DecodedMedia b = Decode(dir.filePath(QStringLiteral("progressive.mov")));
        QVERIFY2(a.error.isEmpty() && b.error.isEmpty(), qPrintable(a.error + b.error));
        QCOMPARE(a.fieldOrder, 2); // AV_FIELD_TT
        QCOMPARE(a.interlacedFrames, int(a.frames.size()));
        QCOMPARE(a.topFieldFirstFrames, int(a.frames.size()));
        QCOMPARE(int(a.frames.size()), (int(b.frames.size()) + 1) / 2);
        int compared = 0;
        double worst = 0;
        for (std::size_t k = 0; 2 * k + 1 < b.frames.size(); ++k) {
            const QImage& frame = a.frames[k];
            for (int parity = 0; parity < 2; ++parity) {
                const QImage& field = b.frames[2 * k + std::size_t(parity)];
                long sum = 0, n = 0;
                for (int y = parity; y < frame.height(); y += 2) {
                    const auto* fa = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
                    const auto* fb = reinterpret_cast<const QRgb*>(field.constScanLine(y));
                    for (int x = 0; x < frame.width(); ++x, ++n)
                        sum += std::abs(Level(fa[x], false) - Level(fb[x], false));
                }
                const double error = double(sum) / double(n);
                worst = std::max(worst, error);
                QVERIFY2(error < 0.25, qPrintable(QStringLiteral("frame %1 field %2 differs by %3")
                                                      .arg(k)
                                                      .arg(parity)
                                                      .arg(error)));
            }
            if (HasInk(frame))
                ++compared;
        }
        QVERIFY(compared > 20);
        qInfo("largest mean difference of a field: %.3f", worst);
    }

    // Interlaced H.264, bottom field first at 29.97: flagged so in the stream and in every
    // frame, each field moving one whole step from frame to frame.
    void interlacedH264BottomFirst() {
        QTemporaryDir dir;
        ExportSettings settings;
        settings.output = dir.filePath(QStringLiteral("roll.mp4"));
        settings.size = QSize(640, 480);
        settings.rate = {30000, 1001};
        settings.sound = false;
        settings.fields = ExportFields::BottomFirst;
        const ResultOf<ExportCheck> result = RunExport(Credits(), settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        const int step = result->plan.step;
        QCOMPARE(step % 2, 0);
        const DecodedMedia m = Decode(settings.output);
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        QCOMPARE(m.fieldOrder, 3); // AV_FIELD_BB
        QCOMPARE(m.interlacedFrames, int(m.frames.size()));
        QCOMPARE(m.topFieldFirstFrames, 0);
        // Each field of a frame against the same field of the frame before: the whole
        // step in frame rows is half of it in field rows.
        for (int parity = 0; parity < 2; ++parity) {
            std::vector<QImage> fields;
            for (const QImage& frame : m.frames) {
                QImage field(frame.width(), frame.height() / 2, frame.format());
                for (int y = 0; y < field.height(); ++y)
                    std::memcpy(field.scanLine(y), frame.constScanLine(2 * y + parity),
                                std::size_t(field.bytesPerLine()));
                fields.push_back(field);
            }
            CheckWholeSteps(fields, step / 2, false);
        }
    }

    // Cancelling stops at once and leaves nothing behind, for a file and for a folder.
    // A transparent .webm in either of its two passes (the progress counts the frames of
    // both: the second pass starts at half of the total).
    void cancelLeavesNothing_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<int>("pass");
        QTest::newRow("mp4") << QStringLiteral("roll.mp4") << false << 1;
        QTest::newRow("folder") << QStringLiteral("frames") << false << 1;
        QTest::newRow("webm, transparent, alpha pass") << QStringLiteral("roll.webm") << true << 1;
        QTest::newRow("webm, transparent, picture pass")
            << QStringLiteral("roll.webm") << true << 2;
    }
    void cancelLeavesNothing() {
        QFETCH(QString, output);
        QFETCH(bool, transparent);
        QFETCH(int, pass);
        QTemporaryDir dir;
        ExportSettings settings;
        settings.output = dir.filePath(output);
        settings.size = QSize(160, 120);
        if (transparent)
            settings.background = ExportBackground::Transparent;
        std::atomic<bool> cancel{false};
        int seen = 0;
        int at = -1;
        int total = 0;
        const ResultOf<ExportCheck> result = RunExport(
            Credits(100), settings,
            [&](const ExportProgress& p) {
                seen = p.done;
                total = p.total;
                if (at < 0)
                    at = (pass - 1) * p.total / 2 + 3;
                if (p.done == at)
                    cancel = true;
            },
            &cancel);
        QVERIFY(result.cancelled());
        QCOMPARE(seen, at);
        QVERIFY(total > 6);
        QCOMPARE(EveryEntry(dir.path()), QStringList());
    }

    // A letter no font has would bake a box into the picture: refused before anything
    // is written, naming the area, the character and its code point.
    void missingLetterRefused() {
        QTemporaryDir dir;
        Script s = Credits();
        s.area(2).Text = QStringLiteral("Music by ") + QString::fromUcs4(U"\U0010FFFD") +
                         QStringLiteral(" and friends");
        ExportSettings settings;
        settings.output = dir.filePath(QStringLiteral("roll.mp4"));
        settings.size = QSize(160, 120);
        const ResultOf<ExportCheck> result = RunExport(s, settings);
        QVERIFY(result.error().contains(QStringLiteral("area 2")));
        QVERIFY2(result.error().contains(QStringLiteral("U+10FFFD")), qPrintable(result.error()));
        QVERIFY(result.error().contains(QStringLiteral("install a font")));
        QCOMPARE(EveryEntry(dir.path()), QStringList());
        // Letters that only a fallback font has (CJK here) are not missing.
        s.area(2).Text = QStringLiteral("\u6620\u753b");
        QVERIFY(FindMissingGlyphs(s).empty());
    }

    // The command line: what it prints, its exit codes, one line per failure, nothing
    // left at OUT.
    void commandLine_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown extension")
            << QStringList() << QStringLiteral("roll.avi") << QStringLiteral("extension \".avi\"");
        QTest::newRow("odd size for 4:2:0")
            << QStringList{QStringLiteral("--size"), QStringLiteral("641x360")}
            << QStringLiteral("roll.mp4") << QStringLiteral("even width and height");
        QTest::newRow("rate 0") << QStringList{QStringLiteral("--fps"), QStringLiteral("0")}
                                << QStringLiteral("roll.mp4") << QStringLiteral("frame rate \"0\"");
        QTest::newRow("negative duration")
            << QStringList{QStringLiteral("--duration"), QStringLiteral("-3")}
            << QStringLiteral("roll.mp4") << QStringLiteral("duration \"-3\"");
        QTest::newRow("missing sound file") << QStringList() << QStringLiteral("roll.mov")
                                            << QStringLiteral("missing.wav does not exist");
        QTest::newRow("fit to no sound")
            << QStringList{QStringLiteral("--fit-sound"), QStringLiteral("--no-sound")}
            << QStringLiteral("roll.mp4") << QStringLiteral("missing.wav does not exist");
        QTest::newRow("folder missing") << QStringList() << QStringLiteral("nowhere/roll.mp4")
                                        << QStringLiteral("does not exist");
        QTest::newRow("folder is a file") << QStringList() << QStringLiteral("music.txt/roll.mp4")
                                          << QStringLiteral("is not a folder");
        QTest::newRow("transparent H.264")
            << QStringList{QStringLiteral("--background"), QStringLiteral("transparent")}
            << QStringLiteral("roll.mp4") << QStringLiteral("cannot be transparent");
        // 60 frames held at 30 fps and one frame at least to move in: 61 / 30 = 2.04 s.
        QTest::newRow("hold longer than the running time")
            << QStringList{QStringLiteral("--no-sound"), QStringLiteral("--duration"),
                           QStringLiteral("1"), QStringLiteral("--hold"), QStringLiteral("2")}
            << QStringLiteral("roll.mp4")
            << QStringLiteral("too short to hold the last area for 2 s: the shortest running "
                              "time is 2.04 s");
        QTest::newRow("too short to reach the card at its speed")
            << QStringList{QStringLiteral("--no-sound"), QStringLiteral("--duration"),
                           QStringLiteral("0.2"), QStringLiteral("--hold")}
            << QStringLiteral("roll.mp4")
            << QStringLiteral("too short for the roll to reach its last area");
        QTest::newRow("hold for the rest of no running time")
            << QStringList{QStringLiteral("--no-sound"), QStringLiteral("--hold")}
            << QStringLiteral("roll.mp4")
            << QStringLiteral("--hold without SECONDS needs --duration or --fit-sound");
        QTest::newRow("interlaced GIF")
            << QStringList{QStringLiteral("--interlaced"), QStringLiteral("tff")}
            << QStringLiteral("roll.gif")
            << QStringLiteral("only .mov and .mp4 are made interlaced");
        QTest::newRow("interlaced at 50")
            << QStringList{QStringLiteral("--no-sound"), QStringLiteral("--interlaced"),
                           QStringLiteral("bff"), QStringLiteral("--fps"), QStringLiteral("50")}
            << QStringLiteral("roll.mp4")
            << QStringLiteral("interlaced frames are made at 25, 29.97 or 30 frames per second");
        QTest::newRow("interlaced 4:2:0 fields of half chroma rows")
            << QStringList{QStringLiteral("--no-sound"), QStringLiteral("--interlaced"),
                           QStringLiteral("tff"), QStringLiteral("--size"),
                           QStringLiteral("640x362")}
            << QStringLiteral("roll.mp4") << QStringLiteral("a height divisible by 4, not 362");
        QTest::newRow("interlaced of no order")
            << QStringList{QStringLiteral("--interlaced"), QStringLiteral("yes")}
            << QStringLiteral("roll.mp4") << QStringLiteral("--interlaced takes tff");
        QTest::newRow("fade of no seconds")
            << QStringList{QStringLiteral("--no-sound"), QStringLiteral("--fade-out"),
                           QStringLiteral("x")}
            << QStringLiteral("roll.mp4") << QStringLiteral("--fade-out: the duration \"x\"");
    }
    void commandLine() {
        QFETCH(QStringList, options);
        QFETCH(QString, out);
        QFETCH(QString, message);
        QTemporaryDir dir;
        Script s = Credits();
        s.SoundFile = dir.filePath(QStringLiteral("missing.wav"));
        s.SoundActive = 1;
        const QString script = dir.filePath(QStringLiteral("credits.rvs"));
        QVERIFY(SaveScriptFile(script, s).ok());
        QFile text(dir.filePath(QStringLiteral("music.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.close();
        QProcess p;
        p.start(QStringLiteral(ROLLVANE_EXE),
                QStringList{QStringLiteral("--export"), script, dir.filePath(out)} + options);
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        const QStringList lines = err.trimmed().split(QLatin1Char('\n'));
        QVERIFY2(lines.last().startsWith(QStringLiteral("rollvane: ") + dir.filePath(out) +
                                         QStringLiteral(": ")),
                 qPrintable(err));
        QVERIFY2(lines.last().contains(message), qPrintable(err));
        QCOMPARE(EveryEntry(dir.path()),
                 (QStringList{QStringLiteral("credits.rvs"), QStringLiteral("music.txt")}));
    }

    // A relative sound file name is found beside the script, wherever the command runs.
    void soundBesideTheScript() {
        QTemporaryDir dir;
        QVERIFY(test::WriteToneWav(dir.filePath(QStringLiteral("music.wav")), 0.8));
        Script s = Credits();
        s.SoundFile = QStringLiteral("music.wav");
        s.SoundActive = 1;
        const QString script = dir.filePath(QStringLiteral("credits.rvs"));
        QVERIFY(SaveScriptFile(script, s).ok());
        const QString out = dir.filePath(QStringLiteral("roll.mp4"));
        QProcess p;
        p.setWorkingDirectory(QDir::rootPath());
        p.start(QStringLiteral(ROLLVANE_EXE),
                {QStringLiteral("--export"), script, out, QStringLiteral("--size"),
                 QStringLiteral("160x120"), QStringLiteral("--fps"), QStringLiteral("25"),
                 QStringLiteral("--fit-sound")});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const DecodedMedia m = Decode(out);
        QCOMPARE(int(m.frames.size()), 20);
        QVERIFY(std::abs(m.audioSeconds - 0.8) <= 1.0 / 25);
        // --no-sound leaves it out; nothing but the plan is printed.
        p.start(QStringLiteral(ROLLVANE_EXE),
                {QStringLiteral("--export"), script, out, QStringLiteral("--size"),
                 QStringLiteral("160x120"), QStringLiteral("--no-sound")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardError(), QByteArray());
        QVERIFY(Decode(out).audioCodec.isEmpty());
    }

    void commandLineSucceeds() {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("credits.rvs"));
        QVERIFY(SaveScriptFile(script, Credits()).ok());
        const QString out = dir.filePath(QStringLiteral("roll.mp4"));
        QProcess p;
        p.start(QStringLiteral(ROLLVANE_EXE),
                {QStringLiteral("--export"), script, out, QStringLiteral("--size"),
                 QStringLiteral("160x120"), QStringLiteral("--fps"), QStringLiteral("25"),
                 QStringLiteral("--duration"), QStringLiteral("1")});
        QVERIFY(p.waitForFinished(60000));
        // 261 pixels (see fitToTheSound) in 24 steps of 11.
        QCOMPARE(p.exitCode(), 0);
        const QString printed = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(
            printed.contains(QStringLiteral("step 11 px per frame, 25 frames, 1.00 s at 25 fps")),
            qPrintable(printed));
        QCOMPARE(int(Decode(out).frames.size()), 25);
        QCOMPARE(QFile::permissions(out) & QFile::ReadGroup, QFile::ReadGroup);
    }
};

ROLLVANE_TEST_MAIN(TestExport)
#include "tst_export.moc"
