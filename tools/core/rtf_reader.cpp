/*
 * Turns RTF bytes into paragraphs of formatted runs, and those into a QTextDocument. read_rtf
 * looks at the first bytes: input that does not open like RTF becomes plain paragraphs, one per
 * line, and the rest goes through Reader in a single forward pass. Reader keeps a stack of
 * character states, one per open brace, and each shown character passes through its text method,
 * which decides whether it is hidden, swallowed as a fallback or added to a run. fill_document
 * then replays the paragraphs into the Qt document.
 */
#include "tools/core/rtf_reader.h"

#include "platform/core/text_lines.h"
#include "tools/core/text_decode.h"

#include <QHash>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <array>
#include <vector>

QString RtfParagraph::text() const {
    QString t;
    for (const RtfRun& r : runs) t += r.text;
    return t;
}

QString RtfDocument::text() const {
    QStringList lines;
    for (const RtfParagraph& p : paragraphs) lines << p.text();
    return lines.join(QLatin1Char('\n'));
}

namespace {

// Destinations whose content is never shown. Unknown destinations marked with \* are
// skipped as well.
const QSet<QString>& skipped_destinations() {
    // These names count only as the first control word of a group or after \*; control_word does
    // not look them up elsewhere.
    static const QSet<QString> names = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "footer", "headerl",
        "headerr", "headerf", "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable",
        "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
        "revtbl", "filetbl", "fldinst", "pgdsctbl", "author", "operator", "title", "subject", "keywords",
        "comment", "doccomm", "company", "creatim", "revtim", "printim", "buptim", "nonshppict", "shppict",
        "bkmkstart", "bkmkend", "userprops", "xe", "tc", "txe", "private"};
    return names;
}

// Words that carry no text and need no action here; they are not reported as unknown.
const QSet<QString>& quiet_words() {
    // Consulted only at the end of control_word, so it matters for the words that no branch there
    // has handled. A word missing from this list is reported in unknown_words and otherwise
    // ignored.
    static const QSet<QString> names = {
        "rtf", "ansi", "ansicpg", "deff", "deflang", "deflangfe", "uc", "f", "lang", "langfe", "langnp",
        "langfenp", "cf", "cb", "highlight", "viewkind", "sa", "sb", "sl", "slmult", "li", "ri", "fi", "widctlpar",
        "nowidctlpar", "paperw", "paperh", "margl", "margr", "margt", "margb", "sectd", "pard", "plain",
        "fs", "b", "i", "ul", "ulnone", "ql", "qc", "qr", "qj", "par", "line", "tab", "pnlvlblt", "pntext",
        "ltrpar", "rtlpar", "ltrch", "rtlch", "nouicompat", "s", "cs", "kerning", "expnd", "expndtw",
        "fswiss", "froman", "fmodern", "fnil", "fscript", "fdecor", "ftech", "fbidi", "fcharset", "fprq",
        "red", "green", "blue", "dbch", "hich", "loch", "insrsid", "charrsid", "rsid", "pararsid",
        "sectrsid", "tx", "aspalpha", "aspnum", "adjustright", "faauto", "itap", "wrapdefault", "lin",
        "rin", "fldrslt", "field", "htmautsp", "jclisttab", "contextualspace"};
    return names;
}

// The formatting in force inside one group. open_group copies it and close_group drops the copy,
// so changes made inside braces end with them. Paragraph alignment is not part of it and outlives
// the group.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int half_points = 0;
    int uc = 1;             // characters that stand for each \uN in readers without Unicode
    bool skip = false;      // inside a destination that shows nothing
};

// Decodes each of the 256 byte values once, on first use, so that the reader can look characters
// up one by one. A byte that decodes to nothing becomes "?".
const std::array<QChar, 256>& cp1252_table() {
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const QString s = decode_cp1252(QByteArray(1, static_cast<char>(b)));
            t[static_cast<std::size_t>(b)] = s.isEmpty() ? QChar(u'?') : s[0];
        }
        return t;
    }();
    return table;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A single-use parser: run moves the document out at the end. The pending flags carry facts from
// one token to the next, so the order in which they are set and cleared matters as much as the
// stack.
class Reader {
public:
    // The first state belongs to no brace; with it the stack is never empty and state() always has
    // an element to return.
    explicit Reader(const QByteArray& bytes) : s_(bytes) { stack_.emplace_back(); }

    RtfDocument run() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '{') {
                open_group();
            } else if (c == '}') {
                close_group();
            } else if (c == '\\') {
                control();
            } else if (c == '\r' || c == '\n') {
                // Line ends of the file are not text.
            } else {
                // The index goes through unsigned char because a plain char may be negative for
                // bytes from 0x80 up.
                text(cp1252_table()[static_cast<unsigned char>(c)]);
            }
        }
        // Keeps a last paragraph that no \par closes. When the text ends with \par there are no
        // runs left, so no extra empty paragraph appears.
        if (!para_.runs.isEmpty()) end_paragraph();
        return std::move(doc_);
    }

