// Controls lie wholly inside the panels that hold them: a part outside its parent's frame
// is cut away on the screen.
#include "editor_fixture.h"

namespace {

TEST_F(TourEditorTest, TheZoomToolsLieWhollyInsideTheirPanels) {
    int checked = 0;
    for (QWidget* w : f().cyAdvPanel1->findChildren<QWidget*>()) {
        if (f().component(w->objectName()) != w) continue;  // a part of a control
        ++checked;
        EXPECT_TRUE(w->parentWidget()->contentsRect().contains(w->geometry()))
            << w->objectName().toStdString() << " in " << w->parentWidget()->objectName().toStdString();
    }
    EXPECT_GE(checked, 20);
}

}  // namespace
