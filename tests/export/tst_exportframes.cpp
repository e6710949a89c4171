// Exported frames decoded back as a finishing editor reads them: nothing but the roll
// and the background, in the script's colours, at every size and in every format.

#include "tests/export/decoded.h"
#include "tests/testsupport.h"

#include "core/model/script.h"
#include "export/exporter.h"
#include "export/framemaker.h"
#include "export/framepipeline.h"
#include "export/mediawriter.h"

#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstring>
#include <map>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

using namespace rollvane;
using rollvane::test::Decode;
using rollvane::test::DecodedMedia;
using rollvane::test::VideoPacket;
using rollvane::test::VideoPackets;
using namespace Qt::Literals::StringLiterals;

namespace {
// One large bold H in each pure colour (0x00BBGGRR).
const int PureColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0xFF00FF, 0x00FFFF, 0xFFFF00};

Script PureColourScript() {
    Script s;
    s.AreaCount = int16_t(std::size(PureColours));
    s.ScrollInterval = 100;
    for (int n = 1; n <= s.AreaCount; ++n) {
        ScriptArea& a = s.area(n);
        a.Text = QStringLiteral("H");
        a.FontName = QStringLiteral("Liberation Sans");
        a.FontSize = 48;
        a.Bold = -1;
        a.Colour = PureColours[n - 1];
        a.Alignment = 2;
    }
    return s;
}

ExportSettings Settings(const QString& output, QSize size, bool transparent) {
    ExportSettings settings;
    settings.output = output;
    settings.size = size;
    settings.rate = {25, 1}; // a GIF's rate too
    settings.motion = ExportMotion::Duration;
    settings.durationSeconds = 0.8;
    settings.background = transparent ? ExportBackground::Transparent : ExportBackground::Black;
    return settings;
}

// Whether some pixel of the frame is opaque ink.
bool HasOpaqueInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) > 200)
                return true;
    }
    return false;
}

QString Key(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}
} // namespace

