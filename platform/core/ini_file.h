#pragma once
#include <QString>
#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

// An INI file held in memory, in the manner of the platform's memory INI files:
// section and key lookup ignore letter case, sections and keys keep their order,
// values are taken verbatim (no quoting, no escaping, nothing trimmed after "=").
class IniFile {
public:
    enum class Encoding { Utf8, Cp1252 };

    IniFile() = default;
    // Reads the file; a missing file gives an empty INI. Throws FileError when it exists
    // but cannot be read.
    static IniFile load(const QString& path, Encoding enc = Encoding::Utf8);
    static IniFile parse(const QStringList& lines);
    // UTF-8 bytes as the language files hold them: a byte-order mark is dropped, lines
    // end with LF or CR LF, and a value that is not well-formed UTF-8 reads as empty.
    static IniFile parse_utf8(const QByteArray& bytes);

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    // TRUE/YES/Y and FALSE/NO/N in any letter case; anything else gives the default.
    bool readBool(const QString& section, const QString& key, bool def) const;
    // The default also for a number beyond 32 bits (it is never narrowed).
    int readInteger(const QString& section, const QString& key, int def) const;
    double readFloat(const QString& section, const QString& key, double def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeBool(const QString& section, const QString& key, bool value);  // "True" / "False"
    void writeInteger(const QString& section, const QString& key, int value);
    void writeFloat(const QString& section, const QString& key, double value);

    bool hasSection(const QString& section) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    QStringList toLines() const;
    // Replaces the file atomically. Throws FileError.
    void save(const QString& path, Encoding enc = Encoding::Utf8) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    // Entries in file order, found through an index by case-folded key (a section of many
    // keys must not be searched line by line).
    struct Section {
        QString name;
        std::vector<Entry> entries;
        QHash<QString, std::size_t> index;
        Entry* find(const QString& key);
        const Entry* find(const QString& key) const;
        void set(const QString& key, const QString& value);
        void erase(const QString& key);
    };
    const Section* find(const QString& section) const;
    Section& findOrAdd(const QString& section);

    std::vector<Section> sections_;
    QHash<QString, std::size_t> section_index_;
};
