#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>

// A window of the programs. It keeps a registry of its components in creation order,
// with their names: lookup by name, the styling pass and the language files use it.
class Form : public QWidget {
    Q_OBJECT
public:
    // name is the window's own name ("Form1"); it becomes its objectName.
    explicit Form(const QString& name, QWidget* parent = nullptr);

    // Creates a component of type T as a child of parent, named and registered.
    template <class T, class... Args>
    T* make(const QString& name, QWidget* parent, Args&&... args) {
        T* c = new T(std::forward<Args>(args)..., parent);
        c->setObjectName(name);
        enregistre(c);
        return c;
    }

    // Registers a component made elsewhere (it must carry its name already).
    void enregistre(QObject* component);
    // The component of that name (letter case ignored), or nullptr. Freed components
    // are never found.
    QObject* component(const QString& name) const;
    template <class T>
    T* component_as(const QString& name) const { return qobject_cast<T*>(component(name)); }
    // Live components in creation order.
    QList<QObject*> components() const;

private:
    QList<QPointer<QObject>> registry_;
};
