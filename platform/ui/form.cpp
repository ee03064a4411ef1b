#include "platform/ui/form.h"

Form::Form(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) { setObjectName(name); }

void Form::enregistre(QObject* component) { registry_.append(component); }

QObject* Form::component(const QString& name) const {
    for (const QPointer<QObject>& c : registry_)
        if (c && c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c.data();
    return nullptr;
}

QList<QObject*> Form::components() const {
    QList<QObject*> out;
    for (const QPointer<QObject>& c : registry_)
        if (c) out.append(c.data());
    return out;
}
