#include "platform/core/atomic_file.h"
#include "platform/testsupport/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QStringList entries(const TempFolder& tmp) {
    return QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Every name the file system takes is staged beside the file, whatever its length up to the
// limit and whatever characters it is made of; the temporary that a killed run left is the
// one the next run replaces, and nothing of it stays.
TEST(StagedFile, EveryNameTheFileSystemTakes) {
    TempFolder tmp;
    const struct {
        const char* label;
        QString name;
    } cases[] = {
        {"250 bytes", QString(246, u'a') + ".jpg"},
        {"251 bytes", QString(247, u'a') + ".jpg"},
        {"255 bytes", QString(251, u'a') + ".jpg"},
        {"254 bytes of two-byte characters", QString(125, u'é') + ".jpg"},
        {"255 bytes of three-byte characters", QString(83, u'€') + ".jpeg"},
    };
    for (const auto& c : cases) {
        const QString path = tmp.file(c.name);
        tmp.write(c.name, "old");  // the file system takes the name
        const QString left = StagedFile::temporary_path(path);
        EXPECT_EQ(QFileInfo(left).path(), tmp.path()) << c.label;
        EXPECT_TRUE(QFileInfo(left).fileName().startsWith(u'.')) << c.label;
        tmp.write(QFileInfo(left).fileName(), "killed run");
        {
            StagedFile f(path);
            f.write(QByteArray("new"));
            f.commit();
        }
        EXPECT_EQ(tmp.read(c.name), QByteArray("new")) << c.label;
        EXPECT_EQ(entries(tmp), QStringList{c.name}) << c.label;
        ASSERT_TRUE(QFile::remove(path));
    }
    // Names alike but for their end, as a tile list's are, have temporaries of their own.
    EXPECT_NE(StagedFile::temporary_path(tmp.file(QString(250, u'a') + "1.jpg")),
              StagedFile::temporary_path(tmp.file(QString(250, u'a') + "2.jpg")));
}

}  // namespace
