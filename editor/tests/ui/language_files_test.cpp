// The shipped language files against the real windows, made as the program makes them.
#include "editor/form7.h"
#include "editor/tests/ui/editor_fixture.h"
#include "editor/zoom_fiche.h"
#include "lang/ini_lang2.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/resize_frame.h"
#include "publish/ftp_form.h"
#include "publish/tests/core/ftp_peer.h"
#include "tools/create_ptv.h"
#include "tools/form2.h"
#include "tools/form3.h"
#include "tools/form4.h"
#include "tools/form5.h"
#include "tools/pto_reader.h"
#include "tour/core/tour_state.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>
#include <optional>

namespace {

// French has to come first: the key test takes the keys of the first file as the reference for the
// others.
const QStringList kFiles{"french.ini", "English.ini", "deutsch.ini"};

// Gives the entries of the three kinds of list control, and an empty list for anything else. An
// items[n] key on a component without entries therefore fails the range check, as no index is
// below zero.
QStringList list_items(QObject* c) {
    QStringList items;
    if (auto* g = qobject_cast<RadioGroup*>(c)) items = g->items();
    if (auto* g = qobject_cast<QComboBox*>(c))
        for (int i = 0; i < g->count(); ++i) items << g->itemText(i);
    if (auto* g = qobject_cast<QListWidget*>(c))
        for (int i = 0; i < g->count(); ++i) items << g->item(i)->text();
    return items;
}

QStringList column_captions(const QObject* c) {
    QStringList captions;
    if (auto* list = qobject_cast<const QTreeWidget*>(c))
        for (int i = 0; i < list->columnCount(); ++i) captions << list->headerItem()->text(i);
    return captions;
}

// What a user reads on a control: its caption, title or tab texts; nothing for controls
// that hold values (edits, memos, lists).
QStringList shown_on(const QObject* o) {
    if (auto* w = qobject_cast<const Form*>(o)) return {w->windowTitle()};
    if (auto* l = qobject_cast<const QLabel*>(o)) return {l->text()};
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) return {b->text()};
    if (auto* g = qobject_cast<const QGroupBox*>(o)) return {g->title()};
    if (auto* p = qobject_cast<const GradientPanel*>(o)) return {p->caption()};
    if (auto* p = qobject_cast<const Panel*>(o)) return {p->caption()};
    if (auto* m = qobject_cast<const QMenu*>(o)) return {m->title()};
    if (auto* a = qobject_cast<const QAction*>(o)) return {a->text()};
    if (auto* t = qobject_cast<const QTabBar*>(o)) {
        QStringList tabs;
        for (int i = 0; i < t->count(); ++i) tabs << t->tabText(i);
        return tabs;
    }
    return column_captions(o);
}

QString tool_tip(const QObject* o) {
    if (auto* w = qobject_cast<const QWidget*>(o)) return w->toolTip();
    if (auto* a = qobject_cast<const QAction*>(o)) return a->toolTip();
    return {};
}

// A name for each object below the window that stays from one language to the next:
// the names from the window down, an unnamed object by its kind and rank among its
// unnamed brothers of that kind (a radio group's buttons are remade in item order).
void walk(const QObject* o, const QString& path, const std::function<void(const QObject*, const QString&)>& visit) {
    visit(o, path);
    QMap<QString, int> unnamed;
    for (const QObject* c : o->children()) {
        QString name = c->objectName();
        if (name.isEmpty()) {
            const QString kind = QString::fromLatin1(c->metaObject()->className());
            name = QStringLiteral("%1#%2").arg(kind).arg(unnamed[kind]++);
        }
        walk(c, path + u'/' + name, visit);
    }
}

// Every text a user can read on the window, shown now or later (hidden controls too):
// window title, captions, frames, buttons and radio items, tabs, menus and tool tips.
QMap<QString, QString> shown_texts(const Form* w) {
    QMap<QString, QString> out;
    walk(w, w->objectName(), [&](const QObject* o, const QString& path) {
        const QStringList texts = shown_on(o);
        for (int i = 0; i < texts.size(); ++i)
            if (!texts[i].isEmpty())
                out[texts.size() > 1 ? QStringLiteral("%1[%2]").arg(path).arg(i) : path] = texts[i];
        if (const QString tip = tool_tip(o); !tip.isEmpty()) out[path + QStringLiteral(".tip")] = tip;
    });
    return out;
}

