/*
 * Runs copie_fichier on real files in a temporary folder, to see what is left on disk when both
 * paths name one file, when the destination already has content and when the copy fails.
 */
#include "platform/core/file_copy.h"

#include "platform/core/errors.h"
#include "platform/testsupport/test_paths.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(CopieFichier, TwoSpellingsOfOneFileNeverTruncateIt) {
    TempFolder t;
    t.write("d/a.txt", "contenu");
    // Through this link, lien/a.txt reaches the same file by a path with another folder name.
    QFile::link(t.file("d"), t.file("lien"));
    const QString a = t.file("d/a.txt");
    for (const QString& other : {a, t.file("d/./a.txt"), t.file("d/../d/a.txt"), t.file("lien/a.txt")}) {
        copie_fichier(a, other);
        EXPECT_EQ(t.read("d/a.txt"), "contenu") << other.toStdString();
        copie_fichier(other, a);
        EXPECT_EQ(t.read("d/a.txt"), "contenu") << other.toStdString();
    }
}

TEST(CopieFichier, ReplacesTheDestinationAndReportsFailures) {
    TempFolder t;
    t.write("a.txt", "nouveau");
    // Longer than the new content, so old bytes left at the end would show.
    t.write("b.txt", "ancien, plus long");
    copie_fichier(t.file("a.txt"), t.file("b.txt"));
    EXPECT_EQ(t.read("b.txt"), "nouveau");
    EXPECT_THROW(copie_fichier(t.file("absent.txt"), t.file("c.txt")), FileError);
    EXPECT_FALSE(QFileInfo::exists(t.file("c.txt")));
    EXPECT_THROW(copie_fichier(t.file("a.txt"), t.file("no/such/folder/c.txt")), FileError);
    EXPECT_EQ(t.read("b.txt"), "nouveau");
}

}  // namespace
