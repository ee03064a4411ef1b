/*
 * Runs the FTP window: site list, remote and local lists, automatic upload and manual transfers.
 * Handlers run on the GUI thread, copy what they need from the controls and hand a job to the
 * worker through run or list_after. The job alone talks to the FtpClient and sends its results
 * back through gui, which queues them for the GUI thread in order. A counter, epoch_, is raised at
 * each disconnection so that late answers of older jobs are ignored. Site lines stay in memory in
 * step with the rows of the site list, and are written when the window closes.
 */
#include "publish/ftp_form.h"

#include "lang/run_text.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/text_lines.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_storage.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/guard.h"
#include "platform/ui/page_builder.h"
#include "publish/core/ftp_worker.h"
#include "publish/core/site_book.h"
#include "publish/core/tour_upload.h"
#include "publish/keychain_store.h"

#include <QAction>
#include <QApplication>
#include <QMimeDatabase>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>

Tftp_form* ftp_form = nullptr;
// One entry per row of outListBox1, in the same order, since a row number is used as an index
// here. Whatever adds or removes a site must change both.
QStringList liste_sites;
// Changed only on the GUI thread in this code: a job that learns a new value sets it inside gui().
QString dossier_ftp_courant = QStringLiteral("\\");
QString dernier_dossier_ftp = QStringLiteral("\\");
QString fichier_en_cours;

namespace {

using namespace page_builder;

// The store lives in a function-local static, so it is built at first use, whatever the order in
// which other static objects are set up.
std::unique_ptr<CredentialStore>& store_slot() {
    static std::unique_ptr<CredentialStore> store;
    return store;
}

// The user hears once per session that passwords could not go into the keyring.
bool store_failure_told = false;

const QString kStoreFailure = QStringLiteral(
    "Le trousseau de mots de passe n'a pas pu garder un mot de passe : il est conservé en mémoire pour cette "
    "session seulement, et n'est jamais écrit sur le disque.");

QString invalid_integer(const QString& text) {
    return QStringLiteral("'") + text + QStringLiteral("' n'est pas une valeur entière correcte");
}

// Local rows carry their full path; remote rows the server's bytes of their name.
constexpr int kPathRole = Qt::UserRole;
// The bytes are what goes back to the server. The shown text may not encode to the same bytes
// again: an "é" that came as the single byte E9 would leave as C3 A9 in UTF-8.
constexpr int kBytesRole = Qt::UserRole + 1;

// Extensions that get an icon of their own; a host whose names all differ shares the
// plain file icon past them, so the icons never grow with the rows.
constexpr int kMaxIcons = 256;

// The text from the last "." of a name on, empty when there is none.
QString extension_of(const QString& name) {
    // "a.tar.gz" gives ".gz", "README" gives an empty text, and ".profile" gives ".profile", since
    // a dot in first place counts too.
    const int dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QByteArray row_bytes(const QTreeWidgetItem* item) { return item->data(0, kBytesRole).toByteArray(); }

// The first selected remote row in list order, or none.
QTreeWidgetItem* first_selected(const QTreeWidget* list) {
    // Walks the rows from the top instead of taking selectedItems(), whose order need not be that
    // of the list.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected()) return list->topLevelItem(i);
    return nullptr;
}

// The remote and the local list: several rows selectable, dragged onto each other.
void transfer_list(QAbstractItemView* list) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    // With this policy a right click only emits customContextMenuRequested; wire_handlers opens
    // the menu of each list from that signal.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
}

}  // namespace

// Creates the keychain store when the slot is empty. The reference holds until
// set_credential_store replaces the store, so it should not be kept for later.
CredentialStore& credential_store() {
    if (!store_slot()) store_slot() = std::make_unique<KeychainStore>();
    return *store_slot();
}

// Ownership of the former store goes to the caller, who can put it back. After a null store, the
// next credential_store() call builds a KeychainStore again.
std::unique_ptr<CredentialStore> set_credential_store(std::unique_ptr<CredentialStore> store) {
    std::unique_ptr<CredentialStore> old = std::move(store_slot());
    store_slot() = std::move(store);
    return old;
}

// The order of the steps matters: the site panel lies in Panel3 and the memos and name panels in
// Panel2, so those come first; wire_handlers needs each control and action to exist; and the
// worker runs before a handler can post a job.
Tftp_form::Tftp_form(QWidget* parent) : Form(QStringLiteral("ftp_form"), parent) {
    setWindowTitle(QStringLiteral("Client ftp"));
    setWindowState(Qt::WindowMaximized);
    resize(1200, 760);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    QMenuBar* menu_bar = build_menu_bar();
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menu_bar);
    layout->addWidget(body, 1);

    build_top_panel(body);
    build_site_panel();
    build_remote_list(body);
    build_pages(body);
    build_memos();
    build_name_panels();
    build_menus();
    wire_handlers();
    build_storage();
    start_worker();
    file_icon_ = style()->standardIcon(QStyle::SP_FileIcon);
    folder_icon_ = style()->standardIcon(QStyle::SP_DirIcon);

    set_commands(false);
    // Must follow set_commands(false), which has just disabled it with the other server commands.
    renommer->setEnabled(true);  // available from the start; it needs a selected row
    set_dossier_local(QDir::homePath());
    // Guarded because an unreadable port in the first site throws: the error is handled here
    // instead of leaving the constructor and undoing the window.
    guarded([this] { FormCreate(this); });
}

// The menu bar: "Configurer le ftp" with "Ajouter un Site Ftp", and "Quitter".
QMenuBar* Tftp_form::build_menu_bar() {
    auto* menu_bar = new QMenuBar(this);
    QMenu* config = make<QMenu>(QStringLiteral("config_menu"), menu_bar);
    config->setTitle(QStringLiteral("Configurer le ftp"));
    menu_bar->addMenu(config);
    sites = make<QAction>(QStringLiteral("sites"), this);
    sites->setText(QStringLiteral("Ajouter un Site Ftp"));
    config->addAction(sites);
    Quitter1 = make<QAction>(QStringLiteral("Quitter1"), this);
    Quitter1->setText(QStringLiteral("Quitter"));
    menu_bar->addAction(Quitter1);
    return menu_bar;
}

