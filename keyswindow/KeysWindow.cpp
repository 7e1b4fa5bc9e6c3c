#include "KeysWindow.h"

#include "KeysAccessible.h"

#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

// The windows listed, in the order of TKeysWindow's tables.
constexpr TKeyWindow Listed[] = {TKeyWindow::Main, TKeyWindow::Replay, TKeyWindow::Comparison};

std::size_t IndexOf(TKeyWindow Window) {
    return static_cast<std::size_t>(std::ranges::find(Listed, Window) - std::begin(Listed));
}

// The heading over Window's keys: its title, and for the main window what it is, since "Form1"
// says little to a newcomer.
QString Heading(TKeyWindow Window) {
    const QString Title = QString::fromUtf8(WindowTitle(Window));
    return Window == TKeyWindow::Main ? Title + QStringLiteral(", the main window") : Title;
}

} // namespace

TKeysWindow::TKeysWindow() {
    setWindowTitle(QStringLiteral("Keys"));
    InstallKeysAccessibility();
    // The main window's closing ends the program whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Intro.setText(QStringLiteral(
        "The keys of every window, under the window they work in. Escape closes this window."));
    Intro.setWordWrap(true);

    // The tables show every row, one under the other; the window scrolls them as one where the
    // screen is short.
    auto* Content = new QWidget; // the area owns it from here
    auto* Column = new QVBoxLayout(Content);
    Column->addWidget(&Intro);
    for (const TKeyWindow Window : Listed) {
        FillTable(Window);
        QTableWidget& Table = Tables[IndexOf(Window)];
        auto* Caption =
            new QLabel(QStringLiteral("<b>%1</b>").arg(Heading(Window).toHtmlEscaped()));
        Caption->setBuddy(&Table);
        Column->addWidget(Caption);
        Column->addWidget(&Table);
    }
    Column->addStretch(1);
    Area.setWidget(Content);
    Area.setWidgetResizable(true);
    Area.setFrameShape(QFrame::NoFrame);
    auto* Whole = new QVBoxLayout(this);
    Whole->setContentsMargins({});
    Whole->addWidget(&Area);

    CloseAction.setShortcut(Qt::Key_Escape);
    CloseAction.setShortcutContext(Qt::WindowShortcut);
    addAction(&CloseAction);
    connect(&CloseAction, &QAction::triggered, this, &QWidget::close);

    const QSize Room = screen() ? screen()->availableGeometry().size() * 9 / 10 : QSize(760, 720);
    resize(QSize(760, 780).boundedTo(Room));
}

void TKeysWindow::FillTable(TKeyWindow Window) {
    QTableWidget& Table = Tables[IndexOf(Window)];
    const std::vector<const TKeyRow*> Rows = KeysOf(Window);
    Table.setColumnCount(2);
    Table.setRowCount(static_cast<int>(Rows.size()));
    Table.setHorizontalHeaderLabels({QStringLiteral("Keys"), QStringLiteral("What they do")});
    for (int i = 0; i < Table.rowCount(); ++i) {
        // The table owns its items.
        Table.setItem(i, 0, new QTableWidgetItem(QString::fromUtf8(Rows[i]->Names)));
        Table.setItem(i, 1, new QTableWidgetItem(QString::fromUtf8(Rows[i]->Does)));
    }
    Table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table.setSelectionBehavior(QAbstractItemView::SelectRows);
    Table.setSelectionMode(QAbstractItemView::SingleSelection);
    Table.setWordWrap(true);
    Table.verticalHeader()->setVisible(false);
    // The words wrap in their column, each row as tall as its words.
    Table.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table.horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Table.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // As tall as its rows, which grow and shrink as their words wrap to the window's width.
    Table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const auto FitHeight = [&Table] {
        Table.setFixedHeight(Table.horizontalHeader()->sizeHint().height() +
                             Table.verticalHeader()->length() + 2 * Table.frameWidth());
    };
    // Queued: the header's length counts a section's new size only once all have their sizes.
    connect(Table.verticalHeader(), &QHeaderView::sectionResized, this, FitHeight,
            Qt::QueuedConnection);
    FitHeight();
    Table.setAccessibleName(QStringLiteral("Keys of %1").arg(Heading(Window)));
    Table.setAccessibleDescription(
        QStringLiteral("Each row: the keys, then what they do in %1").arg(Heading(Window)));
}

void TKeysWindow::Open() {
    show();
    raise();
    activateWindow();
}

const QTableWidget& TKeysWindow::TableOf(TKeyWindow Window) const {
    return Tables[IndexOf(Window)];
}