class TestExportFrames : public QObject {
    Q_OBJECT
private slots:
    // Every frame, decoded with no colour override, from each format and size: outside
    // the viewport (the player's screen, its height filling the frame, centred) every
    // pixel is the background, and inside the ink each pure colour comes back within 3
    // levels. The frames go well past those each worker makes first.
    void onlyTheRollInTheScriptsColours_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparent");
        const QSize sizes[] = {{640, 360}, {1280, 720}, {1920, 1080}, {3840, 2160}};
        const struct {
            const char* output;
            bool transparent;
        } formats[] = {{"roll.mp4", false},  {"roll.mov", false}, {"roll.mov", true},
                       {"roll.webm", false}, {"roll.webm", true}, {"roll.gif", false},
                       {"frames", false},    {"frames", true}};
        for (QSize size : sizes)
            for (const auto& f : formats)
                QTest::addRow("%s %s %s", f.output, f.transparent ? "transparent" : "black",
                              qPrintable(Key(size)))
                    << QString::fromLatin1(f.output) << size << f.transparent;
    }
    void onlyTheRollInTheScriptsColours() {
        QFETCH(QString, output);
        QFETCH(QSize, size);
        QFETCH(bool, transparent);
        const Script script = PureColourScript();
        const QString reference = referenceFrames(size);
        QVERIFY(!reference.isEmpty());

        QTemporaryDir dir;
        const ExportSettings settings = Settings(dir.filePath(output), size, transparent);
        const ResultOf<ExportCheck> result = RunExport(script, settings);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        QCOMPARE(result->plan.frameCount, 20);

        // The viewport: 277x212 scaled to the frame's height, centred; a pixel's margin
        // either side for the 4:2:0 formats' shared colour samples.
        const double width = size.height() * 277.0 / 212.0;
        const double left = (size.width() - width) / 2;
        const int outsideLeft = int(std::floor(left)) - 2;
        const int outsideRight = int(std::ceil(left + width)) + 2;
        QVERIFY(outsideLeft > 0 && outsideRight < size.width());

        const bool alpha = transparent;
        const bool sequence = output == u"frames";
        int index = 0;
        int checkedLate = 0; // frames with ink made after every worker had begun
        // By the colour each pixel should be: how often each level of R, G, B, A came back.
        using Shades = std::array<std::array<long, 256>, 4>;
        std::map<QRgb, Shades> seen;
        QString failure;
        const auto check = [&](const QImage& frame) {
            const int k = index++;
            if (!failure.isEmpty())
                return;
            if (frame.size() != size) {
                failure = QStringLiteral("frame %1 is %2").arg(k).arg(Key(frame.size()));
                return;
            }
            const QImage ref(
                MediaWriter::SequenceFileName(reference + QStringLiteral("/frame_%05d.png"), k));
            if (ref.size() != size) {
                failure = QStringLiteral("no reference frame %1").arg(k);
                return;
            }
            bool ink = false;
            for (int y = 0; y < size.height() && failure.isEmpty(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
                for (int x = 0; x < size.width(); ++x) {
                    if (x > outsideLeft && x < outsideRight)
                        continue;
                    const QRgb p = line[x];
                    const bool background =
                        alpha ? qAlpha(p) <= 3
                              : qAlpha(p) >= 252 && std::max({qRed(p), qGreen(p), qBlue(p)}) <= 3;
                    if (!background) {
                        failure = QStringLiteral("frame %1 (%2, %3) outside the viewport is %4 "
                                                 "at alpha %5")
                                      .arg(k)
                                      .arg(x)
                                      .arg(y)
                                      .arg(QColor(p).name())
                                      .arg(qAlpha(p));
                        break;
                    }
                }
            }
            // Pixels of full ink with full ink all round (lossy codecs blur edges).
            const int r = 3;
            for (int y = r; y < size.height() - r; ++y) {
                const auto* refLine = reinterpret_cast<const QRgb*>(ref.constScanLine(y));
                const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
                for (int x = r; x < size.width() - r; ++x) {
                    if (qAlpha(refLine[x]) != 255)
                        continue;
                    bool inside = true;
                    for (int dy = -r; dy <= r && inside; ++dy) {
                        const auto* l = reinterpret_cast<const QRgb*>(ref.constScanLine(y + dy));
                        for (int dx = -r; dx <= r && inside; ++dx)
                            inside = l[x + dx] == refLine[x];
                    }
                    if (!inside)
                        continue;
                    ink = true;
                    Shades& shades = seen[refLine[x] & 0xFFFFFF];
                    const QRgb got = line[x];
                    ++shades[0][qRed(got)];
                    ++shades[1][qGreen(got)];
                    ++shades[2][qBlue(got)];
                    ++shades[3][qAlpha(got)];
                }
            }
            if (ink && k >= 4)
                ++checkedLate;
        };
        // BT.709 primaries, transfer and matrix, limited range (AVColor* numbers).
        std::array<int, 4> tags = {1, 1, 1, 1};
        if (sequence) {
            const QString pattern = settings.output + QStringLiteral("/frame_%05d.png");
            for (int k = 0; k < 20; ++k)
                check(QImage(MediaWriter::SequenceFileName(pattern, k))
                          .convertToFormat(QImage::Format_ARGB32));
        } else {
            const DecodedMedia m = Decode(settings.output, alpha, check);
            QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
            if (output != u"roll.gif")
                tags = {m.primaries, m.transfer, m.matrix, m.range};
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(index, 20);
        QVERIFY(checkedLate >= 5);
        // Every pure colour comes back as itself: the median of each channel within 3
        // levels, and four in five of its pixels too (the rest are lossy coding's noise
        // near the edges of the ink; 8-bit 4:2:0 alone puts magenta's blue at 254).
        QCOMPARE(int(seen.size()), int(std::size(PureColours)));
        for (int c : PureColours) {
            const QRgb rgb = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            const Shades& shades = seen[rgb & 0xFFFFFF];
            const int want[4] = {qRed(rgb), qGreen(rgb), qBlue(rgb), 255};
            for (int ch = 0; ch < 4; ++ch) {
                long total = 0, near = 0, below = 0;
                int median = -1;
                for (int v = 0; v < 256; ++v)
                    total += shades[std::size_t(ch)][std::size_t(v)];
                for (int v = 0; v < 256; ++v) {
                    const long n = shades[std::size_t(ch)][std::size_t(v)];
                    if (std::abs(v - want[ch]) <= 3)
                        near += n;
                    below += n;
                    if (median < 0 && 2 * below >= total)
                        median = v;
                }
                const QString what = QStringLiteral("%1, channel %2: median %3, %4 of %5 pixels "
                                                    "within 3 levels")
                                         .arg(QColor(rgb).name())
                                         .arg(QLatin1Char("RGBA"[ch]))
                                         .arg(median)
                                         .arg(near)
                                         .arg(total);
                QVERIFY2(total > 50, qPrintable(what));
                QVERIFY2(std::abs(median - want[ch]) <= 3, qPrintable(what));
                QVERIFY2(5 * near >= 4 * total, qPrintable(what));
            }
        }
        QCOMPARE(tags, (std::array<int, 4>{1, 1, 1, 1}));
    }

    // The H.264 frames are made straight in Y'CbCr from the labels' ink. Against
    // libswscale's conversion of the same frame drawn in RGB (BT.709, limited range,
    // each colour sample the mean of its 2x2 pixels), plane by plane.
    void yuvFramesMatchLibswscale_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("640x360") << QSize(640, 360);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1000x562, an odd half height") << QSize(1000, 562);
    }
    void yuvFramesMatchLibswscale() {
        QFETCH(QSize, size);
        Script script = PureColourScript();
        script.area(2).Colour = 0x3366CC; // and mixed colours
        script.area(5).Colour = 0x808080;
        script.area(6).Text = QStringLiteral("thin italic text, small");
        script.area(6).FontSize = 10;
        script.area(6).Bold = 0;
        script.area(6).Italic = -1;
        const ExportSettings settings = Settings(QStringLiteral("/tmp/x.mp4"), size, false);
        const ResultOf<ExportCheck> check = CheckExport(script, settings);
        QVERIFY2(check.ok(), qPrintable(check.error()));
        FrameMaker maker(script, check->plan, size, ExportBackground::Black);

        AVFrame* ours = av_frame_alloc();
        AVFrame* theirs = av_frame_alloc();
        for (AVFrame* f : {ours, theirs}) {
            f->width = size.width();
            f->height = size.height();
            f->format = AV_PIX_FMT_YUV420P;
            QVERIFY(av_frame_get_buffer(f, 0) == 0);
        }
        SwsContext* sws = sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(),
                                         size.height(), AV_PIX_FMT_YUV420P,
                                         SWS_AREA | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        QVERIFY(sws);
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(sws, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);

        int worst[3] = {};
        long inked = 0;
        for (int k = 2; k < check->plan.frameCount - 2; k += 3) {
            maker.frameYuv420(k, ours);
            const QImage rgb = maker.frame(k);
            const uint8_t* src[1] = {rgb.constBits()};
            const int stride[1] = {int(rgb.bytesPerLine())};
            sws_scale(sws, src, stride, 0, size.height(), theirs->data, theirs->linesize);
            for (int p = 0; p < 3; ++p) {
                const int w = p ? (size.width() + 1) / 2 : size.width();
                const int h = p ? (size.height() + 1) / 2 : size.height();
                for (int y = 0; y < h; ++y) {
                    const uint8_t* a = ours->data[p] + std::ptrdiff_t(y) * ours->linesize[p];
                    const uint8_t* b = theirs->data[p] + std::ptrdiff_t(y) * theirs->linesize[p];
                    for (int x = 0; x < w; ++x) {
                        worst[p] = std::max(worst[p], std::abs(a[x] - b[x]));
                        inked += p == 0 && b[x] > 20;
                    }
                }
            }
        }
        sws_freeContext(sws);
        av_frame_free(&ours);
        av_frame_free(&theirs);
        QVERIFY(inked > 1000);
        QVERIFY2(worst[0] <= 1, qPrintable(QStringLiteral("Y' off by %1").arg(worst[0])));
        QVERIFY2(worst[1] <= 1, qPrintable(QStringLiteral("Cb off by %1").arg(worst[1])));
        QVERIFY2(worst[2] <= 1, qPrintable(QStringLiteral("Cr off by %1").arg(worst[2])));
    }

    // The other formats' frames: the viewport converted by libswscale in bands beside the
    // background kept from the first frame, equal to libswscale's conversion of the whole
    // frame at once, plane by plane.
    void convertedFramesMatchLibswscale_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("ProRes 1920x1080")
            << int(AV_PIX_FMT_YUVA444P10LE) << QSize(1920, 1080) << false;
        QTest::newRow("ProRes 641x361 transparent")
            << int(AV_PIX_FMT_YUVA444P10LE) << QSize(641, 361) << true;
        QTest::newRow("VP9 1280x720 transparent")
            << int(AV_PIX_FMT_YUVA420P) << QSize(1280, 720) << true;
        QTest::newRow("VP9 1000x562") << int(AV_PIX_FMT_YUVA420P) << QSize(1000, 562) << false;
        QTest::newRow("PNG 640x360 transparent") << int(AV_PIX_FMT_RGBA) << QSize(640, 360) << true;
    }
    void convertedFramesMatchLibswscale() {
        QFETCH(int, format);
        QFETCH(QSize, size);
        QFETCH(bool, transparent);
        const auto target = AVPixelFormat(format);
        const Script script = PureColourScript();
        const ExportSettings settings = Settings(QStringLiteral("/tmp/x.mov"), size, transparent);
        const ResultOf<ExportCheck> check = CheckExport(script, settings);
        QVERIFY2(check.ok(), qPrintable(check.error()));
        FrameMaker maker(script, check->plan, size, settings.background);
        FrameConverter converter(size, target, nullptr, check->plan.viewport.toAlignedRect());

        AVFrame* ours = av_frame_alloc();
        AVFrame* theirs = av_frame_alloc();
        for (AVFrame* f : {ours, theirs}) {
            f->width = size.width();
            f->height = size.height();
            f->format = target;
            QVERIFY(av_frame_get_buffer(f, 0) == 0);
        }
        SwsContext* sws = sws_getContext(size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(),
                                         size.height(), target, SWS_BILINEAR | SWS_ACCURATE_RND,
                                         nullptr, nullptr, nullptr);
        QVERIFY(sws);
        if (target != AV_PIX_FMT_RGBA) {
            const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
            sws_setColorspaceDetails(sws, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
        }
        const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(target);
        int step[4] = {};
        av_image_fill_max_pixsteps(step, nullptr, desc);
        long differing = 0, compared = 0;
        for (int k = 0; k < check->plan.frameCount; k += 2) {
            const QImage& rgb = maker.frame(k);
            // A fresh frame's buffers hold anything: every byte must be written.
            for (int p = 0; p < 4 && ours->buf[p]; ++p)
                std::memset(ours->buf[p]->data, 0x55, ours->buf[p]->size);
            QVERIFY(converter.convert(rgb, ours));
            const uint8_t* src[1] = {rgb.constBits()};
            const int stride[1] = {int(rgb.bytesPerLine())};
            sws_scale(sws, src, stride, 0, size.height(), theirs->data, theirs->linesize);
            for (int p = 0; p < 4 && ours->data[p]; ++p) {
                const bool chroma = p == 1 || p == 2;
                const int w = chroma ? -((-size.width()) >> desc->log2_chroma_w) : size.width();
                const int h = chroma ? -((-size.height()) >> desc->log2_chroma_h) : size.height();
                for (int y = 0; y < h; ++y) {
                    const uint8_t* a = ours->data[p] + std::ptrdiff_t(y) * ours->linesize[p];
                    const uint8_t* b = theirs->data[p] + std::ptrdiff_t(y) * theirs->linesize[p];
                    const std::size_t bytes = std::size_t(w) * std::size_t(step[p]);
                    compared += long(bytes);
                    if (std::memcmp(a, b, bytes) != 0)
                        ++differing;
                }
            }
        }
        sws_freeContext(sws);
        av_frame_free(&ours);
        av_frame_free(&theirs);
        QVERIFY(compared > 0);
        QCOMPARE(differing, 0L); // rows that differ
    }

    // A transparent .webm is coded in two passes, its alpha plane first: what comes out is
    // what FFmpeg's own libvpx encoder makes with its two encoders at once (the picture's
    // packets byte for byte, each with the alpha plane's packet as BlockAdditional 1), as
    // many frames as the opaque export over the same time, with its Opus sound, and it
    // decodes with libvpx as yuva420p: outside the viewport nothing, the text's alpha that
    // of the lossless PNG frames within the lossy codec's error, frames from after every
    // thread making them had started among them.
    void webmTransparentInTwoPasses_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("640x360") << QSize(640, 360);
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void webmTransparentInTwoPasses() {
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("music.wav"));
        QVERIFY(test::WriteToneWav(wav, 2.0, 44100, 2));
        Script s = PureColourScript();
        s.SoundFile = wav;
        s.SoundActive = 1;
        const QString reference = referenceFrames(size);
        QVERIFY(!reference.isEmpty());
        const auto exportTo = [&](const QString& name, bool transparent, bool onePass = false) {
            ExportSettings settings = Settings(dir.filePath(name), size, transparent);
            settings.alphaInOnePass = onePass;
            return RunExport(s, settings);
        };
        const ResultOf<ExportCheck> two = exportTo(u"two.webm"_s, true);
        QVERIFY2(two.ok(), qPrintable(two.error()));
        const ResultOf<ExportCheck> one = exportTo(u"one.webm"_s, true, true);
        QVERIFY2(one.ok(), qPrintable(one.error()));
        const ResultOf<ExportCheck> opaque = exportTo(u"opaque.webm"_s, false);
        QVERIFY2(opaque.ok(), qPrintable(opaque.error()));
        const int frames = two->plan.frameCount;
        QCOMPARE(frames, 20);
        QVERIFY(two->notes.join(u'\n').contains(u"every frame is made twice"_s));

        qint64 twoDuration = -1, opaqueDuration = -2;
        const std::vector<VideoPacket> twoPackets =
            VideoPackets(dir.filePath(u"two.webm"_s), &twoDuration);
        const std::vector<VideoPacket> onePackets = VideoPackets(dir.filePath(u"one.webm"_s));
        const std::vector<VideoPacket> opaquePackets =
            VideoPackets(dir.filePath(u"opaque.webm"_s), &opaqueDuration);
        QCOMPARE(int(twoPackets.size()), frames);
        QCOMPARE(int(onePackets.size()), frames);
        QCOMPARE(int(opaquePackets.size()), frames);
        QCOMPARE(twoDuration, opaqueDuration);
        for (int k = 0; k < frames; ++k) {
            const VideoPacket& a = twoPackets[std::size_t(k)];
            const VideoPacket& b = onePackets[std::size_t(k)];
            QCOMPARE(a.pts, b.pts);
            QCOMPARE(a.pts, opaquePackets[std::size_t(k)].pts);
            QCOMPARE(a.key, b.key);
            QVERIFY2(a.data == b.data, qPrintable(QStringLiteral("packet %1 differs").arg(k)));
            QCOMPARE(a.additionalId, quint64(1));
            QCOMPARE(b.additionalId, quint64(1));
            QVERIFY(!a.additional.isEmpty());
            // The alpha plane's key frames are the picture's, so that a seek finds both: in
            // VP9's first byte (profile 0, no frame shown again) bit 2 is 0 on a key frame.
            QCOMPARE((a.additional[0] & 0x04) == 0, a.key);
        }

        const DecodedMedia opaqueMedia = Decode(dir.filePath(u"opaque.webm"_s));
        const DecodedMedia oneMedia = Decode(dir.filePath(u"one.webm"_s), true);
        const DecodedMedia m = Decode(dir.filePath(u"two.webm"_s), true);
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        QCOMPARE(m.pixelFormat, u"yuva420p"_s);
        QCOMPARE(int(m.frames.size()), frames);
        QCOMPARE(int(opaqueMedia.frames.size()), frames);
        QCOMPARE(m.audioCodec, u"opus"_s);
        QCOMPARE(m.audioChannels, 2);
        QCOMPARE(m.audioSeconds, opaqueMedia.audioSeconds);
        QCOMPARE(m.audioPeaks, opaqueMedia.audioPeaks);

        // The viewport: 277x212 scaled to the frame's height, centred, and 2 pixels more
        // either side for 4:2:0.
        const double width = size.height() * 277.0 / 212.0;
        const int outsideLeft = int(std::floor((size.width() - width) / 2)) - 2;
        const int outsideRight = int(std::ceil((size.width() + width) / 2)) + 2;
        double twoError = 0, oneError = 0;
        long compared = 0;
        int lateWithInk = 0;
        for (int k = 0; k < frames; ++k) {
            const QImage& f = m.frames[std::size_t(k)];
            const QImage& o = oneMedia.frames[std::size_t(k)];
            const QImage ref =
                QImage(MediaWriter::SequenceFileName(reference + u"/frame_%05d.png"_s, k))
                    .convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(ref.size(), size);
            for (int y = 0; y < size.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
                const auto* oneLine = reinterpret_cast<const QRgb*>(o.constScanLine(y));
                const auto* refLine = reinterpret_cast<const QRgb*>(ref.constScanLine(y));
                for (int x = 0; x < size.width(); ++x) {
                    if (x <= outsideLeft || x >= outsideRight) {
                        QVERIFY2(qAlpha(line[x]) == 0,
                                 qPrintable(QStringLiteral("frame %1 (%2, %3) outside the "
                                                           "viewport has alpha %4")
                                                .arg(k)
                                                .arg(x)
                                                .arg(y)
                                                .arg(qAlpha(line[x]))));
                        continue;
                    }
                    twoError += std::abs(qAlpha(line[x]) - qAlpha(refLine[x]));
                    oneError += std::abs(qAlpha(oneLine[x]) - qAlpha(refLine[x]));
                    ++compared;
                }
            }
            if (k >= 4 && HasOpaqueInk(f))
                ++lateWithInk;
        }
        QVERIFY(lateWithInk >= 5);
        twoError /= std::max(1L, compared);
        oneError /= std::max(1L, compared);
        // Within the error FFmpeg's own way makes, which was off by a level here and there
        // already before the codec (libswscale's dither).
        QVERIFY2(twoError <= oneError + 0.02 && twoError < 1.0,
                 qPrintable(QStringLiteral("alpha off by %1 on average (one pass: %2)")
                                .arg(twoError)
                                .arg(oneError)));
    }

    // A transparent VP9's first pass makes the alpha plane alone, without the picture: it
    // is the picture's alpha exactly, in every frame, fading ones among them, from the
    // threads making frames as the export runs them.
    void alphaPlaneAloneIsThePicturesAlpha_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("640x360") << QSize(640, 360);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void alphaPlaneAloneIsThePicturesAlpha() {
        QFETCH(QSize, size);
        const Script script = PureColourScript();
        ExportSettings settings = Settings(QStringLiteral("roll.webm"), size, true);
        settings.fadeOutSeconds = 0.4;
        const ResultOf<ExportCheck> check = CheckExport(script, settings);
        QVERIFY2(check.ok(), qPrintable(check.error()));
        const ExportPlan& plan = check->plan;
        QVERIFY(plan.fadeFrames > 0);
        FramePipeline alone(plan, size, settings.background, AV_PIX_FMT_GRAY8, 2);
        alone.start(script, plan, size, settings.background, AV_PIX_FMT_GRAY8, nullptr, 2);
        FramePipeline picture(plan, size, settings.background, AV_PIX_FMT_RGBA, 2);
        picture.start(script, plan, size, settings.background, AV_PIX_FMT_RGBA, nullptr, 2);
        long inked = 0;
        for (int k = 0; k < plan.frameCount; ++k) {
            AVFrame* a = alone.take(k);
            AVFrame* p = picture.take(k);
            QVERIFY(a && p);
            long differing = 0;
            for (int y = 0; y < size.height(); ++y) {
                const uint8_t* al = a->data[0] + std::ptrdiff_t(y) * a->linesize[0];
                const uint8_t* pl = p->data[0] + std::ptrdiff_t(y) * p->linesize[0];
                for (int x = 0; x < size.width(); ++x) {
                    differing += al[x] != pl[4 * x + 3];
                    inked += al[x] > 0;
                }
            }
            av_frame_free(&a);
            av_frame_free(&p);
            QVERIFY2(
                differing == 0,
                qPrintable(QStringLiteral("frame %1: %2 pixels differ").arg(k).arg(differing)));
        }
        QVERIFY(inked > 1000);
    }

private:
    // The frames as exact straight-alpha RGBA (a PNG sequence at the same settings): where
    // the ink is and its colour.
    QString referenceFrames(QSize size) {
        const QString key = Key(size);
        if (!references_.count(key)) {
            const QString folder = work_.filePath(QStringLiteral("reference-") + key);
            const ResultOf<ExportCheck> result =
                RunExport(PureColourScript(), Settings(folder, size, true));
            if (!result.ok()) {
                qWarning("%s", qPrintable(result.error()));
                return {};
            }
            references_[key] = folder;
        }
        return references_[key];
    }

    QTemporaryDir work_;
    std::map<QString, QString> references_;
};

ROLLVANE_GUI_TEST_MAIN(TestExportFrames)
#include "tst_exportframes.moc"