// The top panel: the mode, the site list, the steps, the server menu button and the
// remote folder.
void Tftp_form::build_top_panel(QWidget* body) {
    Panel3 = at(make<GradientPanel>(QStringLiteral("Panel3"), body), 0, 0, 1200, 150);
    RadioGroup1 = at(make<RadioGroup>(QStringLiteral("RadioGroup1"), Panel3), 10, 8, 130, 100);
    RadioGroup1->setTitle(QStringLiteral("Mode"));
    RadioGroup1->setItems({QStringLiteral("Automatique"), QStringLiteral("Manuel")});
    Label8 = texted<Label>("Label8", Panel3, {150, 8, 200, 18}, QStringLiteral("Choix du serveur"));
    outListBox1 = at(make<QListWidget>(QStringLiteral("outListBox1"), Panel3), 150, 28, 200, 110);
    Label9 = at(make<Label>(QStringLiteral("Label9"), Panel3), 360, 8, 220, 18);
    Label2 = at(make<Label>(QStringLiteral("Label2"), Panel3), 360, 30, 420, 72);
    Label2->setText(QStringLiteral("1. Connectez-vous au serveur (Menu du serveur, Connexion).\n"
                                   "2. Choisissez dans la liste le répertoire qui recevra la page.\n"
                                   "3. Les sous-répertoires \"images\" et \"panorama\" sont créés\n"
                                   "    et les fichiers y sont placés automatiquement."));
    Button1 = texted<Button>("Button1", Panel3, {800, 10, 160, 28}, QStringLiteral("Menu du serveur"));
    ComboBox1 = at(make<QComboBox>(QStringLiteral("ComboBox1"), Panel3), 800, 48, 380, 26);
    ComboBox1->setEditable(true);
    Label1 = texted<Label>("Label1", Panel3, {800, 82, 380, 22}, QStringLiteral("Répertoire : (non connecté)"));
    Label1->setToolTip(Label1->text());
}

// The panel of a new site, over the steps; hidden until "Ajouter un Site Ftp".
void Tftp_form::build_site_panel() {
    Panel4 = at(make<GradientPanel>(QStringLiteral("Panel4"), Panel3), 360, 4, 430, 140);
    Label3 = texted<Label>("Label3", Panel4, {10, 10, 90, 20}, QStringLiteral("Serveur"));
    serveur = at(make<Edit>(QStringLiteral("serveur"), Panel4), 100, 10, 200, 22);
    Label5 = texted<Label>("Label5", Panel4, {310, 10, 40, 20}, QStringLiteral("Port"));
    port = texted<Edit>("port", Panel4, {350, 10, 60, 22}, QStringLiteral("21"));
    Label4 = texted<Label>("Label4", Panel4, {10, 40, 90, 20}, QStringLiteral("Utilisateur"));
    user = at(make<Edit>(QStringLiteral("user"), Panel4), 100, 40, 200, 22);
    Label6 = texted<Label>("Label6", Panel4, {10, 70, 90, 20}, QStringLiteral("Mot de passe"));
    passwd = at(make<Edit>(QStringLiteral("passwd"), Panel4), 100, 70, 200, 22);
    passwd->setEchoMode(QLineEdit::Password);
    Button2 = texted<Button>("Button2", Panel4, {100, 104, 70, 26}, QStringLiteral("Ok"));
    Button9 = texted<Button>("Button9", Panel4, {180, 104, 80, 26}, QStringLiteral("Supprimer"));
    Button6 = texted<Button>("Button6", Panel4, {270, 104, 80, 26}, QStringLiteral("Annuler"));
    Panel4->hide();
}

// The remote list on the left.
void Tftp_form::build_remote_list(QWidget* body) {
    Panel1 = at(make<GradientPanel>(QStringLiteral("Panel1"), body), 0, 150, 500, 580);
    ListView1 = at(make<QTreeWidget>(QStringLiteral("ListView1"), Panel1), 6, 6, 488, 568);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Fichiers du serveur"), QStringLiteral("Taille")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);  // a folder of many rows is laid out without measuring each
    transfer_list(ListView1);
    ListView1->header()->resizeSection(0, 330);
}

// The pages on the right: the automatic upload's file list, the manual transfers' local
// list.
void Tftp_form::build_pages(QWidget* body) {
    Panel2 = at(make<GradientPanel>(QStringLiteral("Panel2"), body), 505, 150, 695, 580);
    PageControl1 = at(make<PageControl>(QStringLiteral("PageControl1"), Panel2), 6, 6, 683, 330);
    automatique = make<TabSheet>(QStringLiteral("automatique"), PageControl1);
    PageControl1->addPage(automatique, QStringLiteral("automatique"));
    Label7 = texted<Label>("Label7", automatique->content(), {10, 8, 500, 20}, QStringLiteral("Fichiers nécessaires au fonctionnement du Panorama"));
    Memo1 = make<Memo>(QStringLiteral("Memo1"), automatique->content());
    Memo1->setGeometry(10, 32, 650, 200);
    Memo1->setReadOnly(true);
    Button3 = texted<Button>("Button3", automatique->content(), {10, 240, 320, 30}, QStringLiteral("Placer les fichiers du panorama en ligne"));
    Manuel = make<TabSheet>(QStringLiteral("Manuel"), PageControl1);
    PageControl1->addPage(Manuel, QStringLiteral("Manuel"));
    ShellComboBox1 = at(make<QComboBox>(QStringLiteral("ShellComboBox1"), Manuel->content()), 10, 8, 560, 26);
    ShellComboBox1->setEditable(true);
    Shell1 = at(make<QListWidget>(QStringLiteral("Shell1"), Manuel->content()), 10, 40, 560, 240);
    transfer_list(Shell1);
    envoyer = texted<Button>("envoyer", Manuel->content(), {580, 40, 90, 28}, QStringLiteral("Envoyer"));
    recevoir = texted<Button>("recevoir", Manuel->content(), {580, 76, 90, 28}, QStringLiteral("recevoir"));
}

// The progress memo and the status memo under the pages.
void Tftp_form::build_memos() {
    Memo3 = make<Memo>(QStringLiteral("Memo3"), Panel2);
    Memo3->setGeometry(6, 342, 683, 70);
    Memo3->setReadOnly(true);
    Memo2 = make<Memo>(QStringLiteral("Memo2"), Panel2);
    Memo2->setGeometry(6, 418, 683, 156);
    Memo2->setReadOnly(true);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        QFont f = Memo2->font();
        f.setBold(true);
        Memo2->setFont(f);
        QPalette p = Memo2->palette();
        p.setColor(QPalette::Text, Qt::red);
        p.setColor(QPalette::Base, Qt::white);
        Memo2->setPalette(p);
    }
}

