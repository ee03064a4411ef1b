#include "editor/hotspot_markers.h"

#include "editor/core/hotspot_edit.h"
#include "page/core/hotspot_value.h"
#include "platform/ui/form.h"
#include "platform/ui/many_shape.h"
#include "tour/core/tour_state.h"

#include <QGuiApplication>

QColor drawn_colour(std::int32_t couleur) {
    const std::uint32_t c = resout_couleur(couleur, QGuiApplication::palette());
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void dress_marker(ManyShape* m, int index, std::int32_t couleur, std::function<void(QObject*)> pressed) {
    m->setShape(table_hotspots[index].forme == 1 ? ManyShape::Circle : ManyShape::Rectangle);
    m->setColor(couleur, drawn_colour(couleur));
    m->setToolTip(table_hotspots[index].nom);
    m->onMouseDown = [pressed = std::move(pressed)](ManyShape* s, QMouseEvent*) {
        if (pressed) pressed(s);
    };
}

void for_each_record_marker(const std::function<void(const QRect&, int, std::int32_t)>& add) {
    for (int k = 0; k <= dernier_hotspot && k <= kDernierIndex; ++k)
        add(marker_bounds(table_hotspots[k]), k, table_hotspots[k].couleur);
}

ManyShape* find_marker(const Form& owner, const QString& name) { return owner.component_as<ManyShape>(name); }
