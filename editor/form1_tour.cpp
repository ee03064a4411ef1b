// The tour as a whole: a new tour, the tour file's path and its save from the menu, and
// opening a tour.
#include "editor/form1.h"

#include "platform/core/paths.h"
#include "platform/core/text_lines.h"
#include "platform/ui/dialogs.h"
#include "tour/core/tour_text.h"

#include "editor/core/picture_files.h"
#include "editor/core/picture_geometry.h"
#include "editor/pages/image/size_labels.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/ui/page_builder.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/wait_cursor.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>

using namespace page_builder;

namespace {
constexpr int kPasOuverture = 11;

// The gauge of an open at step n of kPasOuverture, shown at once.
void gauge_at(QProgressBar* gauge, int n) {
    gauge->setValue(n);
    let_windows_repaint();
}

// A value that the file gives replaces the edit's text; one it does not give leaves it.
void set_if_given(Edit* e, const std::optional<QString>& v) {
    if (v) e->setText(*v);
}

// Where each option of the page (kTourOptions) lives in the editor: read for the tour file,
// set when a tour is opened. A value joins the tour with its row here and its row there.
struct OptionControl {
    const char* key;
    OptionValue (*get)(TForm1&);
    void (*set)(TForm1&, const OptionValue&);
};

template <CheckBox* TForm1::*box>
OptionValue checked(TForm1& f) { return (f.*box)->isChecked(); }
template <CheckBox* TForm1::*box>
void check(TForm1& f, const OptionValue& v) { (f.*box)->setChecked(std::get<bool>(v)); }

const OptionControl kOptionControls[] = {
    {"attente_active", checked<&TForm1::CheckBox12>, check<&TForm1::CheckBox12>},
    {"image_attente", [](TForm1&) -> OptionValue { return image_attente; },
     [](TForm1& f, const OptionValue& v) { f.wait_picture_from_tour(std::get<QString>(v)); }},
    {"curseur", [](TForm1& f) -> OptionValue { return f.choix_curseur->itemIndex(); },
     [](TForm1& f, const OptionValue& v) { f.choix_curseur->setItemIndex(std::get<int>(v)); }},
    {"avec_ptv", checked<&TForm1::CheckBox15>, check<&TForm1::CheckBox15>},
    {"barre_outils", checked<&TForm1::CheckBox6>, check<&TForm1::CheckBox6>},
    {"boutons_javascript", checked<&TForm1::CheckBox2>, check<&TForm1::CheckBox2>},
    {"getview", checked<&TForm1::CheckBox10>, check<&TForm1::CheckBox10>},
    {"mousehs", checked<&TForm1::CheckBox11>, check<&TForm1::CheckBox11>},
};

}  // namespace

void TForm1::efface_objets() {
    // The markers are found by their indexes, so they go before the indexes are reset.
    supprime_shape();
    clear_hotspot_controls();  // a new hotspot takes nothing of the last tour's
    supprime_zoom_zone();
    forget_tour_files();
    dernier_hotspot = -1;
    derniere_zone = -1;
    Image1->loadPicture(dossier_programme + QStringLiteral("blanc.jpg"));
    PageControl1->setPageVisible(fichier_pano, false);
}

// "Nouveau tour". What it does not name keeps its value: working folder, applet size and
// version, view limits, sounds, plan, compass position, picture, map position.
void TForm1::nouvelexercice2Click(QObject*) {
    attente_navigateur = true;
    efface_objets();
    verrou_dossier = 1;
    image_dans_dossier = false;

    upload_ftp->setEnabled(false);
    choix->setVisible(true);
    modif_image->setVisible(false);
    valider->setVisible(false);

    montre_cache_tab(false);
    Edit5->clear();
    Edit6->setText(nom_tour_aleatoire());

    RadioGroup1->setEnabled(true);
    RadioGroup1->setVisible(true);
    RadioGroup6->setItemIndex(0);
    panomode = -1;
    Label52->setVisible(false);
    // No kind is a reset, not a kind change: Edit30, image_modifiee and type_precedent keep
    // what the last kind set.
    RadioGroup1->setItemIndexWithoutHandler(-1);

    pan_width->clear();
    Edit25->clear();

    PageControl1->setActivePage(TabSheet1);
    JvImage4->setVisible(false);
    tab_image->setEnabled(true);

    show_no_sizes(*this);
    Edit26->clear();
    Edit27->clear();
    Edit28->clear();
    Edit29->clear();

    charge_lignes(SynEdit2, {});
    description->clearLines();
    title->clear();

    geocoder->setChecked(false);
    RadioGroup6->setItemIndex(0);
    comment->clear();

    hotspot_selectionne = nullptr;
    zone_selectionnee = nullptr;
    shape_courante = nullptr;

    f1->setEnabled(false);
    f2->setEnabled(false);
    edit_compass->setText(QStringLiteral("compass.gif"));
}