// The two name panels of the remote list: a new folder, a new name.
void Tftp_form::build_name_panels() {
    // Builds one hidden panel and stores its four controls through the reference parameters, so
    // the members are set when the lambda returns. Both panels get the same place and are told
    // apart by their names and handlers.
    auto name_panel = [this](const char* panel, GradientPanel*& p, const char* edit, Edit*& e, const char* ok,
                             Button*& ok_button, const QString& ok_text, const char* cancel, Button*& cancel_button) {
        p = at(make<GradientPanel>(QString::fromLatin1(panel), Panel2), 100, 120, 400, 80);
        e = at(make<Edit>(QString::fromLatin1(edit), p), 10, 10, 380, 22);
        ok_button = texted<Button>(ok, p, {10, 44, 80, 26}, ok_text);
        cancel_button = texted<Button>(cancel, p, {100, 44, 80, 26}, QStringLiteral("Abandon"));
        p->hide();
    };
    name_panel("Panel5", Panel5, "Edit1", Edit1, "Button4", Button4, QStringLiteral("ok"), "Button8", Button8);
    name_panel("Panel6", Panel6, "Edit2", Edit2, "Button5", Button5, QStringLiteral("OK"), "Button7", Button7);
}

// The server menu, in its order, and the local list's menu.
void Tftp_form::build_menus() {
    PopupMenu1 = make<QMenu>(QStringLiteral("PopupMenu1"), this);
    // Creates the action, stores it in the member passed by reference and appends it to the menu,
    // so the order of the calls below is the order the user sees.
    auto item = [this](QAction*& a, const char* name, const QString& text, QMenu* menu) {
        a = make<QAction>(QString::fromLatin1(name), this);
        a->setText(text);
        menu->addAction(a);
    };
    item(Connexion1, "Connexion1", QStringLiteral("Connexion"), PopupMenu1);
    item(Dposerlepanorama1, "Dposerlepanorama1", QStringLiteral("Déposer le panorama"), PopupMenu1);
    item(mkdir, "mkdir", QStringLiteral("Créer un répertoire"), PopupMenu1);
    item(Remonterunniveau1, "Remonterunniveau1", QStringLiteral("Remonter un niveau"), PopupMenu1);
    item(Supprimer1, "Supprimer1", QStringLiteral("Supprimer les fichiers"), PopupMenu1);
    item(renommer, "renommer", QStringLiteral("Renommer"), PopupMenu1);
    item(Annulerloprationencours1, "Annulerloprationencours1", QStringLiteral("Annuler l'opération en cours"), PopupMenu1);
    QMenu* affichage = make<QMenu>(QStringLiteral("view_menu"), PopupMenu1);
    affichage->setTitle(QStringLiteral("Affichage"));
    PopupMenu1->addMenu(affichage);
    item(Reportpardfaut1, "Reportpardfaut1", QStringLiteral("Report (par défaut)"), affichage);
    item(Petitesicones1, "Petitesicones1", QStringLiteral("Petites icones"), affichage);
    item(Liste1, "Liste1", QStringLiteral("Liste"), affichage);
    item(Dconnexion1, "Dconnexion1", QStringLiteral("Déconnexion"), PopupMenu1);
    local_menu_ = new QMenu(this);
    up_local = make<QAction>(QStringLiteral("up_local"), this);
    up_local->setText(QStringLiteral("Remonter un niveau"));
    local_menu_->addAction(up_local);
}

// Every control and menu item to its handler; the lists' events to the window's filter.
void Tftp_form::wire_handlers() {
    // Binds an action to a member handler and passes the action as its sender. The call runs
    // inside guarded, since an exception must not travel through Qt's signal delivery.
    auto on = [this](QAction* a, void (Tftp_form::*h)(QObject*)) {
        connect(a, &QAction::triggered, this, [this, a, h] { guarded([this, a, h] { (this->*h)(a); }); });
    };
    on(sites, &Tftp_form::sitesClick);
    connect(Quitter1, &QAction::triggered, this, [this] { close(); });
    on(Connexion1, &Tftp_form::Connexion1Click);
    on(Dposerlepanorama1, &Tftp_form::Dposerlepanorama1Click);
    on(mkdir, &Tftp_form::mkdirClick);
    on(Remonterunniveau1, &Tftp_form::Remonterunniveau1Click);
    on(Supprimer1, &Tftp_form::Supprimer1Click);
    on(renommer, &Tftp_form::renommerClick);
    on(Annulerloprationencours1, &Tftp_form::Annulerloprationencours1Click);
    on(Dconnexion1, &Tftp_form::Dconnexion1Click);
    on(up_local, &Tftp_form::Remonterunniveau2Click);
    connect(Reportpardfaut1, &QAction::triggered, this, [this] { ListView1->setHeaderHidden(false); });
    // This entry and "Liste" act alike: both hide the column headers and leave the rows as they
    // are.
    connect(Petitesicones1, &QAction::triggered, this, [this] { ListView1->setHeaderHidden(true); });
    connect(Liste1, &QAction::triggered, this, [this] { ListView1->setHeaderHidden(true); });
    Button1->onClick = [this] { Button1Click(Button1); };
    Button2->onClick = [this] { Button2Click(Button2); };
    // The button of the automatic page and the menu entry share one handler, so both follow the
    // same connection check.
    Button3->onClick = [this] { Dposerlepanorama1Click(Button3); };
    Button4->onClick = [this] { Button4Click(Button4); };
    Button5->onClick = [this] { Button5Click(Button5); };
    Button6->onClick = [this] { Button6Click(Button6); };
    Button7->onClick = [this] { Button7Click(Button7); };
    Button8->onClick = [this] { Button8Click(Button8); };
    Button9->onClick = [this] { Button9Click(Button9); };
    envoyer->onClick = [this] { envoyerClick(envoyer); };
    recevoir->onClick = [this] { recevoirClick(recevoir); };
    RadioGroup1->onClick = [this] { RadioGroup1Click(RadioGroup1); };
    // A single click already loads the site into the fields; a double click loads it again, with
    // the same result.
    connect(outListBox1, &QListWidget::itemClicked, this, [this] { guarded([this] { outListBox1DblClick(outListBox1); }); });
    connect(outListBox1, &QListWidget::itemDoubleClicked, this,
            [this] { guarded([this] { outListBox1DblClick(outListBox1); }); });
    // Key events reach the list widget itself, while drag and drop events reach its viewport. That
    // is why the filter sits on the list here and on the viewports of the two transfer lists
    // below.
    outListBox1->installEventFilter(this);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { guarded([this] { ListView1DblClick(ListView1); }); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(p)); });
    connect(Shell1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { local_menu_->popup(Shell1->viewport()->mapToGlobal(p)); });
    // Runs for typed text as well as for a chosen entry, so the local list follows the path while
    // it is being written.
    connect(ShellComboBox1, &QComboBox::currentTextChanged, this, [this] { refresh_shell(); });
    ListView1->viewport()->installEventFilter(this);
    Shell1->viewport()->installEventFilter(this);
}

