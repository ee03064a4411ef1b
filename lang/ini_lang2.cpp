#include "lang/ini_lang2.h"

#include "lang/core/lang_text.h"
#include "lang/run_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/core/paths.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

LanguageFile fichier_langue;

LanguageFile ouvre_fichier_langue(const QString& file_name) {
    // The name is appended as it stands, so program_folder() has to end with a separator.
    QFile f(program_folder() + file_name);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    return std::make_shared<const IniFile>(IniFile::parse_utf8(f.readAll()));
}

namespace {

// The declared property that stands for a text property of the component library.
const char* qt_property(const QObject* c, const QString& property) {
    if (property.compare(u"Caption", Qt::CaseInsensitive) == 0) {
        if (qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLabel*>(c) ||
            qobject_cast<const QAction*>(c))
            return "text";
        if (qobject_cast<const QGroupBox*>(c) || qobject_cast<const QMenu*>(c)) return "title";
        // Also reached by classes without a caption, such as a line edit; declared_property then
        // finds no such property and rejects it.
        return "caption";  // panels and pages declare it
    }
    if (property.compare(u"Hint", Qt::CaseInsensitive) == 0) return "toolTip";
    if (property.compare(u"Text", Qt::CaseInsensitive) == 0) {
        if (qobject_cast<const QLineEdit*>(c)) return "text";
        // On a non-editable combo, setting currentText would select a matching item instead of
        // changing any text; its wording comes from the items keys.
        if (auto* combo = qobject_cast<const QComboBox*>(c)) return combo->isEditable() ? "currentText" : nullptr;
        return nullptr;
    }
    return nullptr;
}

QTextDocument* memo_document(QObject* c) {
    if (auto* m = qobject_cast<QPlainTextEdit*>(c)) return m->document();
    if (auto* m = qobject_cast<QTextEdit*>(c)) return m->document();
    return nullptr;
}

void translate_lines(QTextDocument* doc, const IniFile& file, const QString& section, const QString& prefix) {
    for (int i = 0; i < doc->blockCount(); ++i) {
        // A missing key yields the keep marker, so only a present but empty value clears a line.
        const QString v = file.readString(section, prefix + QStringLiteral(".lines[%1]").arg(i), kKeepLine);
        QTextBlock block = doc->findBlockByNumber(i);
        if (v == kKeepLine || v == block.text()) continue;
        QTextCursor cur(block);
        // The selection stops before the paragraph separator, so inserting over it replaces the
        // line without merging it with the next.
        cur.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cur.insertText(v);
    }
}

void translate_items(QObject* c, const IniFile& file, const QString& section, const QString& prefix) {
    auto item_value = [&](int i) { return file.readString(section, prefix + QStringLiteral(".items[%1]").arg(i)); };
    if (auto* g = qobject_cast<RadioGroup*>(c)) {
        // The group takes its items as one list, so changes gather in a copy and setItems runs
        // once, only if an item differs.
        QStringList items = g->items();
        bool changed = false;
        for (int i = 0; i < items.size(); ++i)
            if (const QString v = item_value(i); !v.isEmpty() && v != items[i]) {
                items[i] = v;
                changed = true;
            }
        if (changed) g->setItems(items);
    } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
        for (int i = 0; i < combo->count(); ++i)
            if (const QString v = item_value(i); !v.isEmpty()) combo->setItemText(i, v);
    } else if (auto* list = qobject_cast<QListWidget*>(c)) {
        for (int i = 0; i < list->count(); ++i)
            if (const QString v = item_value(i); !v.isEmpty()) list->item(i)->setText(v);
    }
}

// A list view's column captions: an extension of the key scheme, so that the language
// files reach every visible text.
void translate_columns(QObject* c, const IniFile& file, const QString& section, const QString& prefix) {
    auto* list = qobject_cast<QTreeWidget*>(c);
    if (!list) return;
    for (int i = 0; i < list->columnCount(); ++i)
        if (const QString v = file.readString(section, prefix + QStringLiteral(".columns[%1]").arg(i)); !v.isEmpty())
            list->headerItem()->setText(i, v);
}

void translate_window(Form* w, const IniFile& file) {
    const QString n = w->objectName();
    if (const QString v = file.readString(n, n + QStringLiteral(".Caption")); !v.isEmpty()) w->setWindowTitle(v);
    for (QObject* c : w->components()) {
        const QString prefix = n + u'.' + c->objectName();
        // A text that code put on the component stays that text, in the file's language.
        for (const QString& property : {QStringLiteral("Caption"), QStringLiteral("Hint")}) {
            if (translate_run_text(c, property, file, n, prefix)) continue;
            if (const QString v = file.readString(n, prefix + u'.' + property); !v.isEmpty())
                affecte_texte_propriete(c, property, remplace_double_barre(v));
        }
        if (const QString v = file.readString(n, prefix + QStringLiteral(".Text")); !v.isEmpty())
            affecte_texte_propriete(c, QStringLiteral("Text"), v);
        // On anything but a labelled edit the key is skipped, as a Caption key is on a
        // component without a caption: it never stops the rest of the translation.
        if (const QString v = file.readString(n, prefix + QStringLiteral(".EditLabel.Caption")); !v.isEmpty())
            if (auto* le = qobject_cast<LabeledEdit*>(c)) le->EditLabel()->setText(v);
        if (QTextDocument* doc = memo_document(c)) translate_lines(doc, file, n, prefix);
        translate_items(c, file, n, prefix);
        translate_columns(c, file, n, prefix);
    }
}

}  // namespace

namespace {
// The declared, writable text property, or an invalid one; never a dynamic property.
QMetaProperty declared_property(const QObject* component, const QString& property) {
    const char* name = component ? qt_property(component, property) : nullptr;
    if (!name) return {};
    const QMetaObject* meta = component->metaObject();
    // The meta-object lists declared properties only; QObject::setProperty with an unknown name
    // would add a dynamic one instead.
    const int index = meta->indexOfProperty(name);
    if (index < 0) return {};
    const QMetaProperty p = meta->property(index);
    // Requiring QString keeps out a property of the same name that holds another type.
    if (!p.isWritable() || p.metaType() != QMetaType::fromType<QString>()) return {};
    return p;
}
}  // namespace

void affecte_texte_propriete(QObject* component, const QString& property, const QString& value) {
    if (value.isEmpty()) return;
    if (const QMetaProperty p = declared_property(component, property); p.isValid()) p.write(component, value);
}

std::optional<QString> read_text_property(const QObject* component, const QString& property) {
    const QMetaProperty p = declared_property(component, property);
    // No value means no usable property; an existing but empty text comes back as an empty string.
    if (!p.isValid()) return std::nullopt;
    return p.read(component).toString();
}

void traduit_fiches(const QList<Form*>& windows, const IniFile& file) {
    for (Form* w : windows)
        if (w) translate_window(w, file);
}

void traduit_si_choisi(Form* window) {
    // With no file the window keeps the texts it has.
    if (fichier_langue) traduit_fiches({window}, *fichier_langue);
}
