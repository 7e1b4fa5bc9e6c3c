// One list of formats: the README, the manual page, --help, the refusal message and the open
// dialog's filter name the formats of scene/SceneFormats.cpp, all of them, in its order, and no
// other.
#include "FileWords.h"
#include "SceneFormats.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

QString Contents(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
}

// Text with its lines run together, so that a list broken over lines reads as one.
QString OneLine(const QString& Text) {
    return QString(Text).replace(QRegularExpression(QStringLiteral("\\s*\n\\s*")),
                                 QStringLiteral(" "));
}

// Every list of formats in Text: a run of format names from "PNG" on, parted by commas, with
// a closing "and" or "or".
QStringList FormatLists(const QString& Text) {
    static const QRegularExpression List(
        QStringLiteral("\\bPNG(, [A-Z][A-Za-z]+)+( (and|or) [A-Z][A-Za-z]+)?"));
    QStringList Lists;
    for (auto Matches = List.globalMatch(OneLine(Text)); Matches.hasNext();) {
        Lists << Matches.next().captured(0);
    }
    return Lists;
}

} // namespace

class FormatListTest : public QObject {
    Q_OBJECT

private slots:
    void textsNameTheTable_data();
    void textsNameTheTable();
    void dialogOffersTheTablesPatterns();
};

void FormatListTest::textsNameTheTable_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("the README") << Contents(QStringLiteral(GRIDPATH_SOURCE "/README.md"));
    QTest::newRow("the manual page")
        << Contents(QStringLiteral(GRIDPATH_SOURCE "/desktop/gridpath.1"));
    QTest::newRow("the refusal message") << NotAReadFormatReason();
    QProcess Program;
    Program.start(QStringLiteral(GRIDPATH_BIN), {QStringLiteral("--help")});
    const bool bEnded = Program.waitForFinished(30000);
    QTest::newRow("--help") << (bEnded ? QString::fromLocal8Bit(Program.readAllStandardOutput())
                                       : QString());
}

// Each text names the formats at least once, and every list of formats in it is the table's.
void FormatListTest::textsNameTheTable() {
    QFETCH(QString, text);
    const QStringList Lists = FormatLists(text);
    QVERIFY2(!Lists.isEmpty(), "no list of formats");
    for (const QString& List : Lists) {
        QVERIFY2(List == FormatNamesText(QStringLiteral("and")) ||
                     List == FormatNamesText(QStringLiteral("or")),
                 qPrintable(QStringLiteral("\"%1\" is not \"%2\"")
                                .arg(List, FormatNamesText(QStringLiteral("and")))));
    }
}

// The open dialog offers the table's patterns, in its order, then every file.
void FormatListTest::dialogOffersTheTablesPatterns() {
    QStringList Patterns;
    for (const TSceneFormat& Format : SceneFormats()) {
        Patterns << QString::fromLatin1(Format.Patterns).split(QLatin1Char(' '));
    }
    QCOMPARE(OpenDialogFilter(),
             QStringLiteral("Images (%1);;All files (*)").arg(Patterns.join(QLatin1Char(' '))));
    QCOMPARE(Patterns.size(), 8); // *.jpg and *.jpeg both
}

QTEST_MAIN(FormatListTest)
#include "format_list_test.moc"
