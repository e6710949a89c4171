// Writes the C++ source of the ready pictures (readypictures.h): each PNG decoded by
// Qt's own reader, as the program would decode it, as 32-bit ARGB pixels.
//
// Usage: make_ready_pictures OUTPUT.cpp RESOURCE_PATH=FILE.png ...

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>

// Builds the whole source in memory and opens the output only at the end, so a bad argument or an
// unreadable picture leaves an earlier output file untouched. Returns 2 for wrong arguments and 1
// when a picture cannot be read or the output cannot be written.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_ready_pictures OUTPUT.cpp RESOURCE_PATH=FILE.png ...\n");
        return 2;
    }
    QByteArray out =
        "// Made by make_ready_pictures from the program's pictures; not to be edited.\n"
        "#include \"platform/readypictures.h\"\n\nnamespace rollvane {\nnamespace {\n";
    QByteArray table;
    int count = 0;
    for (int i = 2; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        const qsizetype split = argument.indexOf('=');
        // Refuses both a missing "=" (-1) and an empty resource path (0). The first "=" splits, so
        // the file name may contain more of them.
        if (split <= 0) {
            std::fprintf(stderr, "make_ready_pictures: %s is not RESOURCE_PATH=FILE\n", argv[i]);
            return 2;
        }
        const QByteArray resource = argument.left(split);
        const QString file = QFile::decodeName(argument.mid(split + 1));
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "make_ready_pictures: %s: %s\n", qPrintable(file),
                         qPrintable(reader.errorString()));
            return 1;
        }
        // 32-bit pixels as numbers, so that the bytes are the machine's own.
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        // The array's definition and its table row share this name; the number keeps the names
        // distinct.
        const QByteArray name = "picture" + QByteArray::number(count);
        out += "const unsigned int " + name + "[] = {";
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                // Eight pixels to a line, counted across rows: in a picture 3 wide, the second
                // break comes before x = 2 of y = 2 (2 * 3 + 2 = 8).
                out += ((y * pixels.width() + x) % 8 == 0 ? "\n    " : " ");
                // Padded to eight digits, so a pixel of value ff00 becomes 0x0000ff00u.
                out += "0x" + QByteArray::number(line[x], 16).rightJustified(8, '0') + 'u' + ',';
            }
        }
        out += "\n};\n";
        table += "    {\"" + resource + "\", " + QByteArray::number(pixels.width()) + ", " +
                 QByteArray::number(pixels.height()) + ", " + name + "},\n";
        ++count;
    }
    out += "} // namespace\n\nconst ReadyPicture ReadyPictures[] = {\n" + table + "};\n";
    out += "const int ReadyPictureCount = " + QByteArray::number(count) + ";\n\n";
    out += "} // namespace rollvane\n";
    QFile output(QFile::decodeName(argv[1]));
    // A short write counts as a failure too.
    if (!output.open(QIODevice::WriteOnly) || output.write(out) != out.size()) {
        std::fprintf(stderr, "make_ready_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