// The saved layout of the panels, in "panorama.ini", and the show and close handlers.
void Tftp_form::build_storage() {
    JvFormStorage1 = new FormStorage(this, program_folder() + QStringLiteral("panorama.ini"));
    JvFormStorage1->addGeometry({QStringLiteral("Panel1"), QStringLiteral("Panel2"), QStringLiteral("Panel3"),
                                 QStringLiteral("Panel4"), QStringLiteral("Panel5"), QStringLiteral("Panel6")});
    JvFormStorage1->onShow = [this] { FormShow(this); };
    // Returns true whatever happens: a site list that cannot be written is reported by guarded but
    // does not keep the window open.
    JvFormStorage1->onCloseQuery = [this] {
        guarded([this] { FormClose(this); });
        return true;
    };
}

// The worker thread that owns the connection; what it reports reaches the window on the
// GUI thread.
void Tftp_form::start_worker() {
    // These callbacks go through gui, so they carry the epoch of the job under way, and progress
    // still queued at a disconnection is dropped with the job's other answers.
    FtpEvents events;
    events.status = [this](const QString& s) { gui([this, s] { memo2(s); }); };
    events.work_begin = [this](qint64 n) { gui([this, n] { IdFTP1WorkBegin(n); }); };
    // Progress reaches the window at most every 50 ms: a fast transfer must not flood it.
    events.work = [this, last = std::chrono::steady_clock::time_point()](qint64 n) mutable {
        // Reports at 0, 20, 49 and 60 ms reach the window as two updates, at 0 and 60. Dropped
        // reports are not caught up, so the last figures shown can lie a little behind the true
        // end.
        const auto now = std::chrono::steady_clock::now();
        if (now - last < std::chrono::milliseconds(50)) return;
        last = now;
        gui([this, n] { IdFTP1Work(n); });
    };
    events.work_end = [this] { gui([this] { IdFTP1WorkEnd(); }); };
    // Jobs of run() let nothing escape; anything else a job throws is told all the same.
    worker_ = std::make_unique<FtpWorker>(events, [this](std::exception_ptr e) { gui([e] { std::rethrow_exception(e); }); });
}

Tftp_form::~Tftp_form() {
    // The worker ends the transfer in progress and disconnects before the window goes.
    worker_.reset();
    // Cleared only when the global points to this window, so destroying one window does not lose
    // the pointer to another.
    if (ftp_form == this) ftp_form = nullptr;
}

// Counts one job of the window from its asking until its last answer has reached the GUI
// thread: made on the GUI thread, held by the job, and given back when the job is let
// go of, wherever that is (after its run on the worker, or dropped unrun); the count
// comes back after every answer the job sent, in their order.
class Tftp_form::JobCount {
public:
    // Increments directly, without a lock, which is right only because the object is made on the
    // GUI thread.
    explicit JobCount(Tftp_form* form) : form_(form) { ++form_->pending_; }
    ~JobCount() {
        Tftp_form* form = form_;
        // Queued even when the last holder lets go on the GUI thread: the decrement then takes its
        // turn behind the answers already posted. The form must still exist here, which holds
        // because its destructor ends the worker first.
        QMetaObject::invokeMethod(form, [form] { --form->pending_; }, Qt::QueuedConnection);
    }
    JobCount(const JobCount&) = delete;
    JobCount& operator=(const JobCount&) = delete;

private:
    Tftp_form* form_;
};

// Called from the worker while a job runs. It notes the epoch that run() stored for that job, not
// the present one. Example: a job asked at epoch 4 answers after a disconnection has made epoch_
// 5; 4 differs from 5 and the answer is dropped.
void Tftp_form::gui(std::function<void()> f) {
    const int epoch = running_epoch_;
    QMetaObject::invokeMethod(
        this,
        [this, epoch, f = std::move(f)] {
            if (epoch != epoch_) return;  // asked before a disconnection
            // f runs later, from the event loop, with no caller to catch for it, so guarded takes
            // what it throws.
            guarded(f);
        },
        Qt::QueuedConnection);
}

// Posts a job to the worker and closes it with one last answer that brings the connection state
// and any error. That answer is queued after those of the job, so a connected_ set by the job is
// already in place when it is checked. To be called on the GUI thread, where epoch_ is read.
void Tftp_form::run(Job job) {
    // Shared because the worker takes a copyable callable: the count is given back once, when the
    // last copy of the job is gone.
    auto count = std::make_shared<JobCount>(this);
    const int epoch = epoch_;
    worker_->post([this, count, epoch, job = std::move(job)](FtpClient& c) {
        // Set before the job starts, since each gui() call inside it reads this value. It belongs
        // to the worker's side, while epoch_ belongs to the GUI's.
        running_epoch_ = epoch;
        std::exception_ptr error;
        try {
            job(c);
        } catch (...) {
            error = std::current_exception();  // expected or not, the user is told
        }
        const bool up = c.connected();
        // The commands are updated before the error is thrown again, because the rethrow leaves
        // the lambda and nothing after it would run.
        gui([this, up, error] {
            if (!up && connected_) {
                connected_ = false;
                set_commands(false);
                Connexion1->setEnabled(true);
            }
            if (error) std::rethrow_exception(error);  // into the standard error box
        });
    });
}

// Runs the job, then reads the folder again and shows it. A job that throws skips the listing, and
// run() reports the error; a job that wants the listing in spite of a failure must catch it
// itself. An empty job gives the listing alone.
void Tftp_form::list_after(Job job) {
    run([this, job = std::move(job)](FtpClient& c) {
        if (job) job(c);
        const RemoteFolder f = read_remote_folder(c);
        gui([this, f] { show_listing(f); });
    });
}

// Returns false, instead of throwing, when the server refuses or cannot be reached, so the caller
// decides whether to stop or go on. The message goes to the status memo; only FtpError is handled
// this way.
bool Tftp_form::log_in(FtpClient& c, const Login& site) {
    try {
        c.connect_to(site.host, site.port, site.user, site.password);
        return true;
    } catch (const FtpError& e) {
        const QString m = e.message();
        gui([this, m] {
            alarm(true);
            memo2(m);
        });
        return false;
    }
}

