#pragma once
#include <QString>

#include <optional>

// One line of "sites.txt": server|user|password|port. Lines we write keep the password
// field empty; the password lives in the credential store.
struct SiteLine {
    QString serveur;
    QString user;
    QString passwd;  // only from a line of an earlier version, written in the clear
    QString port;    // after the last "|"
};

// Each of the first three fields ends at its "|"; when one is missing, that field and
// the ones after it are empty. The port follows the last "|", so a password with "|"
// (written by an earlier version) stays whole.
SiteLine parse_site_line(const QString& line);

// The line as written: the password field always empty.
QString site_line(const SiteLine& site);

// A server, user or port holding "|" would shift the fields of its line.
bool site_field_is_safe(const QString& field);

// The port read as a decimal whole number, as the component takes it.
std::optional<int> site_port(const QString& port);
