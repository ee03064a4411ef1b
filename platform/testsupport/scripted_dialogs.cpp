/*
 * Answers dialog calls from queues that a test fills beforehand. A call that needs an answer first
 * logs its text in shown, then takes the front entry of the queue for its type. openFile, saveFile
 * and folder share files, so those answers must be queued in the order the program asks.
 */
#include "platform/testsupport/scripted_dialogs.h"

namespace {
// With true and false queued in confirms, three calls give true, false and then the fallback
// false.
template <typename T>
T next(std::deque<T>& q, T none) {
    if (q.empty()) return none;
    T v = q.front();
    q.pop_front();
    return v;
}
}  // namespace

bool ScriptedDialogs::confirm(const QString& text) {
    shown.push_back({"confirm", text});
    return next(confirms, false);
}

std::optional<QString> ScriptedDialogs::openFile(const QString& title, const QString&, const QString&) {
    shown.push_back({"openFile", title});
    return next(files, std::optional<QString>());
}

std::optional<QStringList> ScriptedDialogs::openFiles(const QString& title, const QString&, const QString&) {
    shown.push_back({"openFiles", title});
    return next(fileLists, std::optional<QStringList>());
}

std::optional<QString> ScriptedDialogs::saveFile(const QString& title, const QString&, const QString&) {
    shown.push_back({"saveFile", title});
    return next(files, std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::folder(const QString& title, const QString&) {
    shown.push_back({"folder", title});
    return next(files, std::optional<QString>());
}

std::optional<QColor> ScriptedDialogs::colour(const QColor&) {
    // The dialog has no title to record, so an empty text keeps its place in the order.
    shown.push_back({"colour", QString()});
    return next(colours, std::optional<QColor>());
}

QStringList ScriptedDialogs::texts(const QString& kind) const {
    QStringList out;
    for (const Shown& s : shown)
        if (kind.isEmpty() || s.kind == kind) out << s.text;
    return out;
}

ScopedDialogs::ScopedDialogs() {
    auto d = std::make_unique<ScriptedDialogs>();
    d_ = d.get();
    old_ = set_dialogs(std::move(d));
}

ScopedDialogs::~ScopedDialogs() { set_dialogs(std::move(old_)); }
