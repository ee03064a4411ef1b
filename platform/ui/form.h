#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

// A window of the programs. It keeps a registry of its components in creation order,
// with their names: lookup by name, the styling pass and the language files use it.
class Form : public QWidget {
    Q_OBJECT
public:
    // name is the window's own name ("Form1"); it becomes its objectName.
    explicit Form(const QString& name, QWidget* parent = nullptr);
    ~Form() override;

    // Creates a component of type T as a child of parent, named and registered.
    template <class T, class... Args>
    T* make(const QString& name, QWidget* parent, Args&&... args) {
        T* c = new T(std::forward<Args>(args)..., parent);
        c->setObjectName(name);
        add_component(c);
        return c;
    }

    // Registers a component made elsewhere (it must carry its name already). A component
    // leaves the registry when it is destroyed, and follows its name when renamed.
    void add_component(QObject* component);
    // The component of that name (letter case ignored), the first made when several
    // carry it, or nullptr. Freed components are never found.
    QObject* component(const QString& name) const;
    template <class T>
    T* component_as(const QString& name) const { return qobject_cast<T*>(component(name)); }
    // A component that code binds to by name (a handler, a stored value, a layout rule).
    // A name that no live component of type T carries is a programming error: it throws
    // std::logic_error while bindings are strict, else it warns and gives nullptr.
    template <class T = QObject>
    T* bound(const QString& name) const {
        T* c = qobject_cast<T*>(component(name));
        if (!c) missing_binding(name);
        return c;
    }
    // Frees at once the window's controls named prefix + 0 ... prefix + last (controls
    // made at run time), so that their names are never found again.
    void free_numbered(const QString& prefix, int last);
    // Live components in creation order.
    QList<QObject*> components() const;
    // How many components the registry holds.
    std::size_t registry_size() const { return order_.size(); }

private:
    struct Entry {
        std::uint64_t seq;
        QString key;  // the name as looked up
    };
    void missing_binding(const QString& name) const;
    void forget(QObject* component);
    void rename(QObject* component, const QString& name);

    std::uint64_t next_seq_ = 0;
    std::map<std::uint64_t, QObject*> order_;
    QHash<QObject*, Entry> entries_;
    // Components by name, each list in creation order.
    QHash<QString, QList<QObject*>> by_name_;
};

// Strict in debug builds; tests make it strict in every build.
void set_strict_binding(bool strict);
bool strict_binding();