void Tftp_form::memo2(const QString& line) { Memo2->addLine(line); }

void Tftp_form::fail_box(const QString& message) { dialogs().error(message); }

void Tftp_form::alarm(bool on) {
    QPalette pal = Memo2->palette();
    pal.setColor(QPalette::Base, on ? Qt::red : Qt::white);
    Memo2->setPalette(pal);
}

// Gives the server's own bytes when the text is that of the folder last listed, and UTF-8 for
// another text, such as one typed by the user. Encoding the shown text of a Latin-1 folder again
// could name a folder that does not exist.
QByteArray Tftp_form::folder_bytes(const QString& folder) const {
    return folder == dossier_ftp_courant && !dossier_bytes_.isEmpty() ? dossier_bytes_ : folder.toUtf8();
}

// Looks the extension up in lower case, so ".JPG" and ".jpg" share one entry. Once the cache holds
// kMaxIcons entries, a new extension gets the plain icon and is not stored, while the known ones
// keep theirs.
QIcon Tftp_form::icone_extension(const QString& extension) {
    const QString key = extension.toLower();
    const auto found = icons_.constFind(key);
    if (found != icons_.cend()) return *found;
    if (icons_.size() >= kMaxIcons) return file_icon_;
    static const QMimeDatabase mime;
    // Matching by extension needs only a name, so "x.png" serves without a file of that name. If
    // the theme lacks the exact icon, the generic one is tried, then the plain file icon.
    const QMimeType type = mime.mimeTypeForFile(QStringLiteral("x") + key, QMimeDatabase::MatchExtension);
    const QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), file_icon_));
    icons_.insert(key, icon);
    return icon;
}

void Tftp_form::set_commands(bool on) {
    for (QAction* a : {Dposerlepanorama1, mkdir, Remonterunniveau1, Supprimer1, renommer, Annulerloprationencours1, Dconnexion1})
        a->setEnabled(on);
    for (Button* b : {Button3, envoyer, recevoir}) b->setEnabled(on);
    Connexion1->setEnabled(!on);
}

// Opens the server menu when there is no connection. popup() returns at once and a connection
// arrives later from the worker, so the result is then still false: the caller gives up and the
// user repeats the command once connected.
bool Tftp_form::ensure_connected() {
    if (connected_) return true;
    Button1Click(Button1);
    return connected_;
}

// --- Site list (creation, choice, adding, removing, writing) ---

void Tftp_form::FormCreate(QObject*) {
    dernier_dossier_ftp = QStringLiteral("\\");
    dossier_ftp_courant = QStringLiteral("\\");
    liste_sites.clear();
    try {
        liste_sites = read_lines(program_folder() + QStringLiteral("sites.txt"));
    } catch (const FileError&) {
        return;  // no site list yet: no sites, and the window keeps its designed look
    }
    // A file with nothing in it can read as one empty line, which would show as a site without a
    // name.
    if (liste_sites.size() == 1 && liste_sites[0].isEmpty()) liste_sites.clear();
    applique_style(*this, kStyleRules);
    for (const QString& line : liste_sites) {
        const int bar = line.indexOf(u'|');
        // A line without "|" still gets a row, an empty one: leaving it out would shift the rows
        // after it against liste_sites.
        outListBox1->addItem(bar < 0 ? QString() : line.left(bar));
    }
    if (!liste_sites.isEmpty()) {
        outListBox1->setCurrentRow(0);
        outListBox1DblClick(outListBox1);
    }
}

void Tftp_form::FormShow(QObject*) { PageControl1->setActivePage(automatique); }

void Tftp_form::FormClose(QObject*) {
    const SitesWritten w = write_sites(liste_sites, &credential_store());
    // The returned lines replace the old ones before the file is written: a password that the
    // store confirmed leaves memory here, and one it did not confirm stays in its line for the
    // next attempt.
    liste_sites = w.lines;
    write_file_atomic(program_folder() + QStringLiteral("sites.txt"), w.file);
    // Told after the file is written; if the write throws, the flag stays unset and the notice can
    // still come at a later close.
    if (w.store_failed && !store_failure_told) {
        store_failure_told = true;
        dialogs().information(kStoreFailure);
    }
}

void Tftp_form::sitesClick(QObject*) { Panel4->show(); }

void Tftp_form::Button6Click(QObject*) { Panel4->hide(); }

// Loads the current site into the fields and into the members used for the next connection. It
// serves clicks, Enter and the start of the window.
void Tftp_form::outListBox1DblClick(QObject*) {
    const int i = outListBox1->currentRow();
    // currentRow() is -1 when no row is current, as in an empty list.
    if (i < 0 || i >= liste_sites.size()) return;
    Label9->setText(outListBox1->item(i)->text());
    const SiteLine s = parse_site_line(liste_sites[i]);
    user_name_ = s.user;
    user->setText(s.user);
    host_ = s.serveur;
    serveur->setText(s.serveur);
    const auto p = site_port(s.port);
    if (!p) throw PlatformError(invalid_integer(s.port));
    port_ = *p;
    port->setText(s.port);
    // The field of the line comes first, then the store. A password the store has not confirmed is
    // therefore still usable in this session.
    password_ = site_password(s, &credential_store());
    passwd->setText(password_);
}

void Tftp_form::Button2Click(QObject*) {
    if (serveur->text().isEmpty()) return;
    // The password is left out of the test because parse_site_line takes it from the second "|" to
    // the last: "srv|bob|a|b|21" gives the password "a|b" and port "21". A "|" in one of these
    // three would move those limits.
    for (const Edit* e : {serveur, user, port}) {
        if (!site_field_is_safe(e->text())) {
            dialogs().message(QStringLiteral("Le caractère \"|\" n'est pas permis dans le serveur, l'utilisateur ou le port."));
            return;
        }
    }
    user_name_ = user->text();
    host_ = serveur->text();
    const auto p = site_port(port->text());
    // Thrown before the list is touched, so no site is added and the panel stays open with its
    // text.
    if (!p) throw PlatformError(invalid_integer(port->text()));
    port_ = *p;
    password_ = passwd->text();
    // The password stays in memory until the list is written and the store has it.
    liste_sites << serveur->text() + u'|' + user->text() + u'|' + passwd->text() + u'|' + port->text();
    outListBox1->addItem(serveur->text());
    // Changing the current row emits no click, so the site is not loaded again; the members set
    // above already describe it.
    outListBox1->setCurrentRow(outListBox1->count() - 1);
    Panel4->hide();
}

