// Page 4 "Zones de zoom": the zoom picture on which the zone pictures sit.
#include "editor/form1.h"
#include "editor/page_builder.h"

using namespace page_builder;

void TForm1::cree_page_zoom() {
    QWidget* p = zoom_zone->content();
    p->resize(1260, 720);

    JvImage5 = at(make<PictureView>(QStringLiteral("JvImage5"), p), 0, 0, 1260, 420);
    JvImage5->proportional = true;
}
