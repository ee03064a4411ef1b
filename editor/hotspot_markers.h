#pragma once
// The hotspot markers "bouton" + index as both windows lay them: the editor's hotspot page
// and the full-resolution hotspot sheet. Neither window owns this unit; both use it.
#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

class Form;
class QObject;
class ManyShape;

// The colour as drawn, system colours resolved.
QColor drawn_colour(std::int32_t couleur);

// A marker of record index in its colour, with its record's shape and name as hint; a
// press on it runs pressed, the editor's selection handler on both windows.
void dress_marker(ManyShape* m, int index, std::int32_t couleur, std::function<void(QObject*)> pressed);
// Runs add with the view bounds, index and colour of each record 0 to dernier_hotspot.
void for_each_record_marker(const std::function<void(const QRect&, int, std::int32_t)>& add);
// The marker of that exact name among a window's components, in creation order.
ManyShape* find_marker(const Form& owner, const QString& name);
