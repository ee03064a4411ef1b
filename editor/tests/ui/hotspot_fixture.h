#pragma once
// The editor's hotspot page over a blank picture, with the user's gestures on it.
#include "editor_fixture.h"

#include "platform/ui/many_shape.h"
#include "platform/ui/resize_frame.h"

#include <QTest>

class HotspotTest : public TourEditorTest {
protected:
    void SetUp() override {
        TourEditorTest::SetUp();
        white_view(f().Image1, 640, 320);
    }

    ManyShape* marker(int k) { return f().findChild<ManyShape*>(QString("bouton%1").arg(k)); }
    QString selected() const { return hotspot_selectionne ? hotspot_selectionne->objectName() : QString(); }

    // "Ajouter" then a click on the picture.
    void add_at(int x, int y) {
        if (!f().JvSwitch1->isChecked()) f().JvSwitch1->click();
        f().Image1MouseDown(f().Image1, x, y);
    }
    // A named surface hotspot with a label and a web link.
    void add_named(const QString& name, int x, int y) {
        add_at(x, y);
        f().CheckBox3->setChecked(true);
        f().Edit14->setText(name);
        f().CheckBox4->setChecked(true);
        f().RadioGroup4->setItemIndex(0);
        f().Edit1->setText("info " + name);
        f().CheckBox5->setChecked(true);
        f().RadioGroup2->setItemIndex(2);
        f().Edit2->setText("http://example.org/" + name);
        f().Button3->click();
    }
    void press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }
};