// A language file reaches the object: it is a component of the window, or a part of one
// that the component's own keys set (a radio group's items, a page control's tabs, a
// menu's title, a labelled edit's label).
bool reachable(const Form* w, const QObject* o) {
    const QList<QObject*> components = w->components();
    if (o == w || components.contains(const_cast<QObject*>(o))) return true;
    const QObject* parent = o->parent();
    if (qobject_cast<const QRadioButton*>(o)) return qobject_cast<const RadioGroup*>(parent) && reachable(w, parent);
    if (qobject_cast<const QTabBar*>(o)) return qobject_cast<const PageControl*>(parent) && reachable(w, parent);
    if (auto* a = qobject_cast<const QAction*>(o))
        if (auto* m = qobject_cast<const QMenu*>(parent); m && m->menuAction() == a) return reachable(w, m);
    if (auto* le = qobject_cast<const LabeledEdit*>(parent); le && le->EditLabel() == o) return reachable(w, le);
    return false;
}

// The place, in the control's own coordinates, that its text needs as the style draws
// it; nothing for a control without a text.
std::optional<QRect> text_place(const QWidget* c) {
    const QStyle* style = c->style();
    const auto text_size = [c](const QString& text) { return c->fontMetrics().size(Qt::TextShowMnemonic, text); };
    if (auto* l = qobject_cast<const QLabel*>(c)) {
        if (l->text().isEmpty()) return std::nullopt;
        if (l->wordWrap()) return QRect(0, 0, l->width(), l->heightForWidth(l->width()));
        return QStyle::alignedRect(l->layoutDirection(), l->alignment(), l->sizeHint(), l->rect());
    }
    if (auto* b = qobject_cast<const QPushButton*>(c)) {
        if (b->text().isEmpty()) return std::nullopt;
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return QStyle::alignedRect(b->layoutDirection(), Qt::AlignCenter, text_size(b->text()) + QSize(margin, margin),
                                   b->rect());
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(c)) {  // check boxes and radio items
        if (b->text().isEmpty()) return std::nullopt;
        const QSize need(b->sizeHint().width(), text_size(b->text()).height());  // the indicator, then the text
        return QStyle::alignedRect(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, need, b->rect());
    }
    if (auto* g = qobject_cast<const QGroupBox*>(c)) {
        if (g->title().isEmpty()) return std::nullopt;
        QGroupBox title_only(g->title());  // the least width of the title alone, as Qt gives it
        title_only.setFont(g->font());
        return QRect(0, 0, title_only.minimumSizeHint().width(), 1);
    }
    QString caption;
    if (auto* p = qobject_cast<const GradientPanel*>(c)) caption = p->caption();
    if (auto* p = qobject_cast<const Panel*>(c)) caption = p->caption();
    if (caption.isEmpty()) return std::nullopt;
    return QStyle::alignedRect(c->layoutDirection(), Qt::AlignCenter, text_size(caption), c->rect());
}

// The texts shown now that are drawn beyond their control, or beyond a parent that
// shows something.
QStringList cut_texts(const Form* w) {
    QStringList cut;
    walk(w, w->objectName(), [&](const QObject* o, const QString& path) {
        const auto* c = qobject_cast<const QWidget*>(o);
        if (!c || c->isWindow() || !c->isVisible()) return;
        if (auto* list = qobject_cast<const QTreeWidget*>(c))  // column captions against their columns
            for (int i = 0; i < list->columnCount(); ++i)
                if (list->header()->sectionSizeHint(i) > list->columnWidth(i))
                    cut << QStringLiteral("%1 column %2 \"%3\": needs %4, has %5")
                               .arg(path)
                               .arg(i)
                               .arg(list->headerItem()->text(i))
                               .arg(list->header()->sectionSizeHint(i))
                               .arg(list->columnWidth(i));
        const std::optional<QRect> place = text_place(c);
        if (!place) return;
        const QWidget* parent = c->parentWidget();
        const bool in_parent = parent->rect().isEmpty() || parent->rect().contains(place->translated(c->pos()));
        if (!c->rect().contains(*place) || !in_parent)
            cut << QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6 at %7, %8 in %9 x %10")
                       .arg(path, shown_on(c).join(u'|'))
                       .arg(place->width())
                       .arg(place->height())
                       .arg(c->width())
                       .arg(c->height())
                       .arg(c->x())
                       .arg(c->y())
                       .arg(parent->width())
                       .arg(parent->height());
    });
    return cut;
}

