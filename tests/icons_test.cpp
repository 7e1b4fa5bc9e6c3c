// The menu icons as installed: where the icon theme looks for them, found by the name the desktop
// entry gives, and the same picture as the window's own icon at every size.
#include <QDir>
#include <QIcon>
#include <QPainter>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

const QString Installed = QStringLiteral(GRIDPATH_INSTALL_TREE "/share");

// The sizes the build draws, from the one list the install rules use.
QList<int> IconSizes() {
    QList<int> Sizes;
    for (const QString& Size : QStringLiteral(GRIDPATH_ICON_SIZES).split(u',')) {
        Sizes.append(Size.toInt());
    }
    return Sizes;
}

// The window's icon, the picture the menu icons are drawn from.
QImage Source() {
    return QImage(QStringLiteral(GRIDPATH_ICON_SOURCE)).convertToFormat(QImage::Format_ARGB32);
}

// The value of Key in the installed desktop entry.
QString EntryValue(const QString& Key) {
    QSettings Entry(Installed + QStringLiteral("/applications/gridpath.desktop"),
                    QSettings::IniFormat);
    return Entry.value(QStringLiteral("Desktop Entry/") + Key).toString();
}

// Positions where Shown differs from Source scaled to Shown's size by taking, for each pixel,
// the source pixel under its centre; at most a few, to keep a failure readable.
QStringList Differences(const QImage& Shown, const QImage& Source) {
    QStringList Found;
    for (int y = 0; y < Shown.height() && Found.size() < 5; ++y) {
        for (int x = 0; x < Shown.width() && Found.size() < 5; ++x) {
            const int SourceX = static_cast<int>((x + 0.5) * Source.width() / Shown.width());
            const int SourceY = static_cast<int>((y + 0.5) * Source.height() / Shown.height());
            if (Shown.pixel(x, y) != Source.pixel(SourceX, SourceY)) {
                Found << QStringLiteral("(%1, %2)").arg(x).arg(y);
            }
        }
    }
    return Found;
}

} // namespace

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void pngIsTheSourceScaledCrisply_data();
    void pngIsTheSourceScaledCrisply();
    void svgDrawsTheSourceAtAnySize_data();
    void svgDrawsTheSourceAtAnySize();
    void entryIconResolvesToEverySize();
};

void IconsTest::pngIsTheSourceScaledCrisply_data() {
    QTest::addColumn<int>("Size");
    for (const int Size : IconSizes()) {
        QTest::newRow(qPrintable(QStringLiteral("%1x%1").arg(Size))) << Size;
    }
}

void IconsTest::pngIsTheSourceScaledCrisply() {
    QFETCH(int, Size);
    const QString Path =
        Installed + QStringLiteral("/icons/hicolor/%1x%1/apps/gridpath.png").arg(Size);
    const QImage Icon = QImage(Path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!Icon.isNull(), qPrintable(Path + QStringLiteral(" is not an image")));
    QCOMPARE(Icon.size(), QSize(Size, Size));
    const QStringList Wrong = Differences(Icon, Source());
    QVERIFY2(Wrong.isEmpty(),
             qPrintable(QStringLiteral("not the source's pixel at ") + Wrong.join(u' ')));
}

void IconsTest::svgDrawsTheSourceAtAnySize_data() {
    QTest::addColumn<int>("Size");
    // Its own size, and whole multiples of it, where every source pixel is a square of pixels.
    for (const int Size : {32, 64, 256}) {
        QTest::newRow(qPrintable(QStringLiteral("%1x%1").arg(Size))) << Size;
    }
}

void IconsTest::svgDrawsTheSourceAtAnySize() {
    QFETCH(int, Size);
    QSvgRenderer Renderer(Installed + QStringLiteral("/icons/hicolor/scalable/apps/gridpath.svg"));
    QVERIFY(Renderer.isValid());
    QCOMPARE(Renderer.defaultSize(), Source().size());
    QImage Drawn(Size, Size, QImage::Format_ARGB32);
    Drawn.fill(Qt::transparent);
    QPainter Painter(&Drawn);
    Renderer.render(&Painter);
    Painter.end();
    const QStringList Wrong = Differences(Drawn, Source());
    QVERIFY2(Wrong.isEmpty(),
             qPrintable(QStringLiteral("not the source's pixel at ") + Wrong.join(u' ')));
}

void IconsTest::entryIconResolvesToEverySize() {
    // The theme's own index, which says which folder holds which size, comes with the system's
    // hicolor theme; the icons come from the install tree alone.
    QTemporaryDir Index;
    QVERIFY(QDir(Index.path()).mkpath(QStringLiteral("hicolor")));
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/icons/hicolor/index.theme"),
                        Index.path() + QStringLiteral("/hicolor/index.theme")));
    QIcon::setThemeSearchPaths({Index.path(), Installed + QStringLiteral("/icons")});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    const QString Name = EntryValue(QStringLiteral("Icon"));
    QCOMPARE(Name, QStringLiteral("gridpath"));
    const QIcon Icon = QIcon::fromTheme(Name);
    QVERIFY2(!Icon.isNull(), "the theme does not find the entry's icon");
    QList<int> Found;
    for (const QSize& Size : Icon.availableSizes()) {
        QCOMPARE(Size.width(), Size.height());
        Found.append(Size.width());
    }
    // One size per folder it was found in: each fixed size, and the scalable folder's nominal size.
    QList<int> Expected = IconSizes();
    const QSettings Theme(Index.path() + QStringLiteral("/hicolor/index.theme"),
                          QSettings::IniFormat);
    Expected.append(Theme.value(QStringLiteral("scalable/apps/Size")).toInt());
    std::sort(Expected.begin(), Expected.end());
    std::sort(Found.begin(), Found.end());
    QCOMPARE(Found, Expected);
    // Each size is drawn from that size's own file, not scaled from another.
    for (const int Size : IconSizes()) {
        const QImage Shown =
            Icon.pixmap(QSize(Size, Size)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(Shown.size(), QSize(Size, Size));
        QVERIFY2(Differences(Shown, Source()).isEmpty(), qPrintable(QString::number(Size)));
    }
}

QTEST_MAIN(IconsTest)
#include "icons_test.moc"
