/*
 * Tests export settings against a script in a fixed order and stops at the first obstacle, so the
 * user gets one reason at a time. The format found from the output's name picks the table entry
 * that the size, memory and sound tests read, and the sound's length, when it is needed, feeds the
 * motion plan made last. What passes is gathered in one ExportCheck, with notes for things that do
 * not stop the export. Memory is judged by an estimate set against the limits of the machine and
 * the process.
 */
#include "export/exportcheck.h"

#include "core/model/script.h"
#include "core/model/soundfilename.h"
#include "core/roll/rollrenderer.h"
#include "export/framemaker.h"
#include "export/mediawriter.h"
#include "export/soundreader.h"
#include "export/temporaryoutput.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace rollvane {

namespace {
// What this file says to the user, in the user's language.
struct CheckText {
    // Free functions have no class to give their messages a translation context, so this struct
    // supplies one.
    Q_DECLARE_TR_FUNCTIONS(rollvane::ExportCheck)
};
} // namespace

// The code point is padded to at least four hex digits: 0x41 prints as U+0041, while 0x1F600 keeps
// its five.
QString MissingGlyphMessage(int area, char32_t codePoint) {
    return CheckText::tr("area %1 has the character \"%2\" (U+%3), which no installed font "
                         "can draw; install a font that has it")
        .arg(area)
        .arg(QString::fromUcs4(&codePoint, 1),
             QString::number(uint(codePoint), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// A fixed base plus a share that grows with the pixels: MP4 at 1920x1080 gives 100 MiB + 25 x
// 2,073,600 bytes, about 149 MiB. Its per-thread coefficient is 0, so the encoder's threads add
// nothing there.
qint64 ExportMemoryEstimate(ExportFormat format, QSize size) {
    // The peak, by the format's coefficients (see ExportFormatInfo).
    constexpr qint64 MiB = 1 << 20;
    const ExportFormatInfo& info = FormatInfo(format);
    // Kept in 64 bits because the products outgrow 32: 155 bytes a pixel at 8192x8192 is over 10
    // billion.
    const qint64 pixels = qint64(size.width()) * size.height();
    return info.baseMiB * MiB + (info.bytesPerPixel + qint64(info.bytesPerPixelPerEncoderThread) *
                                                          EncoderFrameThreads(format, pixels)) *
                                    pixels;
}

// Starts from all the physical memory, not what is free at the moment, and each limit found can
// only lower it.
qint64 MemoryAvailable() {
    qint64 bytes = qint64(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE);
    struct rlimit limit;
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        bytes = std::min<qint64>(bytes, qint64(limit.rlim_cur));
    // The control group's limit, where there is one (cgroup v2).
    QFile group(QStringLiteral("/sys/fs/cgroup/memory.max"));
    // A group without a limit holds the word "max" here, which does not parse as a number and so
    // changes nothing.
    if (group.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const qint64 max = group.readAll().trimmed().toLongLong(&ok);
        if (ok && max > 0)
            bytes = std::min(bytes, max);
    }
    return bytes;
}

namespace {
QString Gigabytes(qint64 bytes) {
    return QString::number(double(bytes) / (1 << 30), 'f', 1) + QStringLiteral(" GiB");
}

// A format whose mostMacroblocks is 0 skips the block test and is held to the memory test alone.
Result CheckFrameSize(ExportFormat format, QSize size) {
    if (const qint64 most = FormatInfo(format).mostMacroblocks) {
        // A partly filled block counts as a whole one, so each side is rounded up: 1920x1080 is
        // 120 x 68 = 8160 blocks. 8192x4352 gives exactly 139,264 and still passes.
        const qint64 blocks = qint64((size.width() + 15) / 16) * ((size.height() + 15) / 16);
        if (blocks > most)
            return Result::Failure(
                CheckText::tr("H.264 frames hold at most %1 blocks of 16x16 pixels (8192x4352); "
                              "%2x%3 holds %4: use a smaller size, or .mov or .webm")
                    .arg(most)
                    .arg(size.width())
                    .arg(size.height())
                    .arg(blocks));
    }
    const qint64 needed = ExportMemoryEstimate(format, size);
    const qint64 available = MemoryAvailable();
    if (needed > available)
        return Result::Failure(CheckText::tr("a %1x%2 %3 export needs about %4 of memory, and "
                                             "this process may have %5: use a smaller size")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(QLatin1String(FormatInfo(format).name), Gigabytes(needed),
                                        Gigabytes(available)));
    return {};
}

} // namespace

// The sound file is listed even when the export leaves the sound out, so it is protected either
// way. It is resolved against the script's folder just as CheckExport does, so both mean the same
// file.
std::vector<ExportInput> ExportInputs(const Script& script, const ExportSettings& settings) {
    std::vector<ExportInput> inputs;
    if (!settings.scriptFile.isEmpty())
        inputs.push_back({settings.scriptFile, CheckText::tr("the script")});
    if (!script.SoundFile.isEmpty())
        inputs.push_back({ResolveSoundFile(script.SoundFile, settings.scriptFolder),
                          CheckText::tr("the script's sound file")});
    return inputs;
}

ResultOf<ExportCheck> CheckExport(const Script& script, const ExportSettings& settings) {
    ExportCheck check;
    // Each test runs only if those before it passed, so `checked` keeps the first failure. This
    // call must come first: it fills in the format that the others take.
    Result checked = FormatOfOutput(settings.output, check.format);
    if (checked)
        checked = CheckSettings(settings, check.format);
    if (checked)
        checked = CheckFields(settings, check.format);
    if (checked)
        checked = CheckFrameSize(check.format, settings.size);
    if (!checked)
        return checked;
    const ExportFormatInfo& traits = FormatInfo(check.format);
    const QString soundFile = ResolveSoundFile(script.SoundFile, settings.scriptFolder);
    if (const Result output =
            CheckOutput(settings.output, check.format, ExportInputs(script, settings));
        !output)
        return output;
    // One missing character is enough to refuse the export, and only the first one found is named.
    const std::vector<MissingGlyph> missing = FindMissingGlyphs(script);
    if (!missing.empty())
        return Result::Failure(
            MissingGlyphMessage(missing.front().area, missing.front().codePoint));

    double soundSeconds = 0;
    // Fitting to the sound and including it are separate choices: a GIF can take its running time
    // from a file it cannot carry.
    const bool fitSound = settings.motion == ExportMotion::FitSound;
    const bool includeSound = settings.sound && script.soundEnabled() && traits.carriesSound();
    if (fitSound && script.SoundFile.isEmpty())
        return Result::Failure(CheckText::tr("the script names no sound file to fit the roll to"));
    // Either use opens the file, so one that cannot be read stops the export here. Otherwise
    // soundSeconds stays 0.
    if (fitSound || includeSound) {
        SoundReader reader;
        if (const Result opened = reader.open(soundFile); !opened)
            return opened;
        soundSeconds = reader.seconds();
        if (includeSound) {
            AVChannelLayout file = reader.channelLayout();
            AVChannelLayout kept = SoundLayoutFor(check.format, file);
            if (kept.nb_channels < file.nb_channels)
                check.notes << CheckText::tr("%1 carries no more than %2 of the sound's %3 "
                                             "channels: it is mixed down to stereo")
                                   .arg(QLatin1String(traits.name))
                                   .arg(kept.nb_channels)
                                   .arg(file.nb_channels);
            // Both layouts are held by value and may own memory, so each is released once the
            // counts have been compared.
            av_channel_layout_uninit(&file);
            av_channel_layout_uninit(&kept);
        }
    }
    // The order of the branches decides the note. The second is reached only when the sound is
    // wanted but the format has no sound encoder; the third only when the settings or the script
    // switch it off. Without a fit to the sound, switching it off gives no note.
    if (includeSound)
        check.soundFile = soundFile;
    else if (settings.sound && script.soundEnabled())
        check.notes << CheckText::tr("%1 carries no sound: the sound is left out")
                           .arg(QLatin1String(traits.name));
    else if (fitSound)
        // The length is the file's whether or not the sound is switched on; it plays only
        // when it is (the player's rule: "SoundActive" 1 and a file named).
        check.notes << (script.soundEnabled()
                            ? CheckText::tr("the running time is the sound file's; the sound is "
                                            "left out (--no-sound)")
                            : CheckText::tr("the script's sound is switched off: the running "
                                            "time is the sound file's, the sound is left out"));

    // RunExport tests the same condition to choose its passes; the two must agree, or this note
    // would describe an export that is not made.
    if (traits.alphaPassOfItsOwn && settings.background == ExportBackground::Transparent &&
        !settings.alphaInOnePass)
        check.notes << CheckText::tr("the alpha plane is coded in a pass of its own before the "
                                     "picture: every frame is made twice, and the progress "
                                     "counts both passes");

    // The plan is measured on the layout at this frame's scale, so it comes after the size has
    // been accepted.
    const RollLayout layout(LabelsOfScript(script), ScaleForFrame(settings.size));
    if (const Result planned = PlanExport(script, layout, settings, soundSeconds, check.plan);
        !planned)
        return planned;
    return check;
}

} // namespace rollvane
