#pragma once
// Small helpers that lay out the editor's pages with absolute geometry.
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace page_builder {

// Puts a control at a place and size and returns it.
template <class W>
W* at(W* w, int x, int y, int width, int height) {
    w->setGeometry(x, y, width, height);
    return w;
}

// The window makes the captions, frames and headings below as its named components (a
// plain QLabel or QGroupBox, which the styling pass leaves alone), so that the language
// files reach their texts; these helpers only dress them.

// A caption beside a control; captions are part of the page, not tour controls.
inline QLabel* caption(QLabel* l, const QString& text, int x, int y, int width = 150) {
    l->setText(text);
    l->setGeometry(x, y, width, 22);
    return l;
}

// A titled frame that groups the controls of one topic.
inline QGroupBox* group(QGroupBox* g, const QString& title, int x, int y, int width, int height) {
    g->setTitle(title);
    g->setGeometry(x, y, width, height);
    return g;
}

// Disabled texts of the control and its children stay readable (dark grey, not faint).
inline void readable_when_disabled(QWidget* w) {
    QPalette p = w->palette();
    const QColor grey(0x5a, 0x5a, 0x5a);
    p.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    p.setColor(QPalette::Disabled, QPalette::Text, grey);
    w->setPalette(p);
}

// A panel's title, in bold at its top left; the panel's controls start below it. Its
// width is given, not fitted to the first text: a translation may be longer.
inline QLabel* heading(QLabel* l, const QString& text, int width, int x = 10, int y = 8) {
    l->setText(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(x, y, width, l->sizeHint().height());
    return l;
}

}  // namespace page_builder
