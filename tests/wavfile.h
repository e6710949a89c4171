#pragma once
// WAV files made in memory for the sound tests: a header of the test's choosing over the
// sample bytes it gives, so that a test can claim what a real file would not.

#include <QByteArray>
#include <QtGlobal>

namespace rollvane::test {

// A WAV file of format `tag` (1 is PCM), `channels` of `bits` at `rate`, holding `data`.
inline QByteArray WavFile(quint16 tag, const QByteArray& data, quint16 channels = 2,
                          quint32 rate = 48000, quint16 bits = 16) {
    const auto put = [](QByteArray& into, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            into += char((value >> (8 * i)) & 0xff);
    };
    const quint16 blockAlign = quint16(channels * bits / 8);
    QByteArray fmt;
    put(fmt, tag, 2);
    put(fmt, channels, 2);
    put(fmt, rate, 4);
    put(fmt, rate * blockAlign, 4);
    put(fmt, blockAlign, 2);
    put(fmt, bits, 2);
    QByteArray body = "WAVEfmt ";
    put(body, quint32(fmt.size()), 4);
    body += fmt + "data";
    put(body, quint32(data.size()), 4);
    body += data;
    QByteArray file = "RIFF";
    put(file, quint32(body.size()), 4);
    return file + body;
}

} // namespace rollvane::test
