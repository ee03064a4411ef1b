#pragma once
#include <QString>

// Whether a file the user chose may be copied to target: yes when nothing is there, it is
// the chosen file itself or holds its bytes already; a different file of that name (it
// may be another tour's) is replaced only when the user says so.
bool may_copy_over(const QString& chosen, const QString& target);

// The same for a file made from the chosen one (the plan at its size), which never holds
// the chosen bytes: a file made for the tour in hand (is_tour_file) is its own to replace.
bool may_make_over(const QString& chosen, const QString& target);
