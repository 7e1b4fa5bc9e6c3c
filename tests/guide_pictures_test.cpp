// The guide's pictures in docs/ are what guide_pictures draws today, pixel for pixel, and the
// guide shows each of them. A change to the drawing must come with fresh pictures.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class GuidePicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureMatchesDocs_data();
    void pictureMatchesDocs();
    void guideShowsEveryPicture();

private:
    // The pictures' file names in Folder.
    static QSet<QString> Pictures(const QDir& Folder);

    QTemporaryDir Fresh;
    const QDir Docs{QStringLiteral(GRIDPATH_DOCS)};
};

QSet<QString> GuidePicturesTest::Pictures(const QDir& Folder) {
    const QStringList Names = Folder.entryList({QStringLiteral("guide-*.png")}, QDir::Files);
    return {Names.begin(), Names.end()};
}

void GuidePicturesTest::initTestCase() {
    QVERIFY(Fresh.isValid());
    QProcess Generator;
    Generator.setProcessChannelMode(QProcess::ForwardedChannels);
    Generator.start(QStringLiteral(GUIDE_PICTURES), {Fresh.path()});
    QVERIFY(Generator.waitForFinished(60000));
    QCOMPARE(Generator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Generator.exitCode(), 0);
    QVERIFY(!Pictures(Fresh.path()).isEmpty());
}

void GuidePicturesTest::pictureMatchesDocs_data() {
    QTest::addColumn<QString>("name");
    QStringList Names = (Pictures(Fresh.path()) | Pictures(Docs)).values();
    Names.sort();
    for (const QString& Name : Names) {
        QTest::newRow(qPrintable(Name)) << Name;
    }
}

void GuidePicturesTest::pictureMatchesDocs() {
    QFETCH(QString, name);
    const QImage Drawn(QDir(Fresh.path()).filePath(name));
    const QImage Kept(Docs.filePath(name));
    QVERIFY2(!Drawn.isNull(), "docs/ holds a picture that guide_pictures no longer draws");
    QVERIFY2(!Kept.isNull(), "guide_pictures draws a picture that docs/ does not hold");
    QCOMPARE(Drawn.size(), Kept.size());
    const QImage A = Drawn.convertToFormat(QImage::Format_RGB32);
    const QImage B = Kept.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < A.height(); ++y) {
        for (int x = 0; x < A.width(); ++x) {
            if (A.pixel(x, y) != B.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("first difference at %1, %2: drawn %3, kept %4; "
                                                "regenerate the pictures (see docs/development.md)")
                                     .arg(x)
                                     .arg(y)
                                     .arg(A.pixel(x, y), 8, 16)
                                     .arg(B.pixel(x, y), 8, 16)));
            }
        }
    }
}

void GuidePicturesTest::guideShowsEveryPicture() {
    QFile Guide(Docs.filePath(QStringLiteral("guide.md")));
    QVERIFY(Guide.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString Text = QString::fromUtf8(Guide.readAll());
    QSet<QString> Shown;
    const QRegularExpression Image(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
    for (const QRegularExpressionMatch& M : Image.globalMatch(Text)) {
        Shown.insert(M.captured(1));
    }
    QCOMPARE(Shown, Pictures(Fresh.path()));
}

QTEST_GUILESS_MAIN(GuidePicturesTest)
#include "guide_pictures_test.moc"