// Texts that stay as they are in another language: names, numbers, viewer parameters
// and commands, and words that the language writes as French does.
const QStringList kSameEverywhere{
    "Kalvenna", "pto_reader", "ptv", "OK", "Ok", "ok", "Tour", "Panorama", "Port",
    "Popup ", "Zoom %", "ptviewer 2.1", "ptviewer 2.5", "ptviewer 2.54", "ptviewer 3.1", "Français", "English",
    "Deutsch", "tilt", "tiltmin", "tiltmax", "fov", "fovmax", "fovmin", "panmax", "panmin", "_blank", "_top",
    "_parent", "_self", "Cx =", "Cy =", "Tilt", "Pan", "Fov", "cx_", "Cy_", "tilt_", "pan_", "fov_", "wait.jpg"};
const QStringList kSameInEnglish{"Interface", "Description", "Latitude", "Longitude", "Rotation", "Expert", "point",
                                 "Compression", "Antialiasing", "Preview", "Mode"};
const QStringList kSameInGerman{"Liste...", "Liste"};

bool stays(const QString& text, int item) {
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    static const QRegularExpression command(QStringLiteral("^[A-Za-z]+\\([0-9.,]*\\)$"));
    if (!text.contains(letter) || command.match(text).hasMatch() || kSameEverywhere.contains(text)) return true;
    return (item == 1 ? kSameInEnglish : kSameInGerman).contains(text);
}

class LanguageFilesTest : public EditorTest {
protected:
    std::unique_ptr<SideWindow<TForm2>> form2;
    std::unique_ptr<SideWindow<TForm3>> form3;
    std::unique_ptr<SideWindow<TForm4>> form4;
    std::unique_ptr<SideWindow<TForm5>> form5;
    std::unique_ptr<SideWindow<TForm7>> form7;
    std::unique_ptr<SideWindow<TCreate_ptv>> cutter;
    std::unique_ptr<SideWindow<Tpto_reader>> reader;
    std::unique_ptr<SideWindow<Tftp_form>> ftp;
    std::unique_ptr<SideWindow<Tzoom_fiche>> zoom;

    void SetUp() override {
        EditorTest::SetUp();
        // A language left over from an earlier test would be applied to the windows as they come
        // up, and the texts taken as the designed ones would be wrong. It is dropped before
        // start() for that reason.
        fichier_langue.reset();
        start();
        // The global has to point at this test's editor while the windows are in use; TearDown
        // clears it so that it does not outlive the test.
        Form1 = form;
        form2 = std::make_unique<SideWindow<TForm2>>(Form2);
        form3 = std::make_unique<SideWindow<TForm3>>(Form3);
        form4 = std::make_unique<SideWindow<TForm4>>(Form4);
        form5 = std::make_unique<SideWindow<TForm5>>(Form5);
        form7 = std::make_unique<SideWindow<TForm7>>(Form7);
        cutter = std::make_unique<SideWindow<TCreate_ptv>>(Create_ptv);
        reader = std::make_unique<SideWindow<Tpto_reader>>(pto_reader);
        ftp = std::make_unique<SideWindow<Tftp_form>>(ftp_form);
        zoom = std::make_unique<SideWindow<Tzoom_fiche>>(zoom_fiche);
    }
    // The side windows go in the reverse order of their making, and all of them before the base
    // class takes down the editor's own setting.
    void TearDown() override {
        zoom.reset();
        ftp.reset();
        reader.reset();
        cutter.reset();
        form7.reset();
        form5.reset();
        form4.reset();
        form3.reset();
        form2.reset();
        Form1 = nullptr;
        fichier_langue.reset();
        EditorTest::TearDown();
    }