void Tftp_form::Button9Click(QObject*) {
    const int i = outListBox1->currentRow();
    if (i < 0 || i >= liste_sites.size()) return;
    liste_sites.removeAt(i);
    // takeItem() only detaches the item and hands it to the caller, so it must be deleted here.
    delete outListBox1->takeItem(i);
}

void Tftp_form::Button1Click(QObject*) { PopupMenu1->popup(Button1->mapToGlobal(QPoint(0, 0))); }

void Tftp_form::RadioGroup1Click(QObject*) {
    if (RadioGroup1->itemIndex() == 0) PageControl1->setActivePage(automatique);
    if (RadioGroup1->itemIndex() == 1) PageControl1->setActivePage(Manuel);
}

// --- Connection and listing ---

void Tftp_form::Connexion1Click(QObject*) {
    memo2(QStringLiteral("Connection en cours..."));
    const Login site = login();
    const QString dernier = dernier_dossier_ftp;
    const QByteArray dernier_bytes = folder_bytes(dernier);
    run([=](FtpClient& c) {
        // log_in has already put the reason in the status memo, so there is nothing more to report
        // here.
        if (!log_in(c, site)) return;
        try {
            const QString courant = c.pwd();
            gui([courant] { dossier_ftp_courant = courant; });
            if (const auto target = folder_after_login(dernier, courant)) {
                try {
                    // The folder's original bytes belong to the unchanged path alone. When
                    // folder_after_login gives another path, those bytes would lead to the wrong
                    // folder, so that path is encoded as UTF-8.
                    c.cwd(*target == dernier ? dernier_bytes : target->toUtf8());
                } catch (const FtpError&) {
                    // stays in the login folder
                }
            }
            const RemoteFolder f = read_remote_folder(c);
            gui([this, f] {
                alarm(false);
                show_listing(f);
                connected_ = true;
                set_commands(true);
            });
        } catch (const FtpError& e) {
            const QString m = e.message();
            const bool up = c.connected();
            gui([this, m, up] {
                connected_ = up;
                Connexion1->setEnabled(!up);
                Dconnexion1->setEnabled(up);
                fail_box(m);
            });
        }
    });
}

void Tftp_form::Dconnexion1Click(QObject*) {
    // The operation under way ends at once and those waiting are dropped; nothing they
    // answer reaches the window any more.
    ++epoch_;
    worker_->interrupt();
    // The work_end report of the interrupted transfer will be ignored because of its epoch, so
    // what IdFTP1WorkEnd would have reset is reset by hand here.
    Memo3->clearLines();
    taille_transfert = 0;
    transfert_en_cours = false;
    fichier_en_cours.clear();
    run([](FtpClient& c) { c.disconnect(); });
    connected_ = false;
    set_commands(false);
    ListView1->clear();
}

// Fills the remote list and makes this folder the current one. It is the place where
// dossier_bytes_ is set, together with the text that folder_bytes compares it to; the two must
// change together.
void Tftp_form::show_listing(const RemoteFolder& f) {
    ListView1->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(f.rows.size());
    for (const RemoteRow& r : f.rows) {
        auto* item = new QTreeWidgetItem({r.name, r.taille()});
        // A name without a size is taken for a folder. A name that cannot be sent has no size
        // either, but only because it was never asked, so it gets a file icon.
        const bool folder = !r.size && r.sendable;
        item->setIcon(0, folder ? folder_icon_ : icone_extension(extension_of(r.name)));
        item->setData(0, kBytesRole, r.bytes);
        items << item;
    }
    ListView1->addTopLevelItems(items);  // in one step: one insertion for the view
    ComboBox1->addItem(f.folder);
    ComboBox1->setEditText(f.folder);
    dossier_ftp_courant = f.folder;
    dossier_bytes_ = f.folder_bytes;
    // The tool tip holds the whole folder when the label cuts it.
    show_run_text(Label1, folder_label(dossier_ftp_courant));
    show_run_text(Label1, folder_label(dossier_ftp_courant), QStringLiteral("Hint"));
    // Remembered beyond a disconnection, so that the next "Connexion" can go back to this folder.
    dernier_dossier_ftp = dossier_ftp_courant;
}

// Gives the selected rows from top to bottom. Their size is left empty here: a caller that needs
// it has to ask the server.
QList<RemoteRow> Tftp_form::selected_remote_rows() const {
    QList<RemoteRow> rows;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (!item->isSelected()) continue;
        const QByteArray bytes = row_bytes(item);
        rows << RemoteRow{item->text(0), std::nullopt, bytes, argument_bytes_are_safe(bytes)};
    }
    return rows;
}

void Tftp_form::ListView1DblClick(QObject*) {
    QTreeWidgetItem* item = ListView1->currentItem();
    // Without a current row the name is empty, and the job only lists the folder again.
    const QByteArray name = item ? row_bytes(item) : QByteArray();
    list_after([name](FtpClient& c) {
        try {
            if (!name.isEmpty()) c.cwd(name);
        } catch (const FtpError&) {
            // not a folder, not allowed, or a name no command can carry: listed again
        }
    });
}

void Tftp_form::Remonterunniveau1Click(QObject*) {
    if (!connected_) return;
    list_after([](FtpClient& c) { c.cdup(); });
}

// --- Progress lines ---

void Tftp_form::IdFTP1WorkBegin(qint64 announced) {
    transfert_en_cours = true;
    // A request to cancel counts for one transfer only; left set, it would make the next one end
    // as cancelled.
    annulation_demandee = false;
    debut_transfert.start();
    // Keeps the larger of the two sizes, as the server may announce none. With -1 from
    // recoit_selection and 5000 announced, the total becomes 5000; with 8000 known and 0
    // announced, it stays 8000.
    if (announced > taille_transfert) taille_transfert = announced;
    Memo3->setLines({fichier_en_cours, speed_line(0, 0), first_count_line(taille_transfert)});
}

void Tftp_form::IdFTP1Work(qint64 moved) {
    // The first line, the file name, is kept, and the other two are rewritten. The memo may have
    // been cleared meanwhile, hence the padding to three lines before the writes by index.
    QStringList lines = Memo3->lines();
    while (lines.size() < 3) lines << QString();
    lines[1] = speed_line(moved, debut_transfert.isValid() ? debut_transfert.elapsed() : 0);
    lines[2] = count_line(moved, taille_transfert);
    Memo3->setLines(lines);
}

