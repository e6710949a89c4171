/*
 * Turns what the user typed into the typed values of an export and tests whether they go together.
 * Each parser stores its value only once all its tests have passed, so a failure leaves the
 * caller's value as it was; the `numbered` flag of ParseSequencePattern is the exception.
 * FormatOfOutput settles the format from the output's name, reading numbered names through
 * ParseSequencePattern, and CheckSettings needs that format to judge size, background and rate.
 * SequencePattern::name later builds the names of the images from the pattern read.
 */
#include "export/exportsettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace rollvane {

namespace {
// What this file says to the user, in the user's language.
struct SettingsText {
    Q_DECLARE_TR_FUNCTIONS(rollvane::ExportSettings)
};
} // namespace

Result ParseFrameSize(const QString& text, QSize& size) {
    // Six digits at most, so toInt cannot overflow; a longer number fails as badly formed, not as
    // out of range.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,6})\\s*[xX]\\s*(\\d{1,6})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return Result::Failure(SettingsText::tr("the size \"%1\" is not WIDTHxHEIGHT").arg(text));
    const QSize s(m.captured(1).toInt(), m.captured(2).toInt());
    if (s.width() < MinFrameSide || s.height() < MinFrameSide || s.width() > MaxFrameSide ||
        s.height() > MaxFrameSide)
        return Result::Failure(SettingsText::tr("the size %1x%2 is outside %3x%3 to %4x%4")
                                   .arg(s.width())
                                   .arg(s.height())
                                   .arg(MinFrameSide)
                                   .arg(MaxFrameSide));
    size = s;
    return {};
}

namespace {
// The rates of the video world that are not whole numbers: N × 1000/1001.
constexpr int NtscRates[] = {24, 30, 48, 60, 120};
constexpr int MaxRate = 240;
constexpr double MaxDurationSeconds = 24 * 3600;

// "50, 25, 20 or 10".
QString RateList(std::span<const int> list) {
    // The list must not be empty, because last() needs an entry, and the wording needs two or
    // more. CheckSettings calls this only for a format that lists rates.
    QStringList rates;
    for (int r : list)
        rates << QString::number(r);
    return rates.mid(0, rates.size() - 1).join(QStringLiteral(", ")) + SettingsText::tr(" or ") +
           rates.last();
}
} // namespace

// Both spellings end as a whole fraction, num/den, which then passes one range test and is
// reduced.
Result ParseFrameRate(const QString& text, FrameRate& rate) {
    const QString t = text.trimmed();
    const QString wrong =
        SettingsText::tr("the frame rate \"%1\" is not one of 23.976, 24, 25, 29.97, 30, 50, "
                         "59.94, 60, a whole number from 1 to %2 or N/M (such as 30000/1001)")
            .arg(text)
            .arg(MaxRate);
    // The digit limits here and in the decimal pattern keep all the products below within 64 bits.
    static const QRegularExpression fraction(QStringLiteral("^(\\d{1,6})/(\\d{1,6})$"));
    static const QRegularExpression decimal(QStringLiteral("^(\\d{1,6})(?:\\.(\\d{1,9}))?$"));
    // `num` stays 0 until a rate is recognised; the test after the NTSC loop relies on it.
    qint64 num = 0, den = 1;
    if (const QRegularExpressionMatch m = fraction.match(t); m.hasMatch()) {
        num = m.captured(1).toLongLong();
        den = m.captured(2).toLongLong();
    } else if (const QRegularExpressionMatch d = decimal.match(t); d.hasMatch()) {
        // Read exactly: 29.970 is 29970/1000, never a binary fraction near it.
        const QString decimals = d.captured(2);
        // The number is held as value/scale: 29.97 gives scale 100 and value 2997, 25.0 gives 10
        // and 250.
        qint64 scale = 1;
        for (int i = 0; i < decimals.size(); ++i)
            scale *= 10;
        const qint64 value =
            d.captured(1).toLongLong() * scale + (decimals.isEmpty() ? 0 : decimals.toLongLong());
        // Only zeros after the point: 250/10 is the whole rate 25.
        if (value % scale == 0) {
            num = value / scale;
        } else {
            // Any spelling of a 1000/1001 rate to two or more decimals: 29.97, 29.970,
            // 23.98, 23.976, 59.940.
            for (int n : NtscRates) {
                // n × 1000/1001 rounded to the spelling's decimals, in units of 1/scale.
                const qint64 rounded = (qint64(n) * 1000 * scale * 2 + 1001) / (2 * 1001);
                // For 30 and two decimals the rounded value is 2997, so 29.97 becomes 30000/1001.
                // One decimal is too coarse: 59.9 would otherwise pass for 59.94.
                if (decimals.size() >= 2 && rounded == value) {
                    num = qint64(n) * 1000;
                    den = 1001;
                }
            }
            // Other decimals are refused, 12.5 for one, though the same rate is accepted as 25/2.
            if (!num)
                return Result::Failure(wrong);
        }
    } else {
        return Result::Failure(wrong);
    }
    // Refuses N/0 and rates below 1 or above MaxRate. Multiplying by `den` instead of dividing
    // keeps the test exact.
    if (num <= 0 || den <= 0 || num > MaxRate * den || num < den)
        return Result::Failure(wrong);
    // FrameRate compares num and den separately, so 50/2 must become 25/1 to equal a typed 25.
    // Both parts fit an int by now.
    const qint64 common = std::gcd(num, den);
    rate = {int(num / common), int(den / common)};
    return {};
}