    // A state that the user reaches, in which code puts texts of its own on the windows.
    struct Step {
        const char* name;
        std::function<void()> run;
    };

    // Every text a user can read on every window.
    QMap<QString, QString> all_shown_texts() const {
        QMap<QString, QString> out;
        for (Form* w : translated()) out.insert(shown_texts(w));
        return out;
    }

    // The texts drawn beyond their controls on every page, offered now or not, and on
    // every window.
    QStringList all_cut_texts() const {
        QStringList cut;
        PageControl* pages = form->PageControl1;
        const int page = pages->activePageIndex();
        for (int i = 0; i < pages->pageCount(); ++i) {
            const bool offered = pages->pageVisible(i);
            pages->setPageVisible(i, true);
            pages->setActivePage(i);
            QCoreApplication::processEvents();
            cut << cut_texts(form);
            pages->setPageVisible(i, offered);
        }
        pages->setActivePage(page);
        for (Form* w : translated())
            if (w != form) cut << cut_texts(w);
        cut.removeDuplicates();
        return cut;
    }

    // Serves the FTP window's events until its operations are through.
    void settle_ftp() const {
        for (int i = 0; i < 3000 && ftp_form->busy(); ++i) QTest::qWait(10);
        QCoreApplication::processEvents();
        ASSERT_FALSE(ftp_form->busy());
    }

    // The windows' texts that code changes: a new tour, a picture chosen and its
    // choices validated, a hotspot placed, the interface unlocked and locked again, the
    // automatic scaling switched on and off, the tile cutter's lock, the FTP folders. The
    // sequence runs again from its first step.
    std::vector<Step> run_time_states(const QString& picture, int ftp_port) {
        auto toggle_lock = [this] { QTest::mouseClick(form->button20, Qt::LeftButton); };
        auto toggle_scaling = [this] { QTest::mouseClick(form->Button19, Qt::LeftButton); };
        return {
            {"new tour",
             [this] {
                 form->nouvelexercice2->trigger();
                 // A working folder without the last round's copies: the picture keeps its name.
                 QDir(work.file("panorama")).removeRecursively();
                 QDir().mkpath(work.file("panorama"));
             }},
            {"picture chosen",
             [this, picture] {
                 dlg->files.push_back(picture);
                 form->choix->click_from_code();
             }},
            {"choices validated",
             [this] {
                 form->RadioGroup1->setItemIndex(1);
                 form->JvSpinEdit1->setValue(180);
                 form->valid_temp->click_from_code();
             }},
            {"hotspot placed",
             [this] {
                 form->JvSwitch1->setChecked(true);
                 form->Image1MouseDown(form->Image1, 40, 20);
             }},
            {"interface unlocked", toggle_lock},
            {"interface locked", toggle_lock},
            {"scaling on", toggle_scaling},
            {"scaling off", toggle_scaling},
            {"tile cutter unlocked", [] { Create_ptv->reconf->trigger(); }},
            {"FTP connected",
             [this, ftp_port] {
                 ftp_form->serveur->setText(QStringLiteral("127.0.0.1"));
                 ftp_form->user->setText(PyFtpd::kUser);
                 ftp_form->port->setText(QString::number(ftp_port));
                 ftp_form->passwd->setText(PyFtpd::kPassword);
                 ftp_form->Button2Click(ftp_form->Button2);
                 ftp_form->Connexion1->trigger();
                 settle_ftp();
                 ASSERT_TRUE(ftp_form->connected());
             }},
            {"FTP folder entered",
             [this] {
                 ftp_form->ListView1->setCurrentItem(ftp_form->ListView1->topLevelItem(0));
                 ftp_form->ListView1DblClick(ftp_form->ListView1);
                 settle_ftp();
             }},
            {"FTP disconnected",
             [this] {
                 ftp_form->Remonterunniveau1->trigger();  // the next connection goes to the root again
                 settle_ftp();
                 ftp_form->Dconnexion1->trigger();
                 settle_ftp();
                 ftp_form->Button9Click(ftp_form->Button9);  // the next round adds the site again
             }},
        };
    }

