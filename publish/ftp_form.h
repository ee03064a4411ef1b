#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/style.h"
#include "publish/core/remote_folder.h"

#include <QElapsedTimer>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CredentialStore;
class FormStorage;
class FtpWorker;
class GradientPanel;
class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QTreeWidget;
class QSplitter;

// Module-level values of the FTP window.
extern QStringList liste_sites;
extern QString dossier_ftp_courant;
extern QString dernier_dossier_ftp;
extern QString fichier_en_cours;

// The store that keeps the FTP passwords: the Secret Service keyring unless a test put
// another in place.
CredentialStore& credential_store();
std::unique_ptr<CredentialStore> set_credential_store(std::unique_ptr<CredentialStore> store);

// The FTP window: created once at start-up, shown when needed. Every FTP operation runs
// on one worker thread that owns the connection, one at a time in the order asked; what
// they change in the window comes back to the GUI thread in the order sent. After
// "Déconnexion", nothing more comes back from the operations asked before it.
class Tftp_form : public Form {
    Q_OBJECT
public:
    // The styling pass's rules for this window.
    static constexpr unsigned kStyleRules = StyleLabel | StyleRadioGroup | StyleEdit | StyleGradientPanel;
    explicit Tftp_form(QWidget* parent = nullptr);
    ~Tftp_form() override;

    // Top panel and add-site panel.
    GradientPanel* Panel3 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    Label* Label8 = nullptr;
    QListWidget* outListBox1 = nullptr;
    Label* Label9 = nullptr;
    Label* Label2 = nullptr;
    Button* Button1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    Label* Label1 = nullptr;
    GradientPanel* Panel4 = nullptr;
    Label* Label3 = nullptr;
    Edit* serveur = nullptr;
    Label* Label5 = nullptr;
    Edit* port = nullptr;
    Label* Label4 = nullptr;
    Edit* user = nullptr;
    Label* Label6 = nullptr;
    Edit* passwd = nullptr;
    Button* Button2 = nullptr;
    Button* Button9 = nullptr;
    Button* Button6 = nullptr;
    // Remote list, pages, memos.
    GradientPanel* Panel1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    GradientPanel* Panel2 = nullptr;
    PageControl* PageControl1 = nullptr;
    TabSheet* automatique = nullptr;
    Label* Label7 = nullptr;
    Memo* Memo1 = nullptr;  // files to upload, one local path a line
    Button* Button3 = nullptr;
    TabSheet* Manuel = nullptr;
    QComboBox* ShellComboBox1 = nullptr;
    QListWidget* Shell1 = nullptr;
    Button* envoyer = nullptr;
    Button* recevoir = nullptr;
    Memo* Memo3 = nullptr;
    Memo* Memo2 = nullptr;
    GradientPanel* Panel5 = nullptr;
    Edit* Edit1 = nullptr;
    Button* Button4 = nullptr;
    Button* Button8 = nullptr;
    GradientPanel* Panel6 = nullptr;
    Edit* Edit2 = nullptr;
    Button* Button5 = nullptr;
    Button* Button7 = nullptr;
    // Menus.
    QMenu* PopupMenu1 = nullptr;
    QAction* Connexion1 = nullptr;
    QAction* Dposerlepanorama1 = nullptr;
    QAction* mkdir = nullptr;
    QAction* Remonterunniveau1 = nullptr;
    QAction* Supprimer1 = nullptr;
    QAction* renommer = nullptr;
    QAction* Annulerloprationencours1 = nullptr;
    QAction* Reportpardfaut1 = nullptr;
    QAction* Petitesicones1 = nullptr;
    QAction* Liste1 = nullptr;
    QAction* Dconnexion1 = nullptr;
    QAction* sites = nullptr;
    QAction* Quitter1 = nullptr;
    QAction* up_local = nullptr;  // the local list's "Remonter un niveau"
    FormStorage* JvFormStorage1 = nullptr;

