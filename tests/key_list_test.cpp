// One list of keys: the README's keyboard list, the manual page's KEYS section, the "Search"
// tooltip and the drawing field's description name the keys of ui/KeyList.cpp, one row each, in
// its order.
#include "KeyList.h"
#include "Unit1.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

QStringList LinesOf(const QString& Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(File.readAll()).split(QLatin1Char('\n'));
}

QStringList TableKeys() {
    QStringList Keys;
    for (const TKeyRow& Row : KeyList()) {
        Keys << QString::fromUtf8(Row.Keys);
    }
    return Keys;
}

QStringList TableLines() {
    QStringList Lines;
    for (const TKeyRow& Row : KeyList()) {
        Lines << KeyLine(Row);
    }
    return Lines;
}

// The README's first bullet list under "## Keyboard", each bullet's lines joined by a space.
QStringList ReadmeBullets() {
    const QStringList Lines = LinesOf(QStringLiteral(GRIDPATH_SOURCE "/README.md"));
    QStringList Bullets;
    const qsizetype Section = Lines.indexOf(QStringLiteral("## Keyboard"));
    if (Section < 0) {
        return {};
    }
    for (qsizetype i = Section + 1; i < Lines.size() && !Lines[i].startsWith(QLatin1Char('#'));
         ++i) {
        const QString& Line = Lines[i];
        if (Line.startsWith(QStringLiteral("- "))) {
            Bullets << Line.mid(2);
        } else if (Line.startsWith(QStringLiteral("  ")) && !Bullets.isEmpty()) {
            Bullets.last() += QLatin1Char(' ') + Line.trimmed();
        } else if (!Bullets.isEmpty()) {
            break; // the list has ended
        }
    }
    return Bullets;
}

// A roff font line's text: ".B Ctrl+N" or ".BR Up \", \" Down", its arguments run together.
QString RoffText(const QString& Line) {
    static const QRegularExpression Argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QString Text;
    auto Matches = Argument.globalMatch(Line.section(QLatin1Char(' '), 1));
    while (Matches.hasNext()) {
        const QRegularExpressionMatch Match = Matches.next();
        Text += Match.captured(1).isNull() ? Match.captured(2) : Match.captured(1);
    }
    return Text;
}

// The tags of the manual page's KEYS section, the lines after each .TP.
QStringList ManualKeys() {
    const QStringList Lines = LinesOf(QStringLiteral(GRIDPATH_SOURCE "/desktop/gridpath.1"));
    QStringList Keys;
    const qsizetype Section = Lines.indexOf(QStringLiteral(".SH KEYS"));
    if (Section < 0) {
        return {};
    }
    for (qsizetype i = Section + 1; i + 1 < Lines.size() && !Lines[i].startsWith(".SH"); ++i) {
        if (Lines[i] == QLatin1String(".TP")) {
            Keys << RoffText(Lines[i + 1]);
        }
    }
    return Keys;
}

} // namespace

class KeyListTest : public QObject {
    Q_OBJECT

private slots:
    void readmeListsEveryKeyAsTheTableSaysIt();
    void manualPageListsEveryKey();
    void searchToolTipListsEveryKey();
    void drawingFieldDescriptionNamesEveryKey();
};

void KeyListTest::readmeListsEveryKeyAsTheTableSaysIt() {
    QStringList Expected;
    for (const QString& Line : TableLines()) {
        Expected << Line + QLatin1Char('.');
    }
    QCOMPARE(ReadmeBullets(), Expected);
}

void KeyListTest::manualPageListsEveryKey() {
    QCOMPARE(ManualKeys(), TableKeys());
}

void KeyListTest::searchToolTipListsEveryKey() {
    TForm1 Form;
    const QStringList Lines = Form.Button1.toolTip().split(QLatin1Char('\n'));
    QVERIFY(Lines.size() > 1);
    QCOMPARE(Lines.front(),
             QStringLiteral("Search for a route from the start point to the end point"));
    QCOMPARE(Lines.mid(1), TableLines());
}

void KeyListTest::drawingFieldDescriptionNamesEveryKey() {
    TForm1 Form;
    const QString Description = Form.viewport()->accessibleDescription();
    const QString Keys = Description.section(QStringLiteral(" Keys: "), 1);
    QVERIFY2(Keys.endsWith(QLatin1Char('.')), qPrintable(Description));
    QCOMPARE(Keys.chopped(1).split(QStringLiteral("; ")), TableLines());
}

QTEST_MAIN(KeyListTest)
#include "key_list_test.moc"
