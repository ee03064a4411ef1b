#pragma once
// A freshly built editor window (no start-up handlers) over a temporary program folder,
// with scripted dialogs: for the tour's own operations.
#include "editor/form1.h"

#include "platform/core/jpeg_stream.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_paths.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class TourEditorTest : public ::testing::Test {
protected:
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
        shape_courante = hotspot_selectionne = zone_selectionnee = nullptr;
        window = std::make_unique<TForm1>();
    }
    void TearDown() override { window.reset(); }

    TForm1& f() { return *window; }

    ProgramFolderCopy program;
    ScopedDialogs shown;
    std::unique_ptr<TForm1> window;
};
