/*
 * Keeps the window's named components as weak pointers, so an object destroyed elsewhere drops out
 * of lookups without being unregistered. Name lookups walk that list, and a failed binding ends in
 * missing_binding(), which throws or warns according to one flag shared by all forms.
 */
#include "platform/ui/form.h"

#include <QDebug>
#include <stdexcept>

namespace {
#ifdef NDEBUG
bool strict = false;
#else
bool strict = true;
#endif
}  // namespace

void set_strict_binding(bool on) { strict = on; }
bool strict_binding() { return strict; }

void Form::missing_binding(const QString& name) const {
    const QString text = QStringLiteral("%1: no component \"%2\" of the expected kind to bind to").arg(objectName(), name);
    if (strict) throw std::logic_error(text.toStdString());
    qWarning().noquote() << text;
}

// Qt::Window keeps the form a separate window even when it has a parent.
Form::Form(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) { setObjectName(name); }

void Form::add_component(QObject* component) { registry_.append(component); }

QObject* Form::component(const QString& name) const {
    // When two live components share a name, the one registered first is found.
    for (const QPointer<QObject>& c : registry_)
        if (c && c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c.data();
    return nullptr;
}

void Form::free_numbered(const QString& prefix, int last) {
    // last is included: 2 frees the controls numbered 0, 1 and 2. Gaps are harmless, since
    // deleting nullptr does nothing.
    for (int i = 0; i <= last; ++i) delete findChild<QWidget*>(prefix + QString::number(i));
}

QList<QObject*> Form::components() const {
    QList<QObject*> out;
    for (const QPointer<QObject>& c : registry_)
        if (c) out.append(c.data());
    return out;
}
