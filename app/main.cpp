// kalvenna: creates its eleven windows once, in their fixed order, and runs until the
// editor's quit question is answered Yes.
#include "editor/form1.h"
#include "editor/form7.h"
#include "editor/zoom_fiche.h"
#include "platform/ui/qt_translations.h"
#include "platform/web/web_engine.h"
#include "publish/ftp_form.h"
#include "publish/http_srv.h"
#include "tools/form2.h"
#include "tools/form3.h"
#include "tools/form4.h"
#include "tools/form5.h"
#include "tools/create_ptv.h"
#include "tools/pto_reader.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The browser engine reads its settings when the application object is made.
    prepare_web_engine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalvenna"));
    install_qt_translations(app);
    // Only the editor's quit question ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    http_srv = new Thttp_srv;  // first: hidden and never shown
    Form1 = TForm1::cree_et_montre();  // shown, restored and its first show done here
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    Form7 = new TForm7;
    Create_ptv = new TCreate_ptv;
    Create_ptv->bascule_interface = [](QObject* sender) {
        if (Form1) Form1->Button20Click(sender);
    };
    pto_reader = new Tpto_reader;
    ftp_form = new Tftp_form;
    zoom_fiche = new Tzoom_fiche;

    const int code = app.exec();

    delete zoom_fiche;
    delete ftp_form;
    delete pto_reader;
    delete Create_ptv;
    delete Form7;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form2;
    delete Form1;
    delete http_srv;
    return code;
}
