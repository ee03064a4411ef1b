#pragma once
#include <QString>

// Whether a file the user chose may be copied to target: yes when nothing is there or it
// is the chosen file itself; a different file of that name is replaced only when the
// user says so.
bool may_copy_over(const QString& chosen, const QString& target);
