#pragma once
// The editor window over a temporary program folder and a working folder with its
// "panorama", and small pictures made on the spot.
#include "editor_fixture.h"

#include "picture/core/picture_codec.h"
#include "picture/core/picture_resample.h"
#include "platform/ui/guard.h"

#include <QDir>

class PictureTest : public TourEditorTest {
protected:
    void SetUp() override {
        TourEditorTest::SetUp();
        type_precedent = 0;
        nom_fichier_image.clear();
        QDir().mkpath(work.file("panorama"));
        dossier_travail = work.path();
        sous_dossier_images = "panorama";
    }

    // A w x h picture with a horizontal gradient, in the kind its name asks for.
    static QString make(const QString& path, int w, int h) {
        QImage img(w, h, QImage::Format_RGB888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 255 / std::max(1, w - 1), y % 256, 90));
        const PictureKind kind = picture_kind(path) == PictureKind::Gif ? PictureKind::Gif : PictureKind::Jpeg;
        write_picture(make_picture(img, kind, 90), path);
        return path;
    }

    // Another editor, as after a restart: nothing of the tour is left in memory.
    void fresh_editor() {
        delete form;
        form = nullptr;
        remet_etat_initial();
        shape_courante = hotspot_selectionne = zone_selectionnee = nullptr;
        type_precedent = 0;
        nom_fichier_image.clear();
        build();
        after_restart();
    }
    // What the program's start-up gives the new editor beyond its window (templates …).
    virtual void after_restart() {}

    // The user picks `path` in the picture dialog of "Choix de l'Image panoramique".
    void choose(const QString& path) {
        dlg->files.push_back(path);
        f().choix->click_from_code();
    }

    TempFolder pictures;  // where the user keeps pictures
};