private:
    CharState& state() { return stack_.back(); }

    void open_group() {
        skip_fallback_ = 0;
        stack_.push_back(stack_.back());
        group_start_ = true;
    }
    void close_group() {
        skip_fallback_ = 0;
        // The outermost group's closing brace (and any stray one) leaves the state as it is.
        if (stack_.size() > 1) stack_.pop_back();
        group_start_ = false;
    }

    // Reads what follows a backslash: one non-letter is a symbol, letters form a word with an
    // optional signed number. In "\fs24 Hi" the word is "fs", the number 24, and one space is
    // consumed, so the text starts at "H".
    void control() {
        if (pos_ >= s_.size()) return;
        const char c = s_[pos_];
        if (!is_letter(c)) {
            ++pos_;
            symbol(c);
            group_start_ = false;
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < s_.size() && is_letter(s_[pos_]) && pos_ - start < 32) ++pos_;
        const QString word = QString::fromLatin1(s_.mid(start, pos_ - start));
        bool has_param = false;
        bool negative = false;
        long long param = 0;
        // The minus sign belongs to the word only when a digit follows; otherwise it stays in the
        // input and is read as text.
        if (pos_ < s_.size() && s_[pos_] == '-' && pos_ + 1 < s_.size() && is_digit(s_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < s_.size() && is_digit(s_[pos_])) {
            // Longer numbers are not RTF; their digits past ten are dropped.
            if (++digits <= 10) param = param * 10 + (s_[pos_] - '0');
            has_param = true;
            ++pos_;
        }
        if (negative) param = -param;
        // Only one space is the delimiter; a second one is text.
        if (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
        // Saved before the flag is cleared, because control_word needs to know whether this word
        // opened its group.
        const bool first_in_group = group_start_;
        group_start_ = false;
        control_word(word, has_param, param, first_in_group);
    }

    void symbol(char c) {
        switch (c) {
        case '\\': case '{': case '}': text(QChar(QLatin1Char(c))); break;
        case '~': text(QChar(0x00A0)); break;
        case '_': text(QChar(0x2011)); break;
        case '-': break;  // optional hyphen
        // Remembered until the next control word, which is then treated as a destination and
        // hidden. The flag is needed because control clears group_start_ after this symbol.
        case '*': ignorable_ = true; break;
        case '\r': case '\n': paragraph_break(); break;
        case '\'': {
            const int hi = pos_ < s_.size() ? hex_value(s_[pos_]) : -1;
            const int lo = pos_ + 1 < s_.size() ? hex_value(s_[pos_ + 1]) : -1;
            // Without two hex digits nothing more is consumed, and the characters that follow are
            // read as ordinary text.
            if (hi < 0 || lo < 0) break;
            pos_ += 2;
            // For \'e9 this is 14 * 16 + 9 = 233, the letter é. Going through text makes the whole
            // escape count as one fallback character.
            text(cp1252_table()[static_cast<std::size_t>(hi * 16 + lo)]);
            break;
        }
        default: break;
        }
    }

    void control_word(const QString& w, bool has_param, long long param, bool first_in_group) {
        // A destination starts its group: \* before it, or a name known to hold no text.
        if (first_in_group || ignorable_) {
            const bool star = ignorable_;
            ignorable_ = false;
            if (star || skipped_destinations().contains(w)) {
                // Set on the current group's state, so nested groups inherit it and the closing
                // brace ends it.
                state().skip = true;
                return;
            }
        }
        if (w == "bin") {
            // Binary data: skipped whole, whatever bytes (braces too) it holds.
            const long long n = has_param && param > 0 ? param : 0;
            // Comparing with the bytes that are left, rather than adding n to pos_, keeps the sum
            // within the data; a length past the end stops the reading there.
            pos_ = n >= s_.size() - pos_ ? s_.size() : pos_ + static_cast<qsizetype>(n);
            return;
        }
        CharState& st = state();
        if (w == "uc") {
            st.uc = has_param && param >= 0 && param < 100 ? static_cast<int>(param) : 1;
            return;
        }
        if (w == "u") {
            if (!has_param) return;
            long long v = param;
            if (v < 0) v += 65536;
            if (v < 0 || v > 0xFFFF) return;
            text(QChar(static_cast<char16_t>(v)));
            skip_fallback_ = st.uc;
            return;
        }
        if (st.skip) return;
        if (skip_fallback_ > 0) {
            // A control word in place of a fallback character counts as one.
            --skip_fallback_;
            return;
        }
        // A toggle without a number switches on, as does any number but 0: \b starts bold and \b0
        // ends it.
        const bool on = !has_param || param != 0;
        if (w == "par" || w == "sect" || w == "page") return paragraph_break();
        if (w == "line") return text(QChar::LineSeparator);
        if (w == "tab") return text(QLatin1Char('\t'));
        if (w == "b") { st.bold = on; return; }
        if (w == "i") { st.italic = on; return; }
        if (w == "ul") { st.underline = on; return; }
        if (w == "ulnone") { st.underline = false; return; }
        // The number is in half points, so 24 means 12 points. A missing or out-of-range number
        // gives 0, for which fill_document sets no size.
        if (w == "fs") { st.half_points = has_param && param > 0 && param < 3200 ? static_cast<int>(param) : 0; return; }
        if (w == "plain") {
            st.bold = st.italic = st.underline = false;
            st.half_points = 0;
            return;
        }
        if (w == "pard") { para_.align = RtfAlign::Left; return; }
        if (w == "ql") { para_.align = RtfAlign::Left; return; }
        if (w == "qc") { para_.align = RtfAlign::Center; return; }
        if (w == "qr") { para_.align = RtfAlign::Right; return; }
        if (w == "qj") { para_.align = RtfAlign::Justify; return; }
        static const QHash<QString, QChar> characters = {
            {"emdash", QChar(0x2014)}, {"endash", QChar(0x2013)}, {"bullet", QChar(0x2022)},
            {"lquote", QChar(0x2018)}, {"rquote", QChar(0x2019)}, {"ldblquote", QChar(0x201C)},
            {"rdblquote", QChar(0x201D)}, {"emspace", QChar(0x2003)}, {"enspace", QChar(0x2002)}};
        if (const auto it = characters.find(w); it != characters.end()) return text(*it);
        // Each unknown word is recorded once, in order of first appearance. Words in hidden groups
        // never get here.
        if (!quiet_words().contains(w) && !doc_.unknown_words.contains(w)) doc_.unknown_words << w;
    }

    // Hidden characters return before the fallback count is touched. A shown character ends any
    // pending \* and the start of the group, so a word after it is no destination.
    void text(QChar ch) {
        ignorable_ = false;
        group_start_ = false;
        const CharState& st = state();
        if (st.skip) return;
        if (skip_fallback_ > 0) {
            --skip_fallback_;
            return;
        }
        // A character with the same formatting as the last run extends it, so "abc" makes one run
        // and not three.
        if (!para_.runs.isEmpty()) {
            RtfRun& last = para_.runs.back();
            if (last.bold == st.bold && last.italic == st.italic && last.underline == st.underline &&
                last.half_points == st.half_points) {
                last.text += ch;
                return;
            }
        }
        para_.runs.push_back({QString(ch), st.bold, st.italic, st.underline, st.half_points});
    }

    // A break inside a hidden group must not split the visible paragraph around it.
    void paragraph_break() {
        if (state().skip) return;
        end_paragraph();
    }
    void end_paragraph() {
        // Stores a copy, even without runs, so two breaks in a row give an empty paragraph.
        // Alignment stays in para_ for the next one.
        doc_.paragraphs.push_back(para_);
        // Paragraph properties last until \pard.
        para_.runs.clear();
    }

    // A reference, not a copy: the bytes must outlive the reader.
    const QByteArray& s_;
    qsizetype pos_ = 0;
    std::vector<CharState> stack_;
    RtfDocument doc_;
    RtfParagraph para_;
    int skip_fallback_ = 0;
    bool ignorable_ = false;
    bool group_start_ = false;
};

bool looks_like_rtf(const QByteArray& bytes) {
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

RtfDocument read_plain(const QByteArray& bytes) {
    RtfDocument doc;
    for (const QString& line : split_lines(decode_any_text(bytes))) {
        RtfParagraph p;
        // An empty line gives a paragraph without runs, which keeps the line count of the text.
        if (!line.isEmpty()) p.runs.push_back({line});
        doc.paragraphs.push_back(p);
    }
    return doc;
}

Qt::Alignment qt_alignment(RtfAlign a) {
    switch (a) {
    case RtfAlign::Center: return Qt::AlignHCenter;
    case RtfAlign::Right: return Qt::AlignRight;
    case RtfAlign::Justify: return Qt::AlignJustify;
    case RtfAlign::Left: break;
    }
    return Qt::AlignLeft;
}

}  // namespace

RtfDocument read_rtf(const QByteArray& bytes) {
    if (!looks_like_rtf(bytes)) return read_plain(bytes);
    return Reader(bytes).run();
}

void fill_document(const RtfDocument& rtf, QTextDocument& doc) {
    doc.clear();
    QTextCursor cursor(&doc);
    bool first = true;
    for (const RtfParagraph& p : rtf.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(qt_alignment(p.align));
        // A cleared QTextDocument already holds one empty block. The first paragraph formats that
        // block; inserting a new one would leave a blank line at the top.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const RtfRun& r : p.runs) {
            // A new format for each run, so nothing carries over from the run before it.
            QTextCharFormat f;
            f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(r.italic);
            f.setFontUnderline(r.underline);
            // Dividing by 2.0 keeps the half: 23 gives 11.5 points.
            if (r.half_points > 0) f.setFontPointSize(r.half_points / 2.0);
            cursor.insertText(r.text, f);
        }
    }
}