std::optional<QString> TForm1::tour_file(const QString& extension, bool say_why) {
    std::optional<QString> why;
    if (dossier_travail.isEmpty()) why = kMessageNoWorkingFolder;
    else why = refus_nom_tour(Edit6->text());
    if (why) {
        if (say_why) dialogs().information(*why);
        return std::nullopt;
    }
    // A tour without a name gets the one its files take, and the user is told so: the
    // page, the tour file and the tour's name then agree.
    if (say_why && Edit6->text().isEmpty()) {
        Edit6->setText(nom_fichier_tour(QString()));
        dialogs().information(QStringLiteral("Le tour n'a pas de nom : il prend le nom « %1 » (%1.htm, %1.pano).")
                                  .arg(Edit6->text()));
    }
    return chemin_fichier_tour(dossier_travail, Edit6->text(), extension);
}

valeurs_tour TForm1::rassemble_valeurs_tour() {
    valeurs_tour v;
    v.nom = Edit6->text();
    v.datadir = dossier_travail;
    v.imagedir = Edit5->text().isEmpty() ? panorama_folder(dossier_travail) : Edit5->text();
    v.largeur = Edit7->text();
    v.hauteur = Edit8->text();
    v.type = RadioGroup6->itemIndex();
    v.applet_version = choix_applet->itemIndex();
    v.tilt = Edit17->text();
    v.tiltmin = Edit18->text();
    v.tiltmax = Edit19->text();
    v.fov = Edit20->text();
    v.inipan = panedit->text();
    v.fovmin = Edit21->text();
    v.fovmax = Edit22->text();
    v.auto_rotation = Edit9->text();
    v.panmin = Edit10->text();
    v.panomode = Edit30->text();
    v.panmax = Edit11->text();
    v.decalage = Edit25->text();
    v.image = Label16->text();
    v.sons = liste_sons;
    v.title = title->text();
    v.comment = comment->text();
    v.description = description->lines();
    v.nom_plan = nom_plan;
    v.plan_x = plan_x;
    v.plan_y = plan_y;
    v.plan_w = plan_w;
    v.plan_h = plan_h;
    v.pwidth = pwidth;
    v.angle = angle;
    v.boussole = CheckBox8->isChecked();
    v.compass_file = edit_compass->text();
    v.compass_x = JvImage2->x();
    v.compass_y = JvImage2->y();
    v.compass_pan = Edit16->text();
    v.hotspots = used_entries(table_hotspots, dernier_hotspot);
    v.zones = used_entries(zones_zoom, derniere_zone);
    v.geocoder = geocoder->isChecked();
    v.latitude = Latitude->text();
    v.longitude = Longitude->text();
    for (const OptionControl& c : kOptionControls) v.options[QLatin1String(c.key)] = c.get(*this);
    return v;
}

void TForm1::Enregistrer1Click(QObject* sender) {
    // The page control sends it when the tour-file page is entered: that page shows a copy.
    const bool copie = sender != nullptr && sender == PageControl1;
    const auto path = tour_file(copie ? QStringLiteral(".temp") : QStringLiteral(".pano"));
    if (!path) return;

    z_ecran_to_data(num_zoom_courant());
    Button3Click(sender);
    if (Edit5->text().isEmpty()) Edit5->setText(panorama_folder(dossier_travail));
    const QStringList lines = lignes_fichier_tour(rassemble_valeurs_tour());

    // A tour never saved gets its file here too; an existing one is replaced only on Yes.
    if (!copie && QFileInfo::exists(*path) &&
        !dialogs().confirm(QStringLiteral("Ce ficher existe déjà . Le remplacer ?")))
        return;
    write_lines(*path, lines);
}

