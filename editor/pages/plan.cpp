// Page 5 "Ajouter un plan": the applet's window with the plan and the compass, and the
// plan tools.
#include "editor/form1.h"

#include "editor/core/picture_files.h"
#include "editor/core/plan_placement.h"
#include "editor/pages/copy_chosen.h"
#include "picture/core/picture_codec.h"
#include "picture/core/picture_resample.h"
#include "platform/core/file_copy.h"
#include "platform/core/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/page_builder.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/window_drag.h"

using namespace page_builder;

namespace {

const char* const kCompassPictures[] = {"compass1.gif", "compass.gif", "compass2.gif"};

// Behind the other picture; the applet's window stays behind both.
void send_to_back(QWidget* w, QWidget* applet_window) {
    w->lower();
    applet_window->lower();
}

}  // namespace

void TForm1::build_plan_page() {
    QWidget* p = tab_plan->content();
    p->resize(1250, 720);

    // The applet's window sits at the scene's origin, so that the plan's and the compass's
    // places on the scene are their places in the applet's window. The plan starts beside
    // the window, where the user finds it before placing it.
    auto* scene = at(new QWidget(p), 10, 130, 1230, 580);
    panel5 = at(make<Panel>(QStringLiteral("panel5"), scene), 0, 0, 600, 400);
    panel5->setCaption(QStringLiteral("fenêtre de l'applet"));
    shape1 = at(make<PictureView>(QStringLiteral("shape1"), scene), 746, 174, 263, 181);
    shape1->proportional = true;
    shape1->stretch = true;
    shape1->setFrameStyle(QFrame::Box | QFrame::Plain);  // seen before a plan is chosen
    shape1->frameOnlyWhenEmpty = true;
    JvImage2 = at(make<PictureView>(QStringLiteral("JvImage2"), scene), 105, 247, 32, 32);
    JvImage2->setAutoSize(true);
    JvImage1 = make<PictureView>(QStringLiteral("JvImage1"), scene);
    JvImage1->setAutoSize(true);
    JvImage1->setVisible(false);

    // The tool panel is made last: dragged over the scene, it stays in front.
    panel19 = at(make<GradientPanel>(QStringLiteral("panel19"), p), 10, 10, 1230, 112);
    heading(make<QLabel>(QStringLiteral("panel19_heading"), panel19), QStringLiteral("Outils du plan"), 380);
    Button11 = at(make<Button>(QStringLiteral("Button11"), panel19), 12, 32, 130, 30);
    Button11->setText(QStringLiteral("Définir le plan"));
    CheckBox13 = at(make<CheckBox>(QStringLiteral("CheckBox13"), panel19), 150, 35, 250, 24);
    CheckBox13->setText(QStringLiteral("Mise à la dimension automatique"));
    CheckBox13->setChecked(true);
    Button12 = at(make<Button>(QStringLiteral("Button12"), panel19), 405, 32, 60, 30);
    Button12->setText(QStringLiteral("OK"));
    Button16 = at(make<Button>(QStringLiteral("Button16"), panel19), 475, 32, 160, 30);
    Button16->setText(QStringLiteral("Déselectionner tout"));
    Label36 = at(make<Label>(QStringLiteral("Label36"), panel19), 12, 70, 420, 22);
    Label36->setText(QStringLiteral("--"));
    Label37 = at(make<Label>(QStringLiteral("Label37"), panel19), 440, 70, 100, 22);
    Label39 = at(make<Label>(QStringLiteral("Label39"), panel19), 545, 70, 100, 22);

    caption(make<QLabel>(QStringLiteral("edit_compass_caption"), panel19), QStringLiteral("Boussole"), 650, 8, 80);
    edit_compass = at(make<Edit>(QStringLiteral("edit_compass"), panel19), 735, 8, 130, 24);
    edit_compass->setText(QStringLiteral("compass.gif"));
    Label38 = at(make<Label>(QStringLiteral("Label38"), panel19), 650, 40, 215, 24);
    Label38->setText(QStringLiteral("Angle d'origine du compas (pan)"));
    Edit16 = at(make<Edit>(QStringLiteral("Edit16"), panel19), 650, 68, 80, 24);
    Edit16->setText(QStringLiteral("0"));
    choix_compass = at(make<RadioGroup>(QStringLiteral("choix_compass"), panel19), 875, 4, 140, 102);
    choix_compass->setTitle(QStringLiteral("choix_compass"));
    choix_compass->setItems({QStringLiteral("flèche courte"), QStringLiteral("flèche longue"), QStringLiteral("boussole")});
    choix_compass->setItemIndexWithoutHandler(1);
    bringtofront = at(make<Button>(QStringLiteral("bringtofront"), panel19), 1020, 8, 100, 44);
    bringtofront->setText(QStringLiteral("Amener au\npremier plan"));
    arriere_plan = at(make<Button>(QStringLiteral("arriere_plan"), panel19), 1020, 58, 100, 44);
    arriere_plan->setText(QStringLiteral("Amener à\nl'arrière plan"));
    changer = at(make<Button>(QStringLiteral("changer"), panel19), 1125, 8, 95, 44);
    changer->setText(QStringLiteral("changer de\ncontrole"));

    on_mouse_down(panel19, [this](QMouseEvent* e) { Panel19MouseDown(panel19, e); });
    on_mouse_down(shape1, [this](QMouseEvent* e) { Shape1MouseDown(shape1, e); });
    on_mouse_down(JvImage2, [this](QMouseEvent* e) { JvImage2MouseDown(JvImage2, e); });
    Button11->onClick = [this] { Button11Click(Button11); };
    Button12->onClick = [this] { Button12Click(Button12); };
    Button16->onClick = [this] { Button16Click(Button16); };
    choix_compass->onClick = [this] { choix_compassClick(choix_compass); };
    bringtofront->onClick = [this] { bringtofrontClick(bringtofront); };
    arriere_plan->onClick = [this] { arriere_planClick(arriere_plan); };
    changer->onClick = [this] { changerClick(changer); };
}

