#include "lang/run_text.h"

#include "lang/ini_lang2.h"
#include "platform/core/ini_file.h"
#include "platform/ui/form.h"

#include <QVariant>

namespace {

// What a component keeps of a run-time text, as a dynamic property of the component, so
// that it goes with it.
struct Kept {
    RunText text;
    bool value_only = false;
    QString shown;  // the text put on it, to tell whether code has put another since
};

QByteArray kept_name(const QString& property) { return "kal_run_text_" + property.toLatin1(); }

void keep(QObject* c, const QString& property, const Kept& k) {
    c->setProperty(kept_name(property), QStringList{k.text.variant, k.text.french, k.text.value,
                                                    k.value_only ? QStringLiteral("1") : QString(), k.shown});
}

std::optional<Kept> kept(const QObject* c, const QString& property) {
    const QStringList l = c->property(kept_name(property)).toStringList();
    if (l.size() != 5) return std::nullopt;
    return Kept{{l[0], l[1], l[2]}, !l[3].isEmpty(), l[4]};
}

void forget(QObject* c, const QString& property) { c->setProperty(kept_name(property), QVariant()); }

const Form* window_of(const QObject* c) {
    for (const QObject* o = c; o; o = o->parent())
        if (auto* w = qobject_cast<const Form*>(o)) return w;
    return nullptr;
}

// The text in the file's language, or in French without a file or key.
QString composed(const RunText& t, const QString& property, const IniFile* file, const QString& section,
                 const QString& prefix) {
    QString fixed = t.french;
    if (file) {
        const QString key = prefix + u'.' + property + (t.variant.isEmpty() ? QString() : u'.' + t.variant);
        if (const QString v = file->readString(section, key); !v.isEmpty()) fixed = remplace_double_barre(v);
    }
    return with_value(fixed, t.value);
}

void put(QObject* c, const QString& property, const Kept& k) {
    affecte_texte_propriete(c, property, k.shown);
    if (k.text.variant.isEmpty() && !k.value_only)
        forget(c, property);
    else
        keep(c, property, k);
}

}  // namespace

void show_run_text(QObject* component, const RunText& text, const QString& property) {
    const Form* w = window_of(component);
    const QString section = w ? w->objectName() : QString();
    const QString prefix = section + u'.' + component->objectName();
    put(component, property, {text, false, composed(text, property, fichier_langue.get(), section, prefix)});
}

void show_run_value(QObject* component, const QString& value) {
    put(component, QStringLiteral("Caption"), {{QString(), QString(), value}, true, value});
}

bool translate_run_text(QObject* component, const QString& property, const IniFile& file, const QString& section,
                        const QString& prefix) {
    std::optional<Kept> k = kept(component, property);
    if (!k) return false;
    if (read_text_property(component, property) != k->shown) {
        forget(component, property);
        return false;
    }
    if (!k->value_only) k->shown = composed(k->text, property, &file, section, prefix);
    put(component, property, *k);
    return true;
}
