// The editor started on a 1024 x 768 screen.
#include "editor/tests/ui/editor_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

namespace {

TEST_F(EditorTest, ANarrowScreenIsToldOfAndThePagesScroll) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
    start();
    // The display is never changed, so the box tells the size read back, before the port box.
    EXPECT_EQ(dlg->texts("information"),
              (QStringList{"votre résolution d'écran est 1024 pixels en largeur et 768 pixels en hauteur   pour bien "
                           "fonctionner il la porter à 1280 en largeur",
                           "configurez le port du serveur web svp"}));
    EXPECT_TRUE(dlg->texts("error").isEmpty()) << dlg->texts("error").join("\n").toStdString();
    EXPECT_LE(form->width(), 1024);
    EXPECT_EQ(form->Image1->width(), 1024);
    // The pages are laid out for 1280 pixels: they scroll instead of being cut off.
    EXPECT_EQ(form->TabSheet1->content()->width(), 1260);
    EXPECT_GT(form->TabSheet1->horizontalScrollBar()->maximum(), 0);
}

}  // namespace
