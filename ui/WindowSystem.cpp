#include "WindowSystem.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

// The handler TWindowSystemGuard replaced, and the platform the user chose, for the handler.
QtMessageHandler Previous = nullptr;
QString ChosenPlatform;

QString Quoted(const QString& Text) {
    return QLatin1Char('"') + Text + QLatin1Char('"');
}

// What could not be reached, as the environment names it.
QString Unreachable() {
    const QString Platform =
        ChosenPlatform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : ChosenPlatform;
    if (!Platform.isEmpty()) {
        return QStringLiteral("the platform %1 could not be started").arg(Quoted(Platform));
    }
    QStringList Displays;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        Displays << QStringLiteral("the Wayland display %1")
                        .arg(Quoted(qEnvironmentVariable("WAYLAND_DISPLAY")));
    }
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        Displays << QStringLiteral("the X display %1").arg(Quoted(qEnvironmentVariable("DISPLAY")));
    }
    if (Displays.size() == 2) {
        return QStringLiteral("neither %1 nor %2 could be opened").arg(Displays[0], Displays[1]);
    }
    return QStringLiteral("%1 could not be opened")
        .arg(Displays.value(0, QStringLiteral("the display")));
}

// Qt knows of no other way to say that its platform failed than a fatal message, after which it
// aborts; the program ends first, in words the user can act on. Qt's warnings before it (the
// display it tried) still print.
void EndOnFatal(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
    if (Type == QtFatalMsg) {
        SayNoDisplay(Unreachable());
        std::_Exit(1);
    }
    if (Previous) {
        Previous(Type, Context, Text);
    }
}

} // namespace

QString MissingDisplay(const QString& Platform) {
    if (!Platform.isEmpty() || qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
        qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        return {};
    }
    return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

void SayNoDisplay(const QString& Why) {
    std::fputs(QStringLiteral("gridpath: there is no display to open the window on: %1\n")
                   .arg(Why)
                   .toLocal8Bit()
                   .constData(),
               stderr);
    std::fflush(stderr);
}

TWindowSystemGuard::TWindowSystemGuard(const QString& Platform) {
    ChosenPlatform = Platform;
    Previous = qInstallMessageHandler(EndOnFatal);
}

TWindowSystemGuard::~TWindowSystemGuard() {
    qInstallMessageHandler(Previous);
    Previous = nullptr;
}
