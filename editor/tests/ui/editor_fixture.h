#pragma once
// A started editor on a temporary program folder, with scripted dialogs and the server window.
#include "editor/form1.h"
#include "platform/core/ini_file.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_paths.h"
#include "publish/http_srv.h"

#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class EditorTest : public ::testing::Test {
protected:
    ProgramFolderCopy program;
    ScopedDialogs dlg;
    TempFolder work;  // a working folder
    std::unique_ptr<Thttp_srv> server;
    TForm1* form = nullptr;

    void SetUp() override {
        remet_etat_initial();
        server = std::make_unique<Thttp_srv>();
        http_srv = server.get();
    }
    void TearDown() override {
        delete form;
        server.reset();
    }

    QString ini_path() const { return program.path() + "panorama.ini"; }
    void write_ini(const QString& body) { program.folder().write("panorama.ini", body.toUtf8()); }
    void put_jar(const QString& name) { program.folder().write(name, "PK jar " + name.toUtf8()); }

    void start() { form = TForm1::cree_et_montre(); }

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
