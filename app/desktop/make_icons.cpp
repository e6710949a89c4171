// Writes the program icon in the sizes of the desktop's icon theme. The 32 x 32 pixel
// artwork is scaled by whole factors without smoothing so it stays crisp; 16 x 16 is
// scaled down smoothly.

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTDIR\n");
        return 2;
    }
    const QImage icon(QStringLiteral(":/icon/rollvane.png"));
    if (icon.isNull()) {
        std::fprintf(stderr, "make_icons: the program icon is missing\n");
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        QDir().mkpath(dir);
        const Qt::TransformationMode mode =
            size % 32 == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
        const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, mode);
        if (!scaled.save(dir + QStringLiteral("/rollvane.png")))
            return 1;
    }
    return 0;
}
