#include "editor/pages/copy_chosen.h"

#include "platform/core/file_copy.h"
#include "platform/ui/dialogs.h"

#include <QFileInfo>

bool may_copy_over(const QString& chosen, const QString& target) {
    if (!QFileInfo::exists(target) || canonical_path(target) == canonical_path(chosen)) return true;
    return dialogs().confirm(QStringLiteral("Ce ficher existe déjà . Le remplacer ?"));
}
