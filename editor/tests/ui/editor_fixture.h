#pragma once
// The editor window over a temporary program folder, with scripted dialogs, a recording
// desktop and the server window. build() makes the window alone (no start-up handlers),
// start() starts it as the program does.
#include "editor/core/connection.h"
#include "editor/core/map_page.h"
#include "editor/form1.h"
#include "picture/core/jpeg_stream.h"
#include "platform/core/ini_file.h"
#include "platform/testsupport/recording_desktop.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_paths.h"
#include "publish/http_srv.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// One of the program's side windows (picture editor, tile cutter, project reader), made
// for a test and known by its global name for the test's life.
template <class W>
class SideWindow {
public:
    explicit SideWindow(W*& global) : global_(global), window_(std::make_unique<W>()) { global_ = window_.get(); }
    ~SideWindow() { global_ = nullptr; }
    W* get() const { return window_.get(); }
    W* operator->() const { return window_.get(); }

private:
    W*& global_;
    std::unique_ptr<W> window_;
};

class EditorTest : public ::testing::Test {
protected:
    ProgramFolderCopy program;
    ScopedDialogs dlg;
    ScopedDesktop desk;
    TempFolder work;  // a working folder
    std::unique_ptr<Thttp_srv> server;
    TForm1* form = nullptr;

    void SetUp() override {
        // The blank picture comes with data/; a small white one stands in until it does.
        const QString blanc = program.path() + "blanc.jpg";
        if (!QFile::exists(blanc)) {
            JpegWriter w(blanc, 8, 8, 90);
            const std::vector<std::uint8_t> row(8 * 3, 255);
            for (int y = 0; y < 8; ++y) w.writeRow(row.data());
            w.finish();
        }
        remet_etat_initial();
        // Online, with a map service that refuses on the loopback host: nothing leaves the
        // machine; map tests serve their own stub.
        connection_check = [] { return true; };
        qputenv(kMapScriptVariable, QStringLiteral("http://127.0.0.1:%1/maps/api/js").arg(free_port()).toUtf8());
        shape_courante = hotspot_selectionne = zone_selectionnee = nullptr;
        server = std::make_unique<Thttp_srv>();
        http_srv = server.get();
    }
    void TearDown() override {
        delete form;
        form = nullptr;
        http_srv = nullptr;
        server.reset();
    }

    TForm1& f() { return *form; }
    void build() { form = new TForm1; }
    void start() { form = TForm1::cree_et_montre(); }

    QString ini_path() const { return program.path() + "panorama.ini"; }
    void write_ini(const QString& body) { program.folder().write("panorama.ini", body.toUtf8()); }
    void put_jar(const QString& name) { program.folder().write(name, "PK jar " + name.toUtf8()); }

    // A view showing a white w x h picture at scale 1, as the working picture.
    static void white_view(PictureView* view, int w, int h) {
        QImage white(w, h, QImage::Format_RGB888);
        white.fill(Qt::white);
        view->setPicture(white);
        view->resize(w, h);
        echelle_affichage = 1.0;
        largeur_image = static_cast<std::uint16_t>(w);
        hauteur_image = static_cast<std::uint16_t>(h);
    }

    // Which pages offer their tab, as a string of 0 and 1 by index.
    QString visible_pages() const {
        QString s;
        for (int i = 0; i < form->PageControl1->pageCount(); ++i) s += form->PageControl1->pageVisible(i) ? '1' : '0';
        return s;
    }
    // What a user's click on a tab does.
    void user_enters(TabSheet* page) {
        form->PageControl1->setPageVisible(page, true);
        form->PageControl1->setCurrentWidget(page);
    }
};

// The window alone, made before each test: for the tour's own operations.
class TourEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        build();
    }
};
