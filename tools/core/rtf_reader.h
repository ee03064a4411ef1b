#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTextDocument;

// A rich-text document as the help window shows it: paragraphs of runs of formatted text.
struct RtfRun {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int half_points = 0;  // font size; 0: the document's own size
    bool operator==(const RtfRun& o) const {
        return text == o.text && bold == o.bold && italic == o.italic && underline == o.underline &&
               half_points == o.half_points;
    }
};

enum class RtfAlign { Left, Center, Right, Justify };

struct RtfParagraph {
    RtfAlign align = RtfAlign::Left;
    QList<RtfRun> runs;
    QString text() const;
};

struct RtfDocument {
    QList<RtfParagraph> paragraphs;
    // Control words met outside the skipped groups that the reader does not know, once each.
    QStringList unknown_words;
    // The paragraphs' texts joined by "\n".
    QString text() const;
};

// Reads RTF bytes: groups, control words and symbols, \'hh (Windows-1252), \uN with \ucN,
// \bin data; the font, colour and style tables, \* groups and other destinations that hold
// no text are skipped; bold, italic, underline, size, paragraphs and their alignment are
// kept. Anything else is ignored. Bytes that do not begin as RTF are read as plain text
// (UTF-8 when valid, else Windows-1252), one paragraph a line.
RtfDocument read_rtf(const QByteArray& bytes);

// Replaces the document's content with the paragraphs and their formats.
void fill_document(const RtfDocument& rtf, QTextDocument& doc);
