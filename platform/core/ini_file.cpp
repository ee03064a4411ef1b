/*
 * Holds INI text as ordered sections of ordered key and value entries, with hash indexes from the
 * case-folded name to the position in each vector. Loading feeds decoded lines to parse, which
 * fills the sections through findOrAdd and set; the typed readers go through value() and the typed
 * writers through writeString. The indexes must follow the vectors, so an append adds one position
 * and an erase rebuilds the index. Saving writes the sections back in their order, without the
 * comments and stray lines that parse skipped.
 */
#include "platform/core/ini_file.h"

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"

#include <QFile>
#include <QStringDecoder>

#include <limits>

namespace {
// The same folding as QString::compare with Qt::CaseInsensitive.
QString fold(const QString& name) { return name.toCaseFolded(); }

// Needed after an erase, which moves later items down: with a, b, c, erasing b takes c from
// position 2 to 1.
template <typename T>
void reindex(const std::vector<T>& items, QString T::*name, QHash<QString, std::size_t>& index) {
    index.clear();
    for (std::size_t i = 0; i < items.size(); ++i) index.insert(fold(items[i].*name), i);
}
}  // namespace

// The pointer lasts only until entries grows or loses an item.
IniFile::Entry* IniFile::Section::find(const QString& key) {
    const auto it = index.constFind(fold(key));
    return it == index.constEnd() ? nullptr : &entries[*it];
}

const IniFile::Entry* IniFile::Section::find(const QString& key) const {
    return const_cast<Section*>(this)->find(key);
}

// An existing key keeps its place and first spelling and takes the new value, so for a key
// repeated in the text the last value wins.
void IniFile::Section::set(const QString& key, const QString& value) {
    if (Entry* e = find(key)) {
        e->value = value;
        return;
    }
    index.insert(fold(key), entries.size());
    entries.push_back({key, value});
}

void IniFile::Section::erase(const QString& key) {
    const auto it = index.constFind(fold(key));
    if (it == index.constEnd()) return;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*it));
    reindex(entries, &Entry::key, index);
}

IniFile IniFile::load(const QString& path, Encoding enc) {
    // A missing file counts as an empty one, not as a failure.
    if (!QFile::exists(path)) return {};
    return parse(enc == Encoding::Utf8 ? read_lines_utf8(path) : read_lines(path));
}

IniFile IniFile::parse(const QStringList& lines) {
    IniFile ini;
    Section* current = nullptr;
    for (const QString& raw : lines) {
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';')) continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // A section name seen again continues the earlier section instead of starting a second
            // one.
            current = &ini.findOrAdd(trimmed.mid(1, trimmed.size() - 2).trimmed());
            continue;
        }
        if (!current) continue;
        const qsizetype eq = raw.indexOf(u'=');
        if (eq < 0) continue;
        const QString key = raw.left(eq).trimmed();
        // Only the key is trimmed: "a = b" gives the key "a" and the value " b", and a later "="
        // stays in the value.
        current->set(key, raw.mid(eq + 1));
    }
    return ini;
}

IniFile IniFile::parse_utf8(const QByteArray& bytes) {
    const QByteArray all = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringList lines;
    for (QByteArrayView line : all.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        // "=" is one byte in UTF-8, so the split never cuts a character.
        const qsizetype eq = line.indexOf('=');
        const QByteArrayView head = eq < 0 ? line : line.first(eq);
        QString text = QString::fromUtf8(head);
        if (eq >= 0) {
            QStringDecoder strict(QStringDecoder::Utf8);
            // The decoder works when its result becomes a QString, so hasError() means something
            // only after this line. A value that fails is emptied, but its key is kept.
            QString val = strict.decode(line.sliced(eq + 1));
            text += u'=' + (strict.hasError() ? QString() : val);
        }
        lines << text;
    }
    return parse(lines);
}

const IniFile::Section* IniFile::find(const QString& section) const {
    const auto it = section_index_.constFind(fold(section));
    return it == section_index_.constEnd() ? nullptr : &sections_[*it];
}

IniFile::Section& IniFile::findOrAdd(const QString& section) {
    // The position is recovered from the const pointer to reach the section for writing. The
    // returned reference is good until sections_ grows or loses a section; parse takes a new one
    // at each header.
    if (const Section* s = find(section)) return sections_[static_cast<std::size_t>(s - sections_.data())];
    section_index_.insert(fold(section), sections_.size());
    sections_.push_back({section, {}, {}});
    return sections_.back();
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    if (const Section* s = find(section))
        if (const Entry* e = s->find(key)) return e->value;
    return std::nullopt;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    return value(section, key).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    const auto v = value(section, key);
    if (!v) return def;
    // Case and outer spaces do not matter, but the word must be one of these: " yes" is true,
    // while "1" gives def.
    const QString t = v->trimmed().toUpper();
    if (t == u"TRUE" || t == u"YES" || t == u"Y") return true;
    if (t == u"FALSE" || t == u"NO" || t == u"N") return false;
    return def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const auto v = value(section, key);
    if (!v) return def;
    const auto n = str_to_int(*v);
    // Never narrowed: a number beyond 32 bits is not an integer of this file.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(*n);
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const {
    const auto v = value(section, key);
    if (!v) return def;
    return str_to_float(*v).value_or(def);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    findOrAdd(section).set(key, value);
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, int_to_str(value));
}

void IniFile::writeFloat(const QString& section, const QString& key, double value) {
    writeString(section, key, float_to_str(value));
}

bool IniFile::hasSection(const QString& section) const { return find(section) != nullptr; }

QStringList IniFile::sections() const {
    QStringList out;
    for (const Section& s : sections_) out << s.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    if (const Section* s = find(section))
        for (const Entry& e : s->entries) out << e.key;
    return out;
}

void IniFile::eraseSection(const QString& section) {
    if (const Section* s = find(section)) {
        sections_.erase(sections_.begin() + (s - sections_.data()));
        reindex(sections_, &Section::name, section_index_);
    }
}

// The section stays, even with no key left in it.
void IniFile::deleteKey(const QString& section, const QString& key) {
    if (const Section* s = find(section)) sections_[static_cast<std::size_t>(s - sections_.data())].erase(key);
}

QStringList IniFile::toLines() const {
    QStringList out;
    for (const Section& s : sections_) {
        out << u'[' + s.name + u']';
        for (const Entry& e : s.entries) out << e.key + u'=' + e.value;
        // An empty line closes each section, the last one included; parse skips it.
        out << QString();
    }
    return out;
}

void IniFile::save(const QString& path, Encoding enc) const {
    if (enc == Encoding::Cp1252) {
        write_lines(path, toLines());
        return;
    }
    QByteArray bytes;
    // No byte order mark is written, though parse_utf8 accepts one.
    for (const QString& l : toLines()) bytes += l.toUtf8() + "\r\n";
    write_file_atomic(path, bytes);
}