    // Every window a user sees (the server window never shows).
    QList<Form*> translated() const {
        return {form, Create_ptv, pto_reader, Form2, Form3, Form4, Form5, Form7, ftp_form, zoom_fiche};
    }

    // Shows every page and every control that the program keeps hidden until it needs
    // it, so that the windows' pictures hold all their texts.
    void show_everything() const {
        for (int i = 0; i < form->PageControl1->pageCount(); ++i) form->PageControl1->setPageVisible(i, true);
        for (Form* w : translated())
            for (QObject* c : w->components())
                if (auto* control = qobject_cast<QWidget*>(c);
                    control && !control->isWindow() && !qobject_cast<ResizeFrame*>(control))
                    control->show();
    }

    // A picture of each translated window, and of each page of the editor.
    QMap<QString, QImage> pictures() const {
        QMap<QString, QImage> out;
        for (int i = 0; i < form->PageControl1->pageCount(); ++i) {
            form->PageControl1->setActivePage(i);
            QCoreApplication::processEvents();
            out[form->PageControl1->page(i)->objectName()] = form->grab().toImage();
        }
        form->PageControl1->setActivePage(0);
        for (Form* w : translated())
            if (w != form) out[w->objectName()] = w->grab().toImage();
        return out;
    }

    // Every text a language file can reach, by key.
    QMap<QString, QString> texts() const {
        QMap<QString, QString> out;
        for (Form* w : translated()) {
            const QString n = w->objectName();
            out[n + ".Caption"] = w->windowTitle();
            for (QObject* c : w->components()) {
                const QString p = n + "." + c->objectName();
                for (const char* prop : {"Caption", "Hint", "Text"})
                    if (auto v = read_text_property(c, QString::fromUtf8(prop))) out[p + "." + QString::fromUtf8(prop)] = *v;
                if (auto* m = qobject_cast<QPlainTextEdit*>(c)) out[p + ".lines"] = m->toPlainText();
                out[p + ".items"] = list_items(c).join(u'|');
                out[p + ".columns"] = column_captions(c).join(u'|');
            }
        }
        return out;
    }
};

