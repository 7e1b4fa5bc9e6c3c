#include "StepWindowAccessible.h"

#include "StepWindow.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* StepWindowInterfaceFactory(const QString& /*ClassName*/, QObject* Object) {
    // A plain top-level widget reads as a filler; Qt's accessibility cache takes over what a
    // factory makes.
    if (auto* Window = qobject_cast<TStepWindow*>(Object)) {
        return new QAccessibleWidget(Window, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void InstallStepWindowAccessibility() {
    QAccessible::installFactory(StepWindowInterfaceFactory);
}
