/*
 * Settles whether a target path may be written over: the cases that lose nothing of another tour's
 * pass silently, and the rest are put to the user through one shared question.
 */
#include "editor/pages/copy_chosen.h"

#include "editor/core/picture_files.h"
#include "platform/core/file_copy.h"
#include "platform/ui/dialogs.h"

#include <QFile>
#include <QFileInfo>

namespace {
bool same_contents(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    // A file that cannot be opened counts as different, so may_copy_over ends in the question.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    return fa.size() == fb.size() && fa.readAll() == fb.readAll();
}

bool confirm_replace() { return dialogs().confirm(QStringLiteral("Ce ficher existe déjà . Le remplacer ?")); }
}  // namespace

bool may_copy_over(const QString& chosen, const QString& target) {
    if (!QFileInfo::exists(target) || canonical_path(target) == canonical_path(chosen) || same_contents(chosen, target))
        return true;
    return confirm_replace();
}

bool may_make_over(const QString& chosen, const QString& target) {
    if (!QFileInfo::exists(target) || canonical_path(target) == canonical_path(chosen) || is_tour_file(target))
        return true;
    return confirm_replace();
}
