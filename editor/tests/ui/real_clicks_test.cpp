// Buttons pressed and released with the mouse, as a user does: whatever a control or its
// parents do with the mouse (the window-like drag among them) leaves the click whole.
#include "editor/form7.h"
#include "editor/tests/ui/editor_fixture.h"
#include "editor/zoom_fiche.h"
#include "platform/testsupport/real_clicks.h"
#include "publish/ftp_form.h"
#include "tools/create_ptv.h"
#include "tools/form2.h"
#include "tools/form3.h"
#include "tools/form4.h"
#include "tools/form5.h"
#include "tools/pto_reader.h"

#include <QAbstractButton>

namespace {

TEST_F(EditorTest, EveryButtonOfEveryWindowClicksUnderTheMouse) {
    start();
    Form1 = form;
    SideWindow<TForm2> help(Form2);
    SideWindow<TForm3> commands(Form3);
    SideWindow<TForm4> pictures(Form4);
    SideWindow<TForm5> about(Form5);
    SideWindow<TForm7> hotspot_sheet(Form7);
    SideWindow<TCreate_ptv> cutter(Create_ptv);
    SideWindow<Tpto_reader> reader(pto_reader);
    SideWindow<Tftp_form> ftp(ftp_form);
    SideWindow<Tzoom_fiche> zoom_sheet(zoom_fiche);
    ASSERT_FALSE(interface_deverrouillee);

    const QList<Form*> windows{form,     Form2,      Form3,    Form4,   Form5, Form7, Create_ptv,
                               pto_reader, ftp_form, zoom_fiche};
    int buttons = 0;
    for (Form* w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        const QList<QAbstractButton*> all = registered_buttons(*w);
        buttons += all.size();
        const QStringList missed = buttons_missing_a_real_click(all);
        EXPECT_TRUE(missed.isEmpty()) << missed.join(u'\n').toStdString();
    }
    EXPECT_GT(buttons, 150);
    Form1 = nullptr;
}

}  // namespace
