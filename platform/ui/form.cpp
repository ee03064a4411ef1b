/*
 * Keeps a window's component registry in three containers that must change together: order_ by
 * sequence number, entries_ by pointer and by_name_ by case-folded name. add_component fills them,
 * and from then on the component's own destroyed and objectNameChanged signals drive forget and
 * rename. Lookups therefore need no check for dead pointers.
 */
#include "platform/ui/form.h"

#include <QDebug>
#include <algorithm>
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

Form::Form(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) { setObjectName(name); }

Form::~Form() {
    // The children die after this body, in QWidget's destructor: they must not reach the
    // registry that is gone by then.
    for (auto it = entries_.keyBegin(); it != entries_.keyEnd(); ++it) QObject::disconnect(*it, nullptr, this, nullptr);
}

void Form::add_component(QObject* component) {
    // A second registration would connect the signals twice and list the component twice.
    if (!component || entries_.contains(component)) return;
    // Numbers only grow and are not reused, so appending to a name's list keeps it in sequence
    // order.
    const std::uint64_t seq = next_seq_++;
    const QString key = component->objectName().toCaseFolded();
    order_.emplace(seq, component);
    entries_.insert(component, Entry{seq, key});
    by_name_[key].append(component);
    // By the time destroyed is emitted the derived parts are gone, so forget uses the pointer only
    // as a key.
    connect(component, &QObject::destroyed, this, [this](QObject* o) { forget(o); });
    connect(component, &QObject::objectNameChanged, this, [this, component](const QString& n) { rename(component, n); });
}

void Form::forget(QObject* component) {
    const auto it = entries_.find(component);
    if (it == entries_.end()) return;
    order_.erase(it->seq);
    const auto named = by_name_.find(it->key);
    if (named != by_name_.end()) {
        named->removeOne(component);
        if (named->isEmpty()) by_name_.erase(named);
    }
    entries_.erase(it);
}

void Form::rename(QObject* component, const QString& name) {
    const auto it = entries_.find(component);
    if (it == entries_.end()) return;
    const QString key = name.toCaseFolded();
    // A change of letter case alone, "Edit1" to "EDIT1", leaves the key and the position as they
    // are.
    if (key == it->key) return;
    const auto old = by_name_.find(it->key);
    if (old != by_name_.end()) {
        old->removeOne(component);
        if (old->isEmpty()) by_name_.erase(old);
    }
    // The first made wins a shared name, whenever each got it.
    QList<QObject*>& same = by_name_[key];
    const std::uint64_t seq = it->seq;
    // Inserts before the first higher number: number 3 joining a list of 1 and 5 lands between
    // them, and component() still returns 1; joining a list of 5 alone, it becomes the one found.
    auto at = std::find_if(same.begin(), same.end(), [&](QObject* o) { return entries_.value(o).seq > seq; });
    same.insert(at, component);
    it->key = key;
}

QObject* Form::component(const QString& name) const {
    const auto it = by_name_.constFind(name.toCaseFolded());
    return it == by_name_.constEnd() || it->isEmpty() ? nullptr : it->first();
}

void Form::free_numbered(const QString& prefix, int last) {
    // Deleting emits destroyed at once, which runs forget for a registered control. Gaps in the
    // numbering are harmless, since findChild then gives nullptr.
    for (int i = 0; i <= last; ++i) delete findChild<QWidget*>(prefix + QString::number(i));
}

QList<QObject*> Form::components() const {
    QList<QObject*> out;
    out.reserve(static_cast<qsizetype>(order_.size()));
    for (const auto& [seq, c] : order_) out.append(c);
    return out;
}
