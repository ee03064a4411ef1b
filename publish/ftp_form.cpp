#include "publish/ftp_form.h"

Tftp_form* ftp_form = nullptr;

Tftp_form::Tftp_form(QWidget* parent) : Form(QStringLiteral("ftp_form"), parent) {
    setWindowTitle(QStringLiteral("Dépôt FTP"));
    resize(900, 640);
    Memo1 = make<Memo>(QStringLiteral("Memo1"), this);
    Memo1->setGeometry(10, 10, 880, 200);
}