    // Handlers.
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormClose(QObject* sender);
    void sitesClick(QObject* sender);
    void Button2Click(QObject* sender);
    void Button6Click(QObject* sender);
    void Button9Click(QObject* sender);
    void outListBox1DblClick(QObject* sender);
    void Button1Click(QObject* sender);
    void RadioGroup1Click(QObject* sender);
    void Connexion1Click(QObject* sender);
    void Dconnexion1Click(QObject* sender);
    void ListView1DblClick(QObject* sender);
    void Remonterunniveau1Click(QObject* sender);
    void Dposerlepanorama1Click(QObject* sender);
    void envoyerClick(QObject* sender);
    void recevoirClick(QObject* sender);
    void Supprimer1Click(QObject* sender);
    void mkdirClick(QObject* sender);
    void Button4Click(QObject* sender);
    void Button8Click(QObject* sender);
    void renommerClick(QObject* sender);
    void Button5Click(QObject* sender);
    void Button7Click(QObject* sender);
    void Remonterunniveau2Click(QObject* sender);
    void Annulerloprationencours1Click(QObject* sender);
    void IdFTP1WorkBegin(qint64 announced);
    void IdFTP1Work(qint64 moved);
    void IdFTP1WorkEnd();

    // Drops: the rows are taken here, on the GUI thread; the transfer runs on the worker.
    // Remote rows are named by the server's bytes of their names.
    void envoie_selection(const QStringList& local_paths);
    void recoit_selection(const QList<QByteArray>& remote_names, const QString& local_folder);
    // What a drag of rows from `source` onto `target` may do.
    bool accepts_drag(QObject* source, QObject* target) const;

    bool connected() const { return connected_; }
    // True while an operation runs or waits, or its results are still on their way.
    bool busy() const { return pending_ > 0; }
    // The local folder that Shell1 shows.
    QString dossier_local() const;
    void set_dossier_local(const QString& folder);
    // The applied site's settings (the password is never shown).
    QString host() const { return host_; }
    int ftp_port() const { return port_; }
    QString user_name() const { return user_name_; }
    bool has_password(const QString& password) const { return password_ == password; }

    using Job = std::function<void(FtpClient&)>;
    // Runs `job` on the worker after the jobs asked before it. Whatever it throws reaches
    // the standard error box; the window is busy until its last answer has come back.
    void run(Job job);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The window's parts, made in this order by the constructor.
    QMenuBar* build_menu_bar();
    void build_top_panel(QWidget* body);
    void build_site_panel();
    void build_remote_list(QWidget* body);
    void build_pages(QWidget* body);
    void build_memos();
    void build_name_panels();
    void build_menus();
    void wire_handlers();
    void build_storage();
    void start_worker();

    // A registered control with its place and text.
    template <class T>
    T* texted(const char* name, QWidget* parent, const QRect& r, const QString& text) {
        T* c = make<T>(QString::fromLatin1(name), parent);
        c->setGeometry(r);
        c->setText(text);
        return c;
    }

    class JobCount;
    // The applied site, as a job takes it along.
    struct Login {
        QString host;
        int port = 21;
        QString user;
        QString password;
    };
    Login login() const { return {host_, port_, user_name_, password_}; }
    // On the worker: connects and logs in as "Connexion" does; a failure turns the status
    // memo red with its reason and gives false.
    bool log_in(FtpClient& c, const Login& site);
    // Hands `f` to the GUI thread; it is dropped there when "Déconnexion" came between.
    void gui(std::function<void()> f);
    // A job that ends with the listing of the current remote folder.
    void list_after(Job job);
    void show_listing(const RemoteFolder& f);
    void set_commands(bool on);
    void memo2(const QString& line);
    void alarm(bool on);  // the status memo's red background
    void fail_box(const QString& message);
    void refresh_shell();
    bool ensure_connected();
    // The selected remote rows in list order, with their names' bytes.
    QList<RemoteRow> selected_remote_rows() const;
    // The bytes of a remote folder typed or listed: the server's own for the folder listed
    // last, else UTF-8.
    QByteArray folder_bytes(const QString& folder) const;
    QIcon icone_extension(const QString& extension);

    QMenu* local_menu_ = nullptr;  // the local list's context menu
    std::unique_ptr<FtpWorker> worker_;
    int pending_ = 0;       // jobs asked and not yet answered in full (JobCount)
    int epoch_ = 0;         // GUI thread: "Déconnexion" counts up
    int running_epoch_ = 0; // worker thread: the epoch of the job that runs
    QByteArray dossier_bytes_;  // dossier_ftp_courant as the server's bytes
    QHash<QString, QIcon> icons_;  // by extension, each made once
    QIcon file_icon_, folder_icon_;
    bool connected_ = false;
    QString host_;
    int port_ = 21;
    QString user_name_;
    QString password_;  // in memory only
    qint64 taille_transfert = 0;
    QElapsedTimer debut_transfert;
    bool transfert_en_cours = false;
    bool annulation_demandee = false;
};

extern Tftp_form* ftp_form;