Result ParseDuration(const QString& text, double& seconds) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return Result::Failure(
            SettingsText::tr("the duration \"%1\" is not a number of seconds").arg(text));
    if (!(v > 0))
        return Result::Failure(
            SettingsText::tr("the duration \"%1\" is not above 0 seconds").arg(text));
    if (v > MaxDurationSeconds)
        return Result::Failure(SettingsText::tr("the duration \"%1\" is longer than %2 seconds "
                                                "(24 hours), the longest an export runs")
                                   .arg(text)
                                   .arg(MaxDurationSeconds));
    seconds = v;
    return {};
}

// The match is exact: neither case nor surrounding spaces are forgiven, unlike in the size.
Result ParseBackground(const QString& text, ExportBackground& background) {
    if (text == u"black")
        background = ExportBackground::Black;
    else if (text == u"transparent")
        background = ExportBackground::Transparent;
    else
        return Result::Failure(
            SettingsText::tr("the background \"%1\" is neither black nor transparent").arg(text));
    return {};
}

// The width is a minimum: with width 4 and zeros, 12 gives 0012 and 12345 stays whole. `before`
// and `after` are joined outside arg(), so a %1 in them is not replaced.
QString SequencePattern::name(int index) const {
    return before +
           QStringLiteral("%1").arg(index, width, 10, zeros ? QLatin1Char('0') : QLatin1Char(' ')) +
           after;
}

// "a%%_%04d.png" gives before "a%_", width 4, zeros and after ".png". Without a number the whole
// name ends up in `before`. `numbered` can already be true when the call fails, so test the result
// first.
Result ParseSequencePattern(const QString& fileName, SequencePattern& pattern, bool& numbered) {
    SequencePattern p;
    numbered = false;
    bool lone = false;
    // Text is added through this pointer, which moves from `before` to `after` once the number is
    // read.
    QString* part = &p.before;
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const QChar c = fileName.at(i);
        if (c != QLatin1Char('%')) {
            *part += c;
            continue;
        }
        if (i + 1 < fileName.size() && fileName.at(i + 1) == QLatin1Char('%')) {
            *part += c;
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        // isDigit also accepts the digits of other scripts; the limit of 128 keeps to 0 to 9.
        while (j < fileName.size() && fileName.at(j).isDigit() && fileName.at(j).unicode() < 128)
            ++j;
        if (j >= fileName.size() || fileName.at(j) != QLatin1Char('d')) {
            // Not refused yet: in a name without a number, such as "100%.mp4", a single % is
            // ordinary text. The scan goes on right after it.
            lone = true;
            *part += c;
            continue;
        }
        if (numbered)
            return Result::Failure(SettingsText::tr(
                "the name holds two frame numbers (%d); an image sequence has one"));
        const QString digits = fileName.mid(i + 1, j - i - 1);
        // The first zero is the padding flag, not part of the width: %04d leaves "4", %4d pads
        // with spaces.
        p.zeros = digits.startsWith(QLatin1Char('0'));
        // What is left may be empty or one digit from 1 to 9; %10d and %00d are both refused.
        const QString width = p.zeros ? digits.mid(1) : digits;
        // Every digit is read as typed: a width of 200000000 must not be read as a number
        // that then pads each name with as many characters.
        if (width.size() > 1 || (width.size() == 1 && width.at(0) == QLatin1Char('0')))
            return Result::Failure(SettingsText::tr("the frame number %") + digits.left(12) +
                                   SettingsText::tr("d is wider than 9 digits; use a width from 1 "
                                                    "to 9, such as %04d"));
        // %d and %0d name no width, and 1 pads nothing.
        p.width = width.isEmpty() ? 1 : width.toInt();
        numbered = true;
        part = &p.after;
        // `j` stands on the d; the loop's own increment steps past it.
        i = j;
    }
    // Decided only at the end, because a stray % may stand before the number as well as after it.
    if (numbered && lone)
        return Result::Failure(
            SettingsText::tr("the name holds a % that is not the frame number; write %% for a %"));
    pattern = p;
    return {};
}

