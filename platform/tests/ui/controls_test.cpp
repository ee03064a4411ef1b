/*
 * Checks when the form controls run their handlers, how a form finds its components by name, and
 * what happens when a handler throws. Handlers are counters set on controls that a Form makes, so
 * a count shows whether a call was treated as a change. Edits, check boxes, spin boxes, memos and
 * radio groups report changes made from code too, while a page control reports only the user's.
 * The last test replaces the dialogs with recording ones to read the error box.
 */
#include "platform/core/errors.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

// Setting the value a control already holds must not run its handler: "a", "a", "b" makes two
// edits, not three.
TEST(Controls, CodeRunsTheHandlerExactlyWhenTheValueChanges) {
    Form form("Form1");
    int edits = 0, checks = 0, spins = 0, memos = 0;
    auto* e = form.make<Edit>("Edit6", &form);
    e->onChange = [&] { ++edits; };
    e->setText("a");
    e->setText("a");
    e->setText("b");
    EXPECT_EQ(edits, 2);

    auto* c = form.make<CheckBox>("CheckBox8", &form);
    c->onClick = [&] { ++checks; };
    // A new check box is unchecked, so this changes nothing and the single counted click comes
    // from the next call.
    c->setChecked(false);
    c->setChecked(true);
    c->setChecked(true);
    EXPECT_EQ(checks, 1);

    auto* s = form.make<SpinEdit>("JvSpinEdit4", &form);
    s->onChange = [&] { ++spins; };
    // A new spin box already holds 0; only the step to 8080 counts.
    s->setValue(0);
    s->setValue(8080);
    s->setValue(8080);
    EXPECT_EQ(spins, 1);

    auto* m = form.make<Memo>("description", &form);
    m->onChange = [&] { ++memos; };
    m->setLines({"x", "y"});
    m->setLines({"x", "y"});
    EXPECT_EQ(m->lines(), (QStringList{"x", "y"}));
    m->clearLines();
    EXPECT_EQ(m->lines(), QStringList());
    // One change for the first setLines and one for clearLines; the repeated lines add none.
    EXPECT_EQ(memos, 2);
}

TEST(Controls, RadioGroupCanHoldNoItem) {
    Form form("Form1");
    auto* r = form.make<RadioGroup>("RadioGroup1", &form);
    r->setItems({"360", "partiel", "zoom"});
    int clicks = 0;
    r->onClick = [&] { ++clicks; };
    EXPECT_EQ(r->itemIndex(), -1);
    r->setItemIndex(1);
    r->setItemIndex(1);
    EXPECT_EQ(clicks, 1);
    // Going back to no item is a change like any other, so it runs onClick.
    r->setItemIndex(-1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(r->itemIndex(), -1);
    // The buttons themselves must be cleared, not just the index. Qt's exclusive radio buttons
    // resist this, since the checked one of a group cannot simply be unchecked.
    for (QRadioButton* b : r->findChildren<QRadioButton*>()) EXPECT_FALSE(b->isChecked());
    // a user's click
    r->findChildren<QRadioButton*>().at(2)->click();
    EXPECT_EQ(r->itemIndex(), 2);
    EXPECT_EQ(clicks, 3);
}

TEST(Controls, PageChangeRunsOnlyForTheUser) {
    Form form("Form1");
    auto* pc = form.make<PageControl>("PageControl1", &form);
    for (int i = 0; i < 3; ++i) pc->addPage(form.make<TabSheet>(QString("p%1").arg(i), pc), QString::number(i));
    int changes = 0;
    pc->onChange = [&] { ++changes; };
    pc->setActivePage(2);
    // Page 2 is the active one here, so hiding it makes the tab widget move to another page by
    // itself; that move must not count as the user's.
    pc->setPageVisible(2, false);
    pc->setActivePage(0);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(pc->pageVisible(2));
    pc->setCurrentIndex(1);  // what a click on the tab does
    EXPECT_EQ(changes, 1);
}

TEST(Controls, RegistryFindsByNameInCreationOrderAndForgetsFreedOnes) {
    Form form("Form1");
    auto* a = form.make<Edit>("Edit7", &form);
    form.make<Label>("Label16", &form);
    auto* b = form.make<Button>("bouton3", &form);
    // Names are matched without regard to case.
    EXPECT_EQ(form.component("EDIT7"), a);
    EXPECT_EQ(form.component_as<Button>("bouton3"), b);
    delete b;
    EXPECT_EQ(form.component("bouton3"), nullptr);
    QStringList names;
    for (QObject* o : form.components()) names << o->objectName();
    EXPECT_EQ(names, (QStringList{"Edit7", "Label16"}));
}

// Markers are rebuilt by the hundred at every change: freed ones must not pile up, and a
// lookup must follow names as they are now.
TEST(Controls, RegistryHoldsOnlyLiveComponentsUnderTheirCurrentNames) {
    Form form("Form1");
    form.make<Edit>("Edit7", &form);
    const std::size_t base = form.registry_size();
    for (int cycle = 0; cycle < 50; ++cycle) {
        // Makes 21 buttons, bouton0 to bouton20; the 20 given to free_numbered is the last number,
        // included. Over 50 cycles 1050 buttons come and go, and the registry must end at its
        // starting size.
        for (int i = 0; i <= 20; ++i) form.make<Button>(QStringLiteral("bouton%1").arg(i), &form);
        form.free_numbered("bouton", 20);
    }
    EXPECT_EQ(form.registry_size(), base);
    EXPECT_EQ(form.component("bouton4"), nullptr);

    auto* first = form.make<Label>("Label3", &form);
    auto* second = form.make<Label>("label3", &form);
    // Two live components share this name but for case, and the one made first wins. Once it is
    // deleted the second is found.
    EXPECT_EQ(form.component("LABEL3"), first);
    delete first;
    EXPECT_EQ(form.component("Label3"), second);
    // A rename through plain Qt must take effect at once: the old name finds nothing and the new
    // one finds the label.
    second->setObjectName("Label9");
    EXPECT_EQ(form.component("Label3"), nullptr);
    EXPECT_EQ(form.component("label9"), second);

    // A child that dies with the window reaches no registry on its way out.
    auto* inner = new Form("Form7");
    inner->make<Button>("bouton0", inner);
    delete inner;
}

TEST(Guard, AnExceptionStopsTheHandlerAndShowsTheErrorBox) {
    // Installed before the handler can throw, so that the error text is recorded in place of a
    // real box.
    ScopedDialogs d;
    Form form("Form1");
    auto* e = form.make<Edit>("Edit6", &form);
    bool after = false;
    e->onChange = [&] {
        throw FileError("Impossible d'ouvrir le fichier \"x\"");
        after = true;
    };
    // The exception must not come out of setText: the guard around the handler catches it and
    // shows its message.
    e->setText("z");
    EXPECT_FALSE(after);
    EXPECT_EQ(d->texts("error"), QStringList{"Impossible d'ouvrir le fichier \"x\""});
    EXPECT_TRUE(guarded([] {}));
}
