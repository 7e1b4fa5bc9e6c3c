#include "ReplayAccessible.h"

#include "ReplayWindow.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* ReplayInterfaceFactory(const QString& /*ClassName*/, QObject* Object) {
    // A plain top-level widget reads as a filler; Qt's accessibility cache takes over what a
    // factory makes.
    if (auto* Replay = qobject_cast<TReplayWindow*>(Object)) {
        return new QAccessibleWidget(Replay, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void InstallReplayAccessibility() {
    QAccessible::installFactory(ReplayInterfaceFactory);
}
