// Page 3 "Hot-spots": the hotspot picture and the hotspot tools.
#include "editor/form1.h"
#include "editor/page_builder.h"

using namespace page_builder;

// Builds the hotspot page, with the picture on top and the panel of hotspot tools ten pixels below
// it.
void TForm1::cree_page_hotspot() {
    QWidget* p = tab_hotspot->content();
    p->resize(1260, 720);

    Image1 = at(make<PictureView>(QStringLiteral("Image1"), p), 0, 0, 1260, 420);
    Image1->proportional = true;

    // The width is provisional: FormCreate refits it to the screen, so at 1920 pixels the page
    // control gets 1918 and this panel 1914.
    Panel2 = at(make<GradientPanel>(QStringLiteral("Panel2"), p), 0, 430, 1256, 280);
    Button3 = at(make<Button>(QStringLiteral("Button3"), Panel2), 10, 10, 80, 30);
    Button3->setText(QStringLiteral("OK"));
    Label4 = at(make<Label>(QStringLiteral("Label4"), Panel2), 100, 50, 80, 22);
    Label6 = at(make<Label>(QStringLiteral("Label6"), Panel2), 190, 50, 80, 22);
}
