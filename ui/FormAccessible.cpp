#include "FormAccessible.h"

#include "Unit1.h"

#include <QAccessibleWidget>
#include <QScrollBar>

namespace {

// The main window as a frame. Its children are what a scroll area shows of itself: the drawing
// field, and the container of each scroll bar while that bar is shown.
class TFormInterface : public QAccessibleWidget {
public:
    explicit TFormInterface(TForm1* Form)
        : QAccessibleWidget(Form, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int Index) const override {
        return QAccessible::queryAccessibleInterface(Children().value(Index));
    }

    int indexOfChild(const QAccessibleInterface* Child) const override {
        return Child ? static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(Child->object())))
                     : -1;
    }

private:
    QWidgetList Children() const {
        const auto* Form = static_cast<const TForm1*>(widget());
        QWidgetList Shown{Form->viewport()};
        for (const QScrollBar* Bar : {Form->horizontalScrollBar(), Form->verticalScrollBar()}) {
            if (Bar->isVisible()) {
                Shown.append(Bar->parentWidget());
            }
        }
        return Shown;
    }
};

QAccessibleInterface* FormInterfaceFactory(const QString& /*ClassName*/, QObject* Object) {
    // Qt's accessibility cache takes over what a factory makes.
    if (auto* Form = qobject_cast<TForm1*>(Object)) {
        return new TFormInterface(Form);
    }
    auto* Form = Object ? qobject_cast<TForm1*>(Object->parent()) : nullptr;
    if (Form && Object == Form->viewport()) {
        return new QAccessibleWidget(Form->viewport(), QAccessible::Canvas);
    }
    return nullptr;
}

} // namespace

void InstallFormAccessibility() {
    QAccessible::installFactory(FormInterfaceFactory);
}