void TForm1::enter_plan_page() {
    JvImage2->loadPicture(join_path(dossier_programme, QStringLiteral("compass"), edit_compass->text()));
    JvImage2->raise();
}

// While unlocked the panel's own layout move has the mouse.
void TForm1::Panel19MouseDown(QObject* sender, QMouseEvent* e) {
    if (!interface_deverrouillee) drag_like_window(sender, e);
}

void TForm1::Button11Click(QObject*) {
    const auto chosen = dialogs().openFile(QStringLiteral("Définir le plan"), QString(),
                                           QStringLiteral("jpg (*.jpg *.JPG);;gif (*.gif *.GIF)"));
    if (chosen) {
        // Read first: an unreadable file leaves the previous plan whole.
        const Picture plan = load_picture(*chosen);
        Label36->setText(*chosen);
        nom_plan = file_name_part(*chosen);
        shape1->setPicture(plan.image);
        JvImage1->setPicture(plan.image);
        largeur_image_plan = plan.width();
        hauteur_image_plan = plan.height();
        RadioGroup6->setItemIndex(1);
        shape1->setGeometry(10, 10, 200, 200);  // shown fitted, keeping its aspect
    }
    CheckBox13->setChecked(true);
    CheckBox13->setVisible(true);
}

void TForm1::Button12Click(QObject*) {
    cyResizer1->detach();
    const QRect bounds = shape1->geometry();
    const auto taken = take_plan(bounds.width(), bounds.height(), largeur_image_plan, hauteur_image_plan);
    if (!taken || nom_plan.isEmpty()) {
        dialogs().information(QStringLiteral("Choisissez d'abord le plan avec « Définir le plan »."));
        return;
    }
    if (dossier_travail.isEmpty()) {
        dialogs().information(QStringLiteral("Définissez d'abord le dossier de travail."));
        return;
    }
    // The plan goes into "panorama", where the page names it: another file of that name
    // there (another tour's plan or picture) is replaced only when the user says so, and
    // on No nothing of the plan is taken. The resampler writes a temporary file and renames
    // it: the plan of an opened tour is resampled onto itself. A plan that cannot be written
    // changes none of its values.
    const QString destination = join_path(dossier_travail, sous_dossier_images, nom_plan);
    const bool onto_itself = canonical_path(Label36->text()) == canonical_path(destination);
    const bool resampled = plan_is_resampled(CheckBox13->isChecked(), taken->scale);
    if (!(resampled ? may_make_over(Label36->text(), destination) : may_copy_over(Label36->text(), destination)))
        return;
    if (resampled) {
        const ResampleResult r = redimensionne_image(Label36->text(), destination, taken->scale, kPlanQuality);
        if (!r.ok) {
            if (!r.message.isEmpty()) dialogs().information(r.message);
            return;
        }
    } else if (!onto_itself) {
        copie_fichier(Label36->text(), destination);
    }
    plan_x = bounds.x();
    plan_y = bounds.y();
    plan_w = bounds.width();
    plan_h = taken->plan_h;
    Label37->setText(taken->largeur);
    Label39->setText(taken->hauteur);
    // Resampled onto itself, the picture now has the plan's size: the next scale is of that.
    if (onto_itself) {
        const QSize now = picture_size(destination);
        largeur_image_plan = now.width();
        hauteur_image_plan = now.height();
    }
    note_tour_file(destination);
    cyResizer1->detach();
    shape1->loadPicture(destination);
    shape1->resize(plan_w, plan_h);  // what is shown is what the page gets
    CheckBox13->setChecked(false);
    CheckBox13->setVisible(false);
}

