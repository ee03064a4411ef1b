#include "editor_fixture.h"

namespace {

// The applet's window on the plan page takes the applet's size: from the saved layout at
// start-up, then at each change of either edit.
TEST_F(EditorTest, AppletSizeSizesTheAppletWindowOfThePlanPage) {
    write_ini("[Form1]\r\nEdit7_Text=640\r\nEdit8_Text=300\r\n");
    start();
    EXPECT_EQ(form->panel5->size(), QSize(640, 300));
    struct Case {
        Edit* edit;
        const char* text;
        QSize size;
    };
    const Case cases[] = {{form->Edit7, "720", QSize(720, 300)}, {form->Edit8, "480", QSize(720, 480)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        c.edit->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(form->panel5->size(), c.size);
    }
}

}  // namespace
