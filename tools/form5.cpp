/*
 * Builds a window with the program's name, version and credits on a gradient panel, and translates
 * it whenever the program shows it. The constructor sets up the texts and colours once; showEvent
 * leads to FormShow, which runs the translation.
 */
#include "tools/form5.h"
#include "lang/ini_lang2.h"

#include "platform/ui/gradient_panel.h"
#include "platform/ui/guard.h"
#include "platform/ui/page_builder.h"

#include <QApplication>
#include <QShowEvent>
#include <QVBoxLayout>

TForm5* Form5 = nullptr;

// Decoded with fromUtf8 for the accent; the line break fills the two-line height of Label2.
const char* const kVersionText = "Version 1.0\nDécembre 2026";

using page_builder::at;

TForm5::TForm5(QWidget* parent) : Form(QStringLiteral("Form5"), parent) {
    setWindowTitle(QStringLiteral("Form5"));
    resize(440, 320);
    CyPanel1 = make<GradientPanel>(QStringLiteral("CyPanel1"), this);
    // The second colour is the palette's highlight as it is at construction; it is not read again
    // later.
    CyPanel1->setGradient(QColor(0, 0, 128), QApplication::palette().color(QPalette::Highlight));
    Bevel lowered;
    lowered.width = 2;
    lowered.style = Bevel::Lowered;
    Bevel raised;
    raised.width = 2;
    CyPanel1->setBevels({lowered, raised});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CyPanel1);

    Label1 = at(make<Label>(QStringLiteral("Label1"), CyPanel1), 20, 16, 400, 44);
    Label1->setText(QStringLiteral("Kalvenna"));
    QFont name = Label1->font();
    name.setBold(true);
    // A size in pixels keeps the name within its 44-pixel label whatever the screen's font
    // scaling.
    name.setPixelSize(32);
    Label1->setFont(name);
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    Label2 = at(make<Label>(QStringLiteral("Label2"), CyPanel1), 20, 66, 400, 44);
    Label2->setText(QString::fromUtf8(kVersionText));
    Label2->setStyleSheet(QStringLiteral("color: white;"));
    JvLabel1 = at(make<Label>(QStringLiteral("JvLabel1"), CyPanel1), 20, 122, 400, 176);
    JvLabel1->setWordWrap(true);
    JvLabel1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    JvLabel1->setMargin(8);
    // Without this the label would not paint its Window colour, and the gradient would show behind
    // the credits.
    JvLabel1->setAutoFillBackground(true);
    QPalette silver = JvLabel1->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    JvLabel1->setPalette(silver);
    JvLabel1->setText(QStringLiteral(
        "Kalvenna est un logiciel gratuit (freeware), utilisable et diffusable librement.\n\n"
        "Il utilise Qt 6 (fenêtres, navigateur intégré), QScintilla (éditeur de code), libjpeg-turbo "
        "(images JPEG), giflib (images GIF), Boost.Asio et Boost.Beast (serveur local) et QtKeychain "
        "(mots de passe FTP)."));
}

void TForm5::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // Restoring a minimised window is a spontaneous show and does not repeat the translation.
    if (!e->spontaneous()) guarded([this] { FormShow(this); });
}

void TForm5::FormShow(QObject*) {
    traduit_si_choisi(this);
}