// The tests go from the numbered name to the folder to the extension, so "shot%04d" counts as a
// numbered sequence before its missing extension could make it a folder.
Result FormatOfOutput(const QString& output, ExportFormat& format) {
    if (output.isEmpty())
        return Result::Failure(SettingsText::tr("no output was named"));
    const QFileInfo info(output);
    SequencePattern pattern;
    bool numbered = false;
    // A name ending in a slash is a folder and has no file name to read as a pattern.
    if (!output.endsWith(QLatin1Char('/'))) {
        if (Result read = ParseSequencePattern(info.fileName(), pattern, numbered); !read)
            return read;
    }
    if (numbered) {
        // The images are PNG whatever the name says: a name ending in another kind would
        // mislabel every one of them.
        const ExportFormatInfo& images = FormatInfo(ExportFormat::PngSequence);
        const QString suffix = QFileInfo(pattern.after).suffix();
        // No dot after the number is accepted, and so is .PNG in any case; "%04d.jpg" is refused,
        // and so is a bare dot at the end.
        if (!pattern.after.contains(QLatin1Char('.')) ||
            suffix.compare(QLatin1String(images.suffix), Qt::CaseInsensitive) == 0) {
            format = images.format;
            return {};
        }
        return Result::Failure(SettingsText::tr("the images are written as PNG: name them .%1, "
                                                "not \".%2\"")
                                   .arg(QLatin1String(images.suffix), suffix));
    }
    // The leading dot test keeps "." and "..", whose suffix is empty, from being taken for an
    // image folder.
    if (output.endsWith(QLatin1Char('/')) ||
        (info.suffix().isEmpty() && !info.fileName().startsWith(QLatin1Char('.')))) {
        format = ExportFormat::PngSequence;
        return {};
    }
    const ExportFormatInfo* named = FormatOfSuffix(info.suffix());
    if (!named)
        return Result::Failure(SettingsText::tr("the extension \".%1\" is not one of %2 "
                                                "(or a folder for PNG images)")
                                   .arg(info.suffix(), ContainerSuffixes()));
    format = named->format;
    return {};
}

// Covers what depends on the format, stopping at the first problem; interlaced fields are left to
// CheckFields.
Result CheckSettings(const ExportSettings& settings, ExportFormat format) {
    const ExportFormatInfo& info = FormatInfo(format);
    const QSize s = settings.size;
    if (info.evenSize && (s.width() % 2 || s.height() % 2))
        return Result::Failure(SettingsText::tr("%1 needs an even width and height, not %2x%3")
                                   .arg(QLatin1String(info.name))
                                   .arg(s.width())
                                   .arg(s.height()));
    if (settings.background == ExportBackground::Transparent && !info.alpha())
        return Result::Failure(
            SettingsText::tr("%1 cannot be transparent (use .mov, .webm or PNG images)")
                .arg(QLatin1String(info.name)));
    // Comes before the GIF test, which multiplies by the denominator: with 0/0 every listed rate
    // would match.
    if (settings.rate.num <= 0 || settings.rate.den <= 0)
        return Result::Failure(SettingsText::tr("the frame rate must be above 0"));
    // An empty list means the format sets no rates of its own. Cross multiplying avoids rounding
    // and takes unreduced rates: 100/2 matches 50.
    if (!info.rates.empty() && std::none_of(info.rates.begin(), info.rates.end(), [&](int r) {
            return qint64(r) * settings.rate.den == settings.rate.num;
        }))
        return Result::Failure(
            SettingsText::tr("a GIF's frame times are whole hundredths of a second, at least two: "
                             "use a rate of %1 fps, not %2")
                .arg(RateList(info.rates), FrameRateText(settings.rate)));
    // Only a typed duration is tested here; for ExportMotion::FitSound PlanExport tests the
    // sound's length.
    if (settings.motion == ExportMotion::Duration && !(settings.durationSeconds > 0))
        return Result::Failure(SettingsText::tr("the duration must be above 0 seconds"));
    return {};
}

// 30000/1001 is printed as 29.970 and loses its last zero.
QString FrameRateText(FrameRate rate) {
    if (rate.den == 1)
        return QString::number(rate.num);
    QString text = QString::number(rate.value(), 'f', 3);
    // The three decimals put a point before the whole part, so this stops there and cannot eat the
    // zeros of a 30; the point itself goes next.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace rollvane
