// Three tours built one after the other in one working folder, as a user builds them,
// each exported, exported for a page of several panoramas and saved; that page made
// from the fragments; then each tour reopened, exported and saved again. Every file a
// page names is served, every hotspot lies on its picture, and no tour changes another's
// files.
#include "picture_fixture.h"

#include "publish/core/http_request.h"
#include "platform/core/text_lines.h"

#include <QAction>
#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <unistd.h>

namespace {

struct TourSpec {
    const char* name;
    const char* picture;  // the user's picture
    int width, height;
    int kind;             // RadioGroup1: 0 full circle, 1 partial
    int extent;
    int strips;
    const char* plan;     // the user's plan, or none
    const char* sound;    // or none
    const char* link;     // the web page its first hotspot opens
};

// salon's plan and cuisine's picture share a name; jardin is a partial panorama with a
// sound and the wait picture.
const TourSpec kTours[] = {
    {"salon", "salon.jpg", 2400, 1200, 0, 360, 5, "plan.jpg", nullptr, "cuisine.htm"},
    {"cuisine", "plan.jpg", 2000, 1000, 0, 360, 5, "carte.jpg", nullptr, "jardin.htm"},
    {"jardin", "jardin.jpg", 1200, 600, 1, 180, 3, nullptr, "oiseaux.au", "salon.htm"},
};

using Snapshot = QMap<QString, QByteArray>;

class SharedFolder : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        put_jar("ptviewer28.jar");
        templates();
        make(pictures.file("porte.jpg"), 64, 48);
    }

    // The pages as wide as on the test screen: the picture is shown 1276 pixels wide.
    void templates() {
        f().PageControl1->resize(1280, 700);
        modele_haut = read_lines(program.path() + "haut.txt");
        modele_bas = read_lines(program.path() + "bas.txt");
        lignes_formulaire = read_lines(program.path() + "form.txt");
    }

    void after_restart() override { templates(); }

    void build_tour(const TourSpec& t, bool first) {
        // The folder is chosen again after "Nouveau tour", which disables the exports.
        if (!first) f().nouvelexercice2Click(nullptr);
        dlg->files.push_back(work.path());
        f().Button5->click_from_code();
        f().Edit6->setText(QString::fromUtf8(t.name));
        f().choix_applet->setItemIndex(0);
        f().CheckBox15->setChecked(false);  // no tiled file
        f().RadioGroup6->setItemIndex(t.plan ? 1 : 0);
        choose(make(pictures.file(QString::fromUtf8(t.picture)), t.width, t.height));
        f().RadioGroup1->setItemIndex(t.kind);
        f().JvSpinEdit1->setValue(t.extent);
        f().nb_roi->setValue(t.strips);
        if (t.sound) {
            pictures.write(QString::fromUtf8(t.sound), QByteArray("sound of ") + t.name);
            dlg->files.push_back(pictures.file(QString::fromUtf8(t.sound)));
            f().Button9->click_from_code();
            f().CheckBox12->setChecked(true);  // the wait picture too
        }
        f().valid_temp->click_from_code();
        f().valider->click_from_code();
        ASSERT_EQ(verrou_dossier, 2) << dlg->texts().join("\n").toStdString();

        if (t.plan) {
            dlg->files.push_back(make(pictures.file(QString::fromUtf8(t.plan)), 400, 300));
            f().Button11->click_from_code();
            f().shape1->setGeometry(380, 10, 200, 200);
            f().Button12->click_from_code();
            f().choix_compass->setItemIndex(2);
        }

        // A hotspot at the picture's right edge opening the next tour, then with "+" one
        // with a picture and no link.
        const int right = f().Image1->width() - 40;
        f().JvSwitch1->click();
        f().Image1MouseDown(f().Image1, right, 20);
        f().CheckBox3->setChecked(true);
        f().Edit14->setText(QString("vers ") + QString::fromUtf8(t.link));
        f().CheckBox5->setChecked(true);
        f().RadioGroup2->setItemIndex(2);
        f().Edit2->setText(QString::fromUtf8(t.link));
        f().RadioGroup3->setItemIndex(3);
        f().Button3->click();
        f().Button2->click();
        f().CheckBox5->setChecked(false);
        f().CheckBox4->setChecked(true);
        f().RadioGroup4->setItemIndex(1);
        dlg->files.push_back(pictures.file("porte.jpg"));
        f().JvBitBtn2->click_from_code();
        f().Image1MouseDown(f().Image1, 40, 30);
        f().Button3->click();
        ASSERT_EQ(dernier_hotspot, 1);

        export_and_save();
    }

    void export_and_save() {
        f().f1->trigger();
        f().f2->trigger();
        dlg->confirms.push_back(true);  // over the tour file of an earlier save
        f().Enregistrer1->trigger();
    }

    Snapshot snapshot() {
        Snapshot s;
        QDirIterator it(work.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            s[QDir(work.path()).relativeFilePath(path)] = work.read(QDir(work.path()).relativeFilePath(path));
        }
        return s;
    }

    // Every file that a page or a fragment names, relative to the working folder.
    static QSet<QString> named_files(const QString& text) {
        static const QRegularExpression patterns[] = {
            QRegularExpression(R"re((?:archive|src|href|value)\s*=\s*"([^"{}']*)")re", QRegularExpression::CaseInsensitiveOption),
            QRegularExpression(R"([iu]'([^']*)'(?!e))"),
            QRegularExpression(R"(\{\s*(?:file|wait|sound\d+|compass_map)\s*=\s*([^}\s]*)\s*\})"),
        };
        static const QRegularExpression file(R"(\.[A-Za-z]\w*$)");
        QSet<QString> names;
        for (const auto& p : patterns)
            for (auto it = p.globalMatch(text); it.hasNext();) {
                const QString v = it.next().captured(1).trimmed();
                if ((v.contains(u'/') || file.match(v).hasMatch()) && !v.contains(u':') && !v.startsWith(u'#') &&
                    !v.contains(u' '))
                    names.insert(v);
            }
        return names;
    }

    // The editor's own server answers 200 for it.
    bool served(const QString& name) {
        Answer a = answer_request(work.path().toStdString(), ("/" + name).toStdString(), "127.0.0.1");
        if (a.fd >= 0) ::close(a.fd);
        return a.status == 200;
    }

    QString text(const QString& name) { return decode_cp1252(work.read(name)); }
    QSet<QString> files_of(const char* tour) {
        const QString t = QString::fromUtf8(tour);
        QSet<QString> own = named_files(text(t + ".htm")) + named_files(text(t + ".panom"));
        for (const char* ext : {".htm", ".panom", ".pano"}) own.insert(t + QString::fromUtf8(ext));
        return own;
    }

    // Every hotspot of a fragment lies on the picture the fragment gives the viewer: its
    // file, or the partial panorama's strips inside pwidth x pheight.
    void expect_hotspots_on_their_picture(const QStringList& fragment, const char* tour) {
        SCOPED_TRACE(tour);
        static const QRegularExpression pw(R"(^\{pwidth\s*=(\d+) \}$)"), ph(R"(^\{pheight\s*=(\d+) \}$)"),
            fi(R"(^\{file\s*=(\S+) \}$)"), roi(R"(^\{roi\d+\s*=i'([^']+)' x(\d+) y0 \}$)"),
            hs(R"(^\{hotspot\d+=x(\d+) y(\d+)(?: a(\d+) b(\d+))?)");
        int left = 0, right = 0, height = 0;
        for (const QString& l : fragment) {
            if (auto m = pw.match(l); m.hasMatch()) right = m.captured(1).toInt();
            if (auto m = ph.match(l); m.hasMatch()) height = m.captured(1).toInt();
            if (auto m = fi.match(l); m.hasMatch()) {
                const QSize s = picture_size(work.file(QUrl::fromPercentEncoding(m.captured(1).toUtf8())));
                right = s.width(), height = s.height();
            }
        }
        QList<QPair<int, int>> strips;  // left edge, width
        for (const QString& l : fragment)
            if (auto m = roi.match(l); m.hasMatch())
                strips << qMakePair(m.captured(2).toInt(),
                                    picture_size(work.file(QUrl::fromPercentEncoding(m.captured(1).toUtf8()))).width());
        if (!strips.isEmpty()) {
            EXPECT_LE(strips.last().first + strips.last().second, right);
            left = strips.first().first;
            right = strips.last().first + strips.last().second;
        }
        ASSERT_GT(right, left);
        ASSERT_GT(height, 0);
        int count = 0;
        for (const QString& l : fragment) {
            const auto m = hs.match(l);
            if (!m.hasMatch()) continue;
            ++count;
            const int x = m.captured(1).toInt(), y = m.captured(2).toInt();
            EXPECT_TRUE(x >= left && x < right && y >= 0 && y < height) << l.toStdString();
            if (m.hasCaptured(3)) {
                const int a = m.captured(3).toInt(), b = m.captured(4).toInt();
                EXPECT_TRUE(a > x && a <= right && b > y && b <= height) << l.toStdString();
            }
        }
        EXPECT_EQ(count, 2);
    }
};

TEST_F(SharedFolder, ToursOfOneFolderMakeAMultiPanoramaPageAndKeepEachOthersFiles) {
    // Built one after the other: a tour changes nothing that the tours before it wrote.
    Snapshot before;
    for (const TourSpec& t : kTours) {
        SCOPED_TRACE(t.name);
        build_tour(t, &t == kTours);
        if (HasFatalFailure()) return;
        EXPECT_EQ(dlg->texts("error"), QStringList{});
        const Snapshot now = snapshot();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(now.value(it.key()), it.value()) << it.key().toStdString() << " changed by " << t.name;
        before = now;
    }
    EXPECT_TRUE(text("salon.htm").contains("panorama/plan0_salon.jpg"));  // its plan, in strips of its own
    EXPECT_TRUE(QFileInfo::exists(work.file("panorama/plan_2.jpg")));     // cuisine's picture
    EXPECT_TRUE(text("cuisine.panom").contains("{file   =panorama/plan_2.jpg }"));

    // The page of several panoramas, made from the fragments as they are pasted.
    QStringList page = {"<HTML><BODY>",
                        "<applet name=\"ptviewer\" archive=\"ptviewer28.jar\" code=\"ptviewer.class\" width=\"600\" "
                        "height=\"400\" mayscript=true>"};
    for (int k = 0; k < 3; ++k) {
        const QStringList fragment = read_lines(work.file(QString::fromUtf8(kTours[k].name) + ".panom"));
        expect_hotspots_on_their_picture(fragment, kTours[k].name);
        QStringList pasted = fragment;
        pasted.first().replace("pano0", QString("pano%1").arg(k));
        page << pasted;
    }
    page << "</applet>" << "</BODY></HTML>";
    write_lines(work.file("visite.htm"), page);
    const QSet<QString> multi = named_files(decode_cp1252(work.read("visite.htm")));
    for (const char* expected : {"panorama/oiseaux.au", "panorama/1jardin.jpg", "panorama/3jardin.jpg",
                                 "panorama/salon.jpg", "panorama/plan_2.jpg", "panorama/porte.jpg", "images/wait.jpg",
                                 "salon.htm", "cuisine.htm", "jardin.htm"})
        EXPECT_TRUE(multi.contains(QString::fromUtf8(expected))) << expected;
    for (const QString& name : multi) EXPECT_TRUE(served(name)) << name.toStdString();
    for (const TourSpec& t : kTours)
        for (const QString& name : files_of(t.name)) EXPECT_TRUE(served(name)) << t.name << ": " << name.toStdString();

    // Reopened, exported and saved again: no other tour's file changes.
    for (const TourSpec& t : kTours) {
        SCOPED_TRACE(t.name);
        const Snapshot earlier = snapshot();
        QSet<QString> own = files_of(t.name);
        fresh_editor();
        dlg->clear();
        dlg->files.push_back(work.file(QString::fromUtf8(t.name) + ".pano"));
        f().ouvrirunexercice1->trigger();
        EXPECT_EQ(f().nb_roi->value(), t.strips);
        export_and_save();
        EXPECT_EQ(dlg->texts("error"), QStringList{});
        own += files_of(t.name);
        const Snapshot now = snapshot();
        for (auto it = earlier.cbegin(); it != earlier.cend(); ++it) {
            if (own.contains(it.key())) continue;
            EXPECT_EQ(now.value(it.key()), it.value()) << it.key().toStdString() << " changed by " << t.name;
        }
        for (const QString& name : files_of(t.name)) EXPECT_TRUE(served(name)) << name.toStdString();
        expect_hotspots_on_their_picture(read_lines(work.file(QString::fromUtf8(t.name) + ".panom")), t.name);
    }
}

}  // namespace