void TForm1::Shape1MouseDown(QObject*, QMouseEvent*) {
    if (!nom_plan.isEmpty()) cyResizer1->setControl(shape1);
}

void TForm1::JvImage2MouseDown(QObject*, QMouseEvent*) { cyResizer1->setControl(JvImage2); }

void TForm1::Button16Click(QObject*) { cyResizer1->detach(); }

// A failed copy leaves the frame detached: the error box ends the handler.
void TForm1::choix_compassClick(QObject*) {
    const QPointer<QWidget> attached = cyResizer1->control();
    cyResizer1->detach();
    const int item = choix_compass->itemIndex();
    if (item >= 0 && item < 3) edit_compass->setText(QString::fromLatin1(kCompassPictures[item]));
    const QString source = join_path(dossier_programme, QStringLiteral("compass"), edit_compass->text());
    // Without a working folder there is no "images" yet; the picture is shown all the same.
    if (!dossier_travail.isEmpty())
        copie_fichier(source, join_path(dossier_travail, QStringLiteral("images"), edit_compass->text()));
    JvImage2->loadPicture(source);
    JvImage2->raise();
    send_to_back(shape1, panel5);
    if (attached) cyResizer1->setControl(attached);
}

void TForm1::show_compass_choice() {
    int item = -1;
    for (int k = 0; k < 3; ++k)
        if (edit_compass->text() == QLatin1String(kCompassPictures[k])) item = k;
    choix_compass->setItemIndexWithoutHandler(item);
}

void TForm1::bringtofrontClick(QObject*) {
    QWidget* w = cyResizer1->control();
    if (!w) return;
    cyResizer1->detach();
    w->raise();
}

void TForm1::arriere_planClick(QObject*) {
    QWidget* w = cyResizer1->control();
    if (!w) return;
    cyResizer1->detach();
    send_to_back(w, panel5);
}

void TForm1::changerClick(QObject*) {
    QWidget* w = cyResizer1->control();
    if (!w) return;
    cyResizer1->setControl(w == shape1 ? static_cast<QWidget*>(JvImage2) : shape1);
}