void Tftp_form::IdFTP1WorkEnd() {
    // The name is used for the closing line before it is cleared. A transfer started without
    // setting fichier_en_cours, such as one from "Envoyer", ends without a "Complet" line.
    Memo3->clearLines();
    if (annulation_demandee)
        memo2(QStringLiteral("Transfert Annulé : ") + fichier_en_cours);
    else if (!fichier_en_cours.isEmpty())
        memo2(QStringLiteral("Transfert Complet : ") + fichier_en_cours);
    // Back to 0, because IdFTP1WorkBegin keeps the larger size: a big file would otherwise leave
    // its total to a smaller one after it.
    taille_transfert = 0;
    transfert_en_cours = false;
    fichier_en_cours.clear();
}

void Tftp_form::Annulerloprationencours1Click(QObject*) {
    annulation_demandee = true;
    worker_->cancel();  // the data connection is shut at once
}

// --- Automatic upload ---

void Tftp_form::Dposerlepanorama1Click(QObject*) {
    if (!ensure_connected()) return;
    // The memo is read here, on the GUI thread. Its lines may carry the missing mark, which
    // upload_tour takes off itself.
    const QStringList lines = Memo1->lines();
    run([this, lines](FtpClient& c) {
        // Files that fail are counted inside upload_tour and do not stop the listing. Only a
        // folder step that throws skips it, and run() then shows the error.
        upload_tour(c, lines, [this](const QString& l) { gui([this, l] { memo2(l); }); });
        const RemoteFolder f = read_remote_folder(c);
        gui([this, f] { show_listing(f); });
    });
}

// --- Manual transfers ---

QString Tftp_form::dossier_local() const { return ShellComboBox1->currentText(); }

void Tftp_form::set_dossier_local(const QString& folder) {
    ShellComboBox1->setEditText(folder);
    // Needed when the text is the one already there: the combo box then emits no change, and the
    // list would keep its old content.
    refresh_shell();
}

void Tftp_form::refresh_shell() {
    Shell1->clear();
    // A path that does not exist, for instance one half typed, gives no entries and so an empty
    // list, without an error.
    const QDir dir(dossier_local());
    for (const QFileInfo& fi : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                 QDir::DirsFirst | QDir::Name | QDir::IgnoreCase)) {
        // Built with Shell1 as its parent, the item adds itself at the end of the list, which
        // keeps the order of the directory listing: folders first, then by name.
        auto* item = new QListWidgetItem(style()->standardIcon(fi.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon),
                                         fi.fileName(), Shell1);
        item->setData(kPathRole, fi.absoluteFilePath());
    }
}

void Tftp_form::Remonterunniveau2Click(QObject*) {
    QDir dir(dossier_local());
    // cdUp() fails at the root, and the folder then stays as it is.
    if (dir.cdUp()) set_dossier_local(dir.absolutePath());
}

void Tftp_form::envoyerClick(QObject*) {
    memo2(QStringLiteral("Envoi en cours..."));
    const QList<QListWidgetItem*> rows = Shell1->selectedItems();
    if (rows.isEmpty()) return;
    // One file is sent per click, the topmost of the selection. With rows 5, 2 and 7 selected, the
    // loop ends on row 2, whatever order selectedItems() gives.
    QListWidgetItem* first = rows.first();
    for (QListWidgetItem* r : rows)
        if (Shell1->row(r) < Shell1->row(first)) first = r;
    const QString local = first->data(kPathRole).toString();
    if (!ensure_connected()) return;
    // The target folder is the text of the remote combo box, which the user can edit, so it need
    // not be the folder listed.
    const QByteArray remote = remote_file_path(folder_bytes(ComboBox1->currentText()), file_name_part(local).toUtf8());
    list_after([local, remote](FtpClient& c) { c.stor(local, remote); });
}

void Tftp_form::recevoirClick(QObject*) {
    memo2(QStringLiteral("Reception en cours"));
    if (!ensure_connected()) return;
    const QList<RemoteRow> rows = selected_remote_rows();
    if (rows.isEmpty()) return;
    const RemoteRow& row = rows.first();
    // The name comes from the server and is about to become part of a local path, so it is checked
    // before join_path.
    if (!is_safe_local_name(row.name)) {
        dialogs().message(QStringLiteral("Nom de fichier refusé : ") + row.name);
        return;
    }
    // A name no command can carry is refused by the client: the error box says so.
    const QByteArray remote = remote_file_path(folder_bytes(ComboBox1->currentText()), row.bytes);
    // The local file takes the shown text, the remote path the original bytes: each side gets the
    // form it can use.
    const QString local = join_path(dossier_local(), row.name);
    run([this, remote, local](FtpClient& c) {
        c.retr(remote, local);
        // Reached only when retr did not throw, so the local list is read again after a complete
        // call.
        gui([this] { refresh_shell(); });
    });
}

void Tftp_form::Supprimer1Click(QObject*) {
    if (!connected_) return;
    const QList<RemoteRow> rows = selected_remote_rows();
    list_after([this, rows](FtpClient& c) {
        for (const RemoteRow& row : rows) {
            const QString name = row.name;
            gui([this, name] { memo2(QStringLiteral("Suppression en cours de ") + name); });
            try {
                // The folder is asked of the server for each row, so the path is built from where
                // the connection really is, not from what the window shows.
                c.dele(remote_file_path(c.pwd_bytes(), row.bytes));
            } catch (const FtpError&) {
                gui([] { dialogs().message(QStringLiteral("Veuillez sélectionner un fichier")); });
                // The first failure ends the deletions but does not leave the job with an
                // exception, so list_after still lists the folder and shows which files are gone.
                break;
            }
        }
    });
}

void Tftp_form::mkdirClick(QObject*) { Panel5->show(); }

void Tftp_form::Button4Click(QObject*) {
    const QString name = Edit1->text();
    list_after([this, name](FtpClient& c) {
        if (!name.isEmpty()) c.mkd(name.toUtf8());
        // Comes after mkd, so a refused folder name leaves the panel open with its text. An empty
        // name creates nothing, and the panel closes.
        gui([this] { Panel5->hide(); });
    });
}

void Tftp_form::Button8Click(QObject*) {
    Edit1->clear();
    Panel5->hide();
}

void Tftp_form::renommerClick(QObject*) {
    const QTreeWidgetItem* item = first_selected(ListView1);
    if (!item) return;
    Edit2->setText(item->text(0));
    Panel6->show();
}