void TForm1::build_gauge() {
    cySimpleGauge1 = make<QProgressBar>(QStringLiteral("cySimpleGauge1"), this);
    cySimpleGauge1->setRange(0, kPasOuverture);
    cySimpleGauge1->setValue(0);
    cySimpleGauge1->setTextVisible(false);
    cySimpleGauge1->setVisible(false);
}

bool TForm1::ouvre_tour(const QString& chemin) {
    // Everything that can refuse the file runs before the current tour is touched.
    QString path = chemin;
    if (!sans_dialogue) {
        const auto chosen = dialogs().openFile(QStringLiteral("Ouvrir un tour"), dossier_travail,
                                               QStringLiteral("panorama (*.pano *.PANO)"));
        if (!chosen) return false;
        path = *chosen;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs().information(QStringLiteral("Le fichier ") + path + QStringLiteral(" ne peut pas être lu."));
        return false;
    }
    const lecture_tour lu = lit_fichier_tour(file.readAll());
    if (const auto* e = std::get_if<erreur_tour>(&lu)) {
        dialogs().information(path + QStringLiteral(" : ") + e->texte());
        return false;
    }
    const tour_lu& t = std::get<tour_lu>(lu);
    if (!t.image || t.image->isEmpty()) {
        dialogs().information(path + QStringLiteral(" : le fichier ne nomme pas l'image du tour (« image= »)."));
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    const QString picture_path = join_path(panorama_folder(folder), *t.image);
    Picture picture;
    try {
        // At the views' scale, as choosing it does: the views never hold a full-size picture.
        picture = picture_for_views(picture_path, PageControl1->width() - 4, dossier_programme + QStringLiteral("temp.jpg"));
    } catch (const PlatformError& e) {
        dialogs().information(QStringLiteral("L'image du tour ne peut pas être lue : ") + picture_path +
                              QStringLiteral("\n") + e.message());
        return false;
    }
    try {
        make_working_subfolders(folder);
    } catch (const PlatformError& e) {
        dialogs().information(e.message());
        return false;
    }
    applique_tour(t, folder, std::move(picture));
    return true;
}

void TForm1::applique_tour(const tour_lu& t, const QString& folder, Picture picture) {
    struct Gauge {
        QProgressBar* bar;
        ~Gauge() { bar->setVisible(false); }
    } gauge{cySimpleGauge1};
    clear_for_tour();
    apply_tour_parameters(t, folder);
    apply_tour_type_plan_compass(t);
    apply_tour_applet(t);
    apply_tour_tables(t);
    show_tour_picture(t, folder, std::move(picture));
    show_tour_pages();
    apply_tour_kind(t, folder);
    validate_tour();
}

// Before a tour is applied: nothing of the previous tour is left that the file may not
// name, and the gauge shows.
void TForm1::clear_for_tour() {
    geocoder->setChecked(false);
    gauge_at(cySimpleGauge1, 0);
    zone_selectionnee = nullptr;
    Enregistrer1->setVisible(true);
    Label52->setVisible(true);
    liste_sons.clear();
    Edit30->clear();
    RadioGroup6->setItemIndex(0);
    efface_objets();
    f1->setEnabled(true);
    f2->setEnabled(true);
    // The previous tour's plan does not carry over into a tour that has none.
    nom_plan.clear();
    plan_x = 746, plan_y = 174, plan_w = 263, plan_h = 181;
    shape1->setGeometry(plan_x, plan_y, plan_w, plan_h);
    shape1->clearPicture();
    JvImage1->clearPicture();
    Label36->setText(QStringLiteral("--"));
    largeur_image_plan = hauteur_image_plan = 0;
    cySimpleGauge1->setVisible(true);
    mode_quembly = true;
    description->clearLines();
}

// The viewer's parameters and the tour's name, folder and table sizes, with their
// handlers' effects.
void TForm1::apply_tour_parameters(const tour_lu& t, const QString& folder) {
    set_if_given(Edit6, t.nom);
    set_if_given(Edit7, t.largeur);
    set_if_given(Edit8, t.hauteur);
    // The folder follows the file: the lock comes with the validation below, so the
    // folder's change handler has nothing to refuse.
    verrou_dossier = 1;
    Edit4->setText(folder);
    adopt_working_folder(folder);
    set_if_given(Edit17, t.tilt);
    set_if_given(Edit18, t.tiltmin);
    set_if_given(Edit19, t.tiltmax);
    set_if_given(Edit20, t.fov);
    set_if_given(Edit30, t.panomode);
    set_if_given(Latitude, t.latitude);
    set_if_given(Longitude, t.longitude);
    set_if_given(Edit21, t.fovmin);
    set_if_given(Edit22, t.fovmax);
    set_if_given(Edit9, t.auto_rotation);
    set_if_given(panedit, t.inipan);
    set_if_given(Edit10, t.panmin);
    set_if_given(Edit11, t.panmax);
    set_if_given(pan_width, t.pwidth);
    set_if_given(Edit24, t.angle);
    set_if_given(title, t.title);
    set_if_given(comment, t.comment);
    set_if_given(Edit25, t.decalage);
    if (t.dernier_hotspot) dernier_hotspot = *t.dernier_hotspot;
    if (t.derniere_zone) derniere_zone = *t.derniere_zone;
    if (t.nb_son) {
        nb_son = *t.nb_son;
        for (int k = 0; k <= nb_son; ++k) liste_sons << QString();
    }
    gauge_at(cySimpleGauge1, 1);
}

// The tour type, the plan and the compass, and the map switch.
void TForm1::apply_tour_type_plan_compass(const tour_lu& t) {
    if (t.type) {
        RadioGroup6->setItemIndex(*t.type);
        RadioGroup6Click(this);
    }
    if (t.nom_plan) {
        nom_plan = *t.nom_plan;
        CheckBox9->setChecked(true);
        const QString plan_path = join_path(Edit5->text(), nom_plan);
        // The plan page's "OK" resamples the picture that Label36 names: the tour's own.
        Label36->setText(plan_path);
        try {
            const Picture plan = load_picture(plan_path);
            shape1->setPicture(plan.image);
            JvImage1->setPicture(plan.image);
            largeur_image_plan = plan.width();
            hauteur_image_plan = plan.height();
        } catch (const PlatformError&) {
            // A missing plan picture leaves the plan control as it is; its values still count.
        }
    }
    if (t.plan_x) shape1->move(*t.plan_x, shape1->y());
    if (t.plan_y) shape1->move(shape1->x(), *t.plan_y);
    if (t.plan_w) shape1->resize(*t.plan_w, shape1->height());
    if (t.plan_h) shape1->resize(shape1->width(), *t.plan_h);
    plan_x = shape1->x(), plan_y = shape1->y(), plan_w = shape1->width(), plan_h = shape1->height();
    // The compass lines are written only while the compass is on.
    const bool boussole = t.compass_file || t.compass_x || t.compass_y || t.compass_pan;
    CheckBox8->setChecked(boussole);
    if (t.compass_x) JvImage2->move(*t.compass_x, JvImage2->y());
    if (t.compass_y) JvImage2->move(JvImage2->x(), *t.compass_y);
    set_if_given(Edit16, t.compass_pan);
    set_if_given(edit_compass, t.compass_file);
    show_compass_choice();
    // The switch and the position come from the file, whether or not the map can be shown now.
    set_geocoder_from_tour(t.geocoder.value_or(false));
}

// The applet, its version, the picture's name and the page's options.
void TForm1::apply_tour_applet(const tour_lu& t) {
    if (t.quembly) {
        mode_quembly = *t.quembly;
        if (mode_quembly) choix_applet->setItemIndex(0);
        choix_appletClick(this);
    }
    if (t.applet_version) {
        choix_applet->setItemIndex(*t.applet_version);
        if (*t.applet_version == 0) mode_quembly = true;
        choix_appletClick(this);
    }
    Label16->setText(*t.image);
    sous_dossier_images = kPanoramaFolder;
    // After the applet's handler, which sets the tiled-file box from the version.
    for (const OptionControl& c : kOptionControls) {
        const auto it = t.options.find(QLatin1String(c.key));
        if (it != t.options.end()) c.set(*this, it->second);
    }
}

// Sounds, tables, description.
void TForm1::apply_tour_tables(const tour_lu& t) {
    for (const auto& [k, name] : t.sons) liste_sons[k] = name;
    for (const auto& [k, h] : t.hotspots) {
        hotspot& r = table_hotspots[k];
        const hotspot old = r;
        r = h;
        r.x1_relatif = old.x1_relatif, r.y1_relatif = old.y1_relatif;
        r.x2_relatif = old.x2_relatif, r.y2_relatif = old.y2_relatif;
    }
    for (const auto& [k, z] : t.zones) {
        zoomzo& r = zones_zoom[k];
        const zoomzo old = r;
        r = z;
        r.centre_x = old.centre_x, r.centre_y = old.centre_y;
    }
    if (!t.description.empty()) {
        QStringList lines;
        for (const auto& [k, text] : t.description) {
            while (lines.size() < k) lines << QString();
            lines << text;
        }
        description->setLines(lines);
    }
}

// The tour's picture, and what follows from its width: the full width, the extent, the
// tiled file.
void TForm1::show_tour_picture(const tour_lu& t, const QString& folder, Picture picture) {
    // The working copy goes into the views as it is: resampling it again would move every
    // position on the page.
    Image1->setAutoSize(false);
    Image1->proportional = true;
    Image1->resize(PageControl1->width() - 4, Image1->height());
    gauge_at(cySimpleGauge1, 2);
    charger_une_image(join_path(panorama_folder(folder), *t.image), std::move(picture));
    pwidth = static_cast<std::int32_t>(str_to_int(pan_width->text()).value_or(Image1->width()));
    // The file's values were checked; a control the file does not name may hold anything.
    const auto extent = str_to_int(Edit24->text().isEmpty() ? Edit11->text() : Edit24->text());
    angle = static_cast<std::int32_t>(Edit24->text().isEmpty() ? 2 * extent.value_or(180) : extent.value_or(360));
    gauge_at(cySimpleGauge1, 9);
    const QString ptv = ptv_lookup_path(dossier_travail, *t.image);
    if (QFileInfo::exists(ptv)) nom_ptv = file_name_part(ptv);
}

// Markers, zones and the pages.
void TForm1::show_tour_pages() {
    recree_shape();
    recree_zoom_zone();
    Panel1->setVisible(true);
    choix->setVisible(false);
    RadioGroup1->setVisible(true);
    Panel13->setVisible(true);
    cyResizer1->detach();
    cyResizer2->detach();
    Visualiser1->menuAction()->setVisible(true);
    CheckListBox1->clear();
    CheckListBox1->addItems(liste_sons);
    shape_courante = nullptr;
    hotspot_selectionne = nullptr;
    montre_cache_tab(true);
    PageControl1->setPageVisible(tab_image, true);
    JvSpinEdit1->setValue(angle);
}

// The panorama kind, with the file's pan limits, and the strip count.
void TForm1::apply_tour_kind(const tour_lu& t, const QString& folder) {
    // The kind's handler sets the pan limits of a full circle: the file's limits stand.
    const QString panmin = Edit10->text(), panmax = Edit11->text();
    if (!Edit30->text().isEmpty()) {
        const int mode = int_from_text(Edit30->text());
        RadioGroup1->setItemIndex(mode - 1);
        panomode = mode;
    } else {
        RadioGroup1->setItemIndex(angle > 349 ? 0 : angle > 100 ? 1 : 2);
    }
    Edit10->setText(panmin);
    Edit11->setText(panmax);
    type_precedent = RadioGroup1->itemIndex();

    // The tour file keeps no strip count: the tour's strips in "panorama" give it back.
    if (panomode == 2)
        if (const auto n = strip_count_on_disk(panorama_folder(folder), *t.image, Image1->picture().width()))
            nb_roi->setValue(*n);
}

// The tour validated as the picture page's two buttons do; the pages it offers.
void TForm1::validate_tour() {
    image_dans_dossier = true;
    if (geocoder->isChecked()) ajoute_coordonnees(Longitude->text(), Latitude->text());
    // The strips on disk are cut again from the working copy, so that the page names
    // exactly the strips that exist, whatever count the previous tour used.
    image_modifiee = panomode == 2;
    gauge_at(cySimpleGauge1, 10);
    valid_tempClick(this);
    validerClick(this);
    tab_image->setEnabled(false);
    // The validation shows every page; the tour-file page is offered only by "Expert".
    PageControl1->setPageVisible(fichier_pano, false);
    PageControl1->setPageVisible(geoloc, geocoder->isChecked());
    upload_ftp->setEnabled(true);
    PageControl1Change(this);
    gauge_at(cySimpleGauge1, 11);
}

void TForm1::ouvrirunexercice1Click(QObject*) {
    sans_dialogue = false;
    ouvre_tour();
}
