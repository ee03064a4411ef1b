#pragma once
// The editor's zoom page over a white panorama view of 1274 x 637, with detail pictures
// in a folder of the user's and the user's gestures on the page.
#include "editor_fixture.h"

#include "editor/core/zoom_edit.h"
#include "picture/core/picture_codec.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/scaled_picture.h"

#include <QDir>
#include <QFileInfo>

class ZoomTest : public TourEditorTest {
protected:
    void SetUp() override {
        TourEditorTest::SetUp();
        dossier_travail = work.path();
        white_view(f().JvImage5, 1274, 637);
    }

    // A w x h JPEG in the user's folder.
    QString detail(const QString& name, int w = 40, int h = 40, QColor colour = Qt::gray) {
        QImage img(w, h, QImage::Format_RGB888);
        img.fill(colour);
        const QString path = pictures.file(name);
        QDir().mkpath(QFileInfo(path).path());
        write_picture(make_picture(img, PictureKind::Jpeg, 80), path);
        return path;
    }
    ScaledPicture* zone(int k) { return f().findChild<ScaledPicture*>(zone_name(k)); }
    QString selected() const { return zone_selectionnee ? zone_selectionnee->objectName() : QString(); }
    // The file a zone picture shows, by name.
    QString shows(int k) { return zone(k) ? QFileInfo(zone(k)->path()).fileName() : QString(); }

    // A press on a zone picture.
    void zoomDrag(int k) { f().zoomDragMouseDown(zone(k)); }
    // "Ajouter" then a click on the panorama.
    void add_at(int x, int y) {
        if (!f().JvSwitch2->isChecked()) f().JvSwitch2->click();
        f().JvImage5MouseDown(f().JvImage5, x, y);
    }
    // The user picks `path` with "Image".
    void choose(const QString& path) {
        dlg->files.push_back(path);
        f().btn2->click();
    }
    // A zone with its own picture, stored.
    void add_with(const QString& picture, int x, int y, int w = 40, int h = 40) {
        f().JvSwitch2->click();
        choose(detail(picture, w, h));
        f().JvImage5MouseDown(f().JvImage5, x, y);
    }

    TempFolder pictures;  // where the user keeps pictures
};
