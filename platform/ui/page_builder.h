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

// A caption beside a control; captions are part of the page, not tour controls.
inline QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width = 150) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, width, 22);
    return l;
}

// A titled frame that groups the controls of one topic.
inline QGroupBox* group(QWidget* parent, const QString& title, int x, int y, int width, int height) {
    auto* g = new QGroupBox(title, parent);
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

// A panel's title, in bold at its top left; the panel's controls start below it.
inline QLabel* heading(QWidget* panel, const QString& text, int x = 10, int y = 8) {
    auto* l = new QLabel(text, panel);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->move(x, y);
    l->adjustSize();
    return l;
}

}  // namespace page_builder