void Tftp_form::Button5Click(QObject*) {
    QTreeWidgetItem* item = first_selected(ListView1);
    if (!item) return;
    // Taken before the row's text changes and kept as bytes: the server must be given the old name
    // exactly as it sent it.
    const QByteArray old_name = row_bytes(item);
    const QString new_name = Edit2->text();
    item->setText(0, new_name);
    list_after([this, old_name, new_name](FtpClient& c) {
        // The new name in the old one's encoding, so a Latin-1 host keeps Latin-1 names.
        if (!new_name.isEmpty()) c.rename(old_name, encode_like(new_name, old_name));
        gui([this] { Panel6->hide(); });
    });
}

void Tftp_form::Button7Click(QObject*) {
    Edit2->clear();
    Panel6->hide();
}

// --- Drops ---

bool Tftp_form::accepts_drag(QObject* source, QObject* target) const {
    if (!connected_) return true;  // accepted, and its drop does nothing
    if (target == ListView1) return source == Shell1;
    if (target == Shell1) return source == ListView1;
    return false;
}

// Sends the files one after the other into the current remote folder. A failure does not end the
// series: the connection is made anew and the next file is tried.
void Tftp_form::envoie_selection(const QStringList& local_paths) {
    const Login site = login();
    const QByteArray dernier = folder_bytes(dernier_dossier_ftp);
    run([=](FtpClient& c) {
        for (const QString& path : local_paths) {
            const QString name = file_name_part(path);
            // Set through gui() so that it takes its place in the queue before the progress
            // reports of this same file, which show the name.
            gui([name] { fichier_en_cours = name; });
            try {
                const QFileInfo fi(path);
                // Thrown as an FtpError on purpose of the flow: a folder or a vanished file takes
                // the same path as a failed transfer, new connection included.
                if (!fi.isFile()) throw FtpError(QStringLiteral("Pas un fichier : ") + path);
                if (fi.size() <= 0) {
                    gui([this] { memo2(QStringLiteral("Transfert impossible d'un fichier de 0 octet")); });
                    continue;
                }
                c.stor(path, name.toUtf8());
            } catch (const FtpError&) {
                gui([this] {
                    memo2(QStringLiteral("Echec de l'opération !"));
                    fichier_en_cours.clear();
                });
                // Back in step: a new connection, to the folder it was in. A connection
                // that cannot be made again is reported, and the next row tries again.
                QByteArray back;
                try {
                    // Asked before disconnect(), while the server may still answer. If it does
                    // not, the folder noted when the job was asked is used.
                    back = c.pwd_bytes();
                } catch (const FtpError&) {
                    back = dernier;
                }
                c.disconnect();
                // The next stor then runs without a connection, fails in its turn and comes back
                // here, so each remaining file makes one new attempt to log in.
                if (!log_in(c, site)) continue;
                gui([this] { alarm(false); });
                try {
                    if (!back.isEmpty()) c.cwd(back);
                } catch (const FtpError&) {
                    // stays in the login folder, as after "Connexion"
                }
            }
        }
        if (!c.connected()) return;  // the window shows the connection lost
        const RemoteFolder f = read_remote_folder(c);
        gui([this, f] { show_listing(f); });
    });
}

// Fetches the rows in order into one local folder. Both early returns leave only the inner job, so
// list_after still lists the remote folder after them.
void Tftp_form::recoit_selection(const QList<QByteArray>& remote_names, const QString& local_folder) {
    list_after([=](FtpClient& c) {
        for (const QByteArray& bytes : remote_names) {
            const QString name = shown_name(bytes);
            gui([this, name] {
                fichier_en_cours = name;
                memo2(QStringLiteral("Opération En cours"));
            });
            if (!is_safe_local_name(name)) {
                gui([this, name] { memo2(QStringLiteral("Nom de fichier refusé : ") + name); });
                // Ends the whole series, not just this row: the names after it are not fetched.
                return;
            }
            try {
                const auto size = c.size(bytes);
                // Queued before the transfer starts, so IdFTP1WorkBegin finds it as the known
                // total. -1 stands for a size the server did not give, and any announced size is
                // larger.
                gui([this, size] { taille_transfert = size ? *size : -1; });
                c.retr(bytes, join_path(local_folder, name));
            } catch (const FtpError& e) {
                // The rows after it are not fetched; the folder is listed.
                const QString m = e.message();
                gui([this, m] { memo2(m); });
                return;
            }
        }
        // Reached only when every row was fetched; after a failure the local list is not read
        // again here.
        gui([this] {
            memo2(QStringLiteral("Opération terminée"));
            refresh_shell();
        });
    });
}

bool Tftp_form::eventFilter(QObject* o, QEvent* e) {
    if (o == outListBox1 && e->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter)) {
        guarded([this] { outListBox1DblClick(outListBox1); });
        return true;
    }
    // Events arrive for the viewport, but accepts_drag compares lists, so the viewport is turned
    // back into its list. For any other object the event goes on to the base class.
    QWidget* target = o == ListView1->viewport() ? static_cast<QWidget*>(ListView1)
                      : o == Shell1->viewport()  ? static_cast<QWidget*>(Shell1)
                                                 : nullptr;
    if (!target) return Form::eventFilter(o, e);
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
        // Valid for both types: the drag enter and drag move events derive from QDropEvent.
        auto* d = static_cast<QDropEvent*>(e);
        if (accepts_drag(d->source(), target))
            d->acceptProposedAction();
        else
            d->ignore();
        // Returning true keeps the event from the list's own drag handling, which would otherwise
        // decide by its own rules and, at a drop, insert the rows itself.
        return true;
    }
    if (e->type() == QEvent::Drop) {
        auto* d = static_cast<QDropEvent*>(e);
        d->acceptProposedAction();
        // accepts_drag says yes to everything without a connection, so connected_ must be tested
        // apart, or the drop would start a transfer.
        if (!connected_ || !accepts_drag(d->source(), target)) return true;
        if (target == ListView1) {
            QStringList paths;
            for (int i = 0; i < Shell1->count(); ++i)
                if (Shell1->item(i)->isSelected()) paths << Shell1->item(i)->data(kPathRole).toString();
            guarded([this, paths] { envoie_selection(paths); });
        } else {
            QList<QByteArray> names;
            // Bytes are passed on, not texts: recoit_selection derives the local name from them
            // and uses them unchanged for the server.
            for (const RemoteRow& r : selected_remote_rows()) names << r.bytes;
            const QString folder = dossier_local();
            guarded([this, names, folder] { recoit_selection(names, folder); });
        }
        return true;
    }
    return Form::eventFilter(o, e);
}
