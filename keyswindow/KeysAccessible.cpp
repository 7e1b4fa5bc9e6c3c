#include "KeysAccessible.h"

#include "KeysWindow.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* KeysInterfaceFactory(const QString& /*ClassName*/, QObject* Object) {
    // A plain top-level widget reads as a filler; Qt's accessibility cache takes over what a
    // factory makes.
    if (auto* Keys = qobject_cast<TKeysWindow*>(Object)) {
        return new QAccessibleWidget(Keys, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void InstallKeysAccessibility() {
    QAccessible::installFactory(KeysInterfaceFactory);
}
