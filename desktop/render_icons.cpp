// render_icons: the menu icons of the icon theme, drawn from the window's own pixel-art icon.
//   render_icons SOURCE OUTPUT SIZE...
// writes OUTPUT/hicolor/<SIZE>x<SIZE>/apps/<name>.png for each SIZE, scaled nearest-neighbour so
// that every pixel keeps one of the source's colours, and OUTPUT/hicolor/scalable/apps/<name>.svg
// with one rectangle per run of equal pixels in a row, where <name> is SOURCE's base name.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <cstdio>

namespace {

// Source scaled to Size x Size, each pixel taking the source pixel under its centre.
QImage Scaled(const QImage& Source, int Size) {
    QImage Image(Size, Size, QImage::Format_ARGB32);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            Image.setPixel(x, y,
                           Source.pixel((2 * x + 1) * Source.width() / (2 * Size),
                                        (2 * y + 1) * Source.height() / (2 * Size)));
        }
    }
    return Image;
}

// The SVG text of Source: a rectangle for each horizontal run of one opaque colour.
QString Svg(const QImage& Source) {
    QString Text;
    QTextStream Out(&Text);
    Out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Source.width() << "\" height=\""
        << Source.height() << "\" viewBox=\"0 0 " << Source.width() << ' ' << Source.height()
        << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < Source.height(); ++y) {
        for (int x = 0; x < Source.width();) {
            const QRgb Colour = Source.pixel(x, y);
            int End = x + 1;
            while (End < Source.width() && Source.pixel(End, y) == Colour) {
                ++End;
            }
            if (qAlpha(Colour) == 255) {
                Out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << End - x
                    << "\" height=\"1\" fill=\"" << QColor(Colour).name() << "\"/>\n";
            }
            x = End;
        }
    }
    Out << "</svg>\n";
    return Text;
}

bool Write(const QString& Path, const QByteArray& Data) {
    QDir().mkpath(QFileInfo(Path).path());
    QFile File(Path);
    return File.open(QIODevice::WriteOnly) && File.write(Data) == Data.size();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icons SOURCE OUTPUT SIZE...\n");
        return 2;
    }
    const QString SourcePath = QString::fromLocal8Bit(argv[1]);
    const QImage Source = QImage(SourcePath).convertToFormat(QImage::Format_ARGB32);
    if (Source.isNull()) {
        std::fprintf(stderr, "render_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString Name = QFileInfo(SourcePath).completeBaseName();
    const QString Theme = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/hicolor/");
    for (int i = 3; i < argc; ++i) {
        bool IsNumber = false;
        const int Size = QString::fromLocal8Bit(argv[i]).toInt(&IsNumber);
        const QString Path = Theme + QStringLiteral("%1x%1/apps/%2.png").arg(Size).arg(Name);
        if (!IsNumber || Size <= 0 || !QDir().mkpath(QFileInfo(Path).path()) ||
            !Scaled(Source, Size).save(Path, "PNG")) {
            std::fprintf(stderr, "render_icons: cannot write the %s pixel icon\n", argv[i]);
            return 1;
        }
    }
    if (!Write(Theme + QStringLiteral("scalable/apps/%1.svg").arg(Name), Svg(Source).toUtf8())) {
        std::fprintf(stderr, "render_icons: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