TEST_F(LanguageFilesTest, EveryKeyNamesAComponentAndAPropertyThatExist) {
    const QRegularExpression indexed(R"(^(.+)\.(lines|items|columns)\[(\d+)\]$)");
    const QRegularExpression run_text(R"(^([^.]+)\.(Caption|Hint)\.(\w+)$)");
    QStringList french_keys;
    QMap<QString, QString> french_values;  // of the texts that code puts on components
    for (const QString& name : kFiles) {
        QFile file(source_dir() + "/data/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const IniFile ini = IniFile::parse_utf8(file.readAll());
        QStringList keys;
        for (const QString& section : ini.sections()) {
            Form* w = nullptr;
            for (Form* t : translated())
                if (t->objectName().compare(section, Qt::CaseInsensitive) == 0) w = t;
            ASSERT_NE(w, nullptr) << name.toStdString() << ": " << section.toStdString();
            for (const QString& key : ini.keys(section)) {
                keys << key;
                const std::string where = name.toStdString() + ": " + key.toStdString();
                EXPECT_FALSE(ini.readString(section, key).isEmpty()) << where;
                ASSERT_TRUE(key.startsWith(w->objectName() + ".", Qt::CaseInsensitive)) << where;
                const QString rest = key.mid(w->objectName().size() + 1);
                if (rest.compare("Caption", Qt::CaseInsensitive) == 0) continue;
                if (const auto m = indexed.match(rest); m.hasMatch()) {
                    QObject* c = w->component(m.captured(1));
                    ASSERT_NE(c, nullptr) << where;
                    const int i = m.captured(3).toInt();
                    if (m.captured(2) == "lines") {
                        auto* memo = qobject_cast<QPlainTextEdit*>(c);
                        ASSERT_NE(memo, nullptr) << where;
                        EXPECT_LT(i, memo->document()->blockCount()) << where;
                    } else {
                        EXPECT_LT(i, (m.captured(2) == "items" ? list_items(c) : column_captions(c)).size()) << where;
                    }
                    continue;
                }
                // A text that code puts on the component: its value where the French one has it.
                if (const auto m = run_text.match(rest); m.hasMatch()) {
                    QObject* c = w->component(m.captured(1));
                    ASSERT_NE(c, nullptr) << where;
                    EXPECT_TRUE(read_text_property(c, m.captured(2))) << where;
                    const QString v = ini.readString(section, key);
                    if (!french_values.contains(key)) french_values.insert(key, v);
                    EXPECT_EQ(v.contains("%1"), french_values[key].contains("%1")) << where;
                    continue;
                }
                const qsizetype dot = rest.lastIndexOf(u'.');
                ASSERT_GT(dot, 0) << where;
                QObject* c = w->component(rest.left(dot));
                ASSERT_NE(c, nullptr) << where;
                EXPECT_TRUE(read_text_property(c, rest.mid(dot + 1))) << where;
            }
        }
        // Every file names every text the French one gives back.
        if (french_keys.isEmpty())
            french_keys = keys;
        else
            EXPECT_EQ(keys, french_keys) << name.toStdString();
    }
}

TEST_F(LanguageFilesTest, EnglishOrGermanThenFrenchGivesEveryWindowItsTexts) {
    const QMap<QString, QString> designed = texts();
    dlg->clear();
    for (int item : {1, 2}) {
        form->langue->setItemIndex(item);
        const QMap<QString, QString> other = texts();
        for (Form* w : translated()) {
            int changed = 0;
            for (auto it = other.begin(); it != other.end(); ++it)
                if (it.key().startsWith(w->objectName() + ".") && it.value() != designed.value(it.key())) ++changed;
            EXPECT_GT(changed, 0) << item << " " << w->objectName().toStdString();
        }
        form->langue->setItemIndex(0);
        const QMap<QString, QString> back = texts();
        for (auto it = designed.begin(); it != designed.end(); ++it)
            EXPECT_EQ(back.value(it.key()).toStdString(), it.value().toStdString()) << item << " " << it.key().toStdString();
    }
    EXPECT_EQ(dlg->texts(), QStringList());
}

TEST_F(LanguageFilesTest, EnglishAndGermanLeaveNoFrenchTextOnAnyWindow) {
    dlg->clear();
    QMap<QString, QString> french;
    for (Form* w : translated()) {
        french.insert(shown_texts(w));
        walk(w, w->objectName(), [&](const QObject* o, const QString& path) {
            const bool shows_text = !shown_on(o).join(QString()).isEmpty() || !tool_tip(o).isEmpty();
            EXPECT_TRUE(!shows_text || reachable(w, o)) << path.toStdString() << " is out of the language files' reach";
        });
    }
    for (int item : {1, 2}) {
        form->langue->setItemIndex(item);
        QMap<QString, QString> now;
        for (Form* w : translated()) now.insert(shown_texts(w));
        QStringList kept;
        for (auto it = french.begin(); it != french.end(); ++it)
            if (now.value(it.key()) == it.value() && !stays(it.value(), item))
                kept << it.key() + QStringLiteral(" \"") + it.value() + u'"';
        EXPECT_TRUE(kept.isEmpty()) << "item " << item << ":\n" << kept.join(u'\n').toStdString();
    }
    EXPECT_EQ(dlg->texts(), QStringList());
}

// Line breaks of the language files draw as one break: the windows come back as they were.
TEST_F(LanguageFilesTest, FrenchAfterEnglishAndGermanDrawsTheFirstFrenchWindowsPixelForPixel) {
    show_everything();
    pictures();  // the first pictures of a page lay it out; those after them are stable
    const QMap<QString, QImage> first = pictures();
    for (int item : {1, 2, 0}) form->langue->setItemIndex(item);
    const QMap<QString, QImage> back = pictures();
    ASSERT_EQ(back.keys(), first.keys());
    for (auto it = first.begin(); it != first.end(); ++it) EXPECT_TRUE(back[it.key()] == *it) << it.key().toStdString();
}

TEST_F(LanguageFilesTest, EveryTextFitsItsControlInEachLanguage) {
    show_everything();
    for (Form* w : translated()) w->show();
    for (int item : {0, 1, 2}) {
        form->langue->setItemIndex(item);
        QStringList cut;
        for (int i = 0; i < form->PageControl1->pageCount(); ++i) {
            form->PageControl1->setActivePage(i);
            QCoreApplication::processEvents();
            cut << cut_texts(form);
        }
        for (Form* w : translated())
            if (w != form) cut << cut_texts(w);
        cut.removeDuplicates();
        EXPECT_TRUE(cut.isEmpty()) << "item " << item << ":\n" << cut.join(u'\n').toStdString();
    }
    for (Form* w : translated())
        if (w != form) w->close();
}

// Texts that code puts on the windows are in the language in use and fit their controls;
// a language chosen afterwards shows each of them, with its value, as that language does.
TEST_F(LanguageFilesTest, TextsThatCodePutsOnTheWindowsAreInTheLanguageInUse) {
    TempFolder pictures, remote;
    const QString picture = pictures.file("vue.jpg");
    {
        QImage img(900, 90, QImage::Format_RGB888);
        img.fill(Qt::darkCyan);
        ASSERT_TRUE(img.save(picture, "JPG"));
    }
    remote.write("www/index.htm", "page");
    const PyFtpd ftp_server(remote.path());
    QDir().mkpath(work.file("panorama"));
    dossier_travail = work.path();
    sous_dossier_images = "panorama";
    for (Form* w : translated()) w->show();
    const std::vector<Step> steps = run_time_states(picture, ftp_server.port());
    // Values the steps show, the same in every language: the picture's file, the hotspot.
    const QStringList values{"vue.jpg", "bouton0"};

    for (const Step& s : steps) s.run();  // every text that the steps change is changed once
    dlg->clear();
    std::vector<QMap<QString, QString>> seen[3];  // by language, then step
    for (int item : {0, 1, 2}) {
        form->langue->setItemIndex(item);
        for (const Step& s : steps) {
            s.run();
            seen[item].push_back(all_shown_texts());
            const QStringList cut = all_cut_texts();
            EXPECT_TRUE(cut.isEmpty()) << "item " << item << ", " << s.name << ":\n" << cut.join(u'\n').toStdString();
        }
    }
    for (int item : {1, 2})
        for (std::size_t k = 0; k < steps.size(); ++k) {
            QStringList kept;
            const QMap<QString, QString>& french = seen[0][k];
            for (auto it = french.begin(); it != french.end(); ++it)
                if (seen[item][k].value(it.key()) == it.value() && !stays(it.value(), item) &&
                    !values.contains(it.value()))
                    kept << it.key() + QStringLiteral(" \"") + it.value() + u'"';
            EXPECT_TRUE(kept.isEmpty()) << "item " << item << ", " << steps[k].name << ":\n"
                                        << kept.join(u'\n').toStdString();
        }

    form->langue->setItemIndex(0);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        steps[k].run();
        if (interface_deverrouillee) continue;  // the language choice then only frames itself
        for (int item : {1, 2, 0}) {
            form->langue->setItemIndex(item);
            const QMap<QString, QString> now = all_shown_texts();
            QStringList differ;
            for (auto it = seen[item][k].begin(); it != seen[item][k].end(); ++it)
                if (now.value(it.key()) != it.value())
                    differ << it.key() + QStringLiteral(" \"") + now.value(it.key()) + "\", not \"" + it.value() + u'"';
            EXPECT_TRUE(differ.isEmpty()) << "item " << item << " after " << steps[k].name << ":\n"
                                          << differ.join(u'\n').toStdString();
            const QStringList cut = all_cut_texts();
            EXPECT_TRUE(cut.isEmpty()) << "item " << item << " after " << steps[k].name << ":\n"
                                       << cut.join(u'\n').toStdString();
        }
    }
    EXPECT_EQ(dlg->texts("error"), QStringList());
    for (Form* w : translated())
        if (w != form) w->close();
}

}  // namespace
