#pragma once
// Small helpers that lay out the editor's pages with absolute geometry.
#include <QGroupBox>
#include <QLabel>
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

}  // namespace page_builder
