// One version everywhere: the program's, the newest release of the AppStream file, the top entry
// of the Debian changelog and the manual page's title all name the project's version, and the
// AppStream file and the changelog list the same releases, newest first.
#include "Application.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

QString Contents(const QString& Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(File.readAll());
}

// The AppStream file's releases, in the order it lists them, as (version, date).
QList<QPair<QString, QString>> MetadataReleases() {
    QList<QPair<QString, QString>> Releases;
    QXmlStreamReader Reader(Contents(QStringLiteral(GRIDPATH_METAINFO)));
    while (!Reader.atEnd()) {
        if (Reader.readNext() == QXmlStreamReader::StartElement &&
            Reader.name() == QLatin1String("release")) {
            Releases.append({Reader.attributes().value(QLatin1String("version")).toString(),
                             Reader.attributes().value(QLatin1String("date")).toString()});
        }
    }
    return Reader.hasError() ? QList<QPair<QString, QString>>{} : Releases;
}

// The Debian changelog's entries' upstream versions, in order.
QStringList ChangelogVersions() {
    QStringList Versions;
    static const QRegularExpression Entry(QStringLiteral("^gridpath \\(([^)]+)-1\\) "),
                                          QRegularExpression::MultilineOption);
    auto Matches = Entry.globalMatch(Contents(QStringLiteral(GRIDPATH_CHANGELOG)));
    while (Matches.hasNext()) {
        Versions.append(Matches.next().captured(1));
    }
    return Versions;
}

} // namespace

class ReleaseVersionTest : public QObject {
    Q_OBJECT

private slots:
    void programNamesTheProjectVersion();
    void newestReleaseIsTheProjectVersion();
    void metadataAndChangelogListTheSameReleases();
    void manualPageNamesTheProjectVersion();
};

void ReleaseVersionTest::programNamesTheProjectVersion() {
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(GRIDPATH_EXPECTED_VERSION));
}

void ReleaseVersionTest::newestReleaseIsTheProjectVersion() {
    const auto Releases = MetadataReleases();
    QVERIFY2(!Releases.isEmpty(), GRIDPATH_METAINFO " lists no release");
    QCOMPARE(Releases.front().first, QStringLiteral(GRIDPATH_EXPECTED_VERSION));
    const QStringList Versions = ChangelogVersions();
    QVERIFY2(!Versions.isEmpty(), GRIDPATH_CHANGELOG " has no entry");
    QCOMPARE(Versions.front(), QStringLiteral(GRIDPATH_EXPECTED_VERSION));
}

void ReleaseVersionTest::metadataAndChangelogListTheSameReleases() {
    const auto Releases = MetadataReleases();
    QStringList Versions;
    for (int i = 0; i < Releases.size(); ++i) {
        Versions.append(Releases[i].first);
        // Newest first: no release is dated after the one listed before it.
        if (i > 0) {
            QVERIFY2(Releases[i].second <= Releases[i - 1].second, qPrintable(Releases[i].first));
        }
    }
    QVERIFY(Versions.size() >= 2);
    QCOMPARE(Versions, ChangelogVersions());
}

void ReleaseVersionTest::manualPageNamesTheProjectVersion() {
    const QString Title =
        Contents(QStringLiteral(GRIDPATH_MANUAL)).section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(Title.contains(QStringLiteral("\"gridpath " GRIDPATH_EXPECTED_VERSION "\"")),
             qPrintable(Title));
}

// On the program's own application object, which sets the version.
int main(int argc, char** argv) {
    TApplication Application(argc, argv);
    ReleaseVersionTest Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "release_version_test.moc"
