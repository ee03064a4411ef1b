// FTP passwords in gnome-keyring's Secret Service, keyed by server and user.
#include "publish/keychain_store.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(KeychainStore, PasswordsWithBarsAreWrittenAndReadBackPerServerAndUser) {
    KeychainStore store;
    // The bar is also the field separator of a site line, and the accented letter is outside
    // ASCII; both must come back unchanged.
    const QString password = QStringLiteral("a|b|c w\u00f6rd");
    ASSERT_TRUE(store.write("ftp.example.org", "kal", password)) << store.last_error().toStdString();
    // Shares the server with the first entry, and the next write shares the user, so a key built
    // from one of them alone would overwrite a password.
    ASSERT_TRUE(store.write("ftp.example.org", "other", "second"));
    ASSERT_TRUE(store.write("ftp.other.org", "kal", "third"));
    EXPECT_EQ(store.read("ftp.example.org", "kal"), password);
    EXPECT_EQ(store.read("ftp.example.org", "other"), QString("second"));
    EXPECT_EQ(store.read("ftp.other.org", "kal"), QString("third"));
    // An unknown pair gives no value, which differs from an empty password.
    EXPECT_EQ(store.read("ftp.none.org", "kal"), std::nullopt);
    // The site list read back takes the password from the store.
    EXPECT_EQ(site_password(parse_site_line("ftp.example.org|kal||21"), &store), password);
    // Writing the same pair again replaces its password.
    ASSERT_TRUE(store.write("ftp.example.org", "kal", "changed"));
    EXPECT_EQ(store.read("ftp.example.org", "kal"), QString("changed"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
