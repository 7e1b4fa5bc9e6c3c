/*
 * Names the program and routes event delivery through a catch for std::exception. The box that
 * reports one runs its own event loop, so events delivered meanwhile pass through notify again,
 * and a further exception opens another box over the first.
 */
#include "Application.h"

#include <QMessageBox>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    NameProgram();
}

void TApplication::NameProgram() {
    setApplicationName(QStringLiteral("gridpath"));
    setApplicationVersion(QStringLiteral(GRIDPATH_VERSION));
}

void TApplication::ShowException(const std::exception& Error) {
    QMessageBox Box(QMessageBox::Critical, applicationName(), QString::fromLocal8Bit(Error.what()),
                    QMessageBox::Ok, activeWindow());
    Box.setTextFormat(Qt::PlainText); // the message as it stands, even if it looks like markup
    Box.exec();
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& Error) {
        ShowException(Error);
        return false;
    }
}
