#include "publish/core/site_book.h"

#include "platform/core/text_lines.h"

QString site_password(const SiteLine& site, CredentialStore* store) {
    if (!site.passwd.isEmpty() || !store) return site.passwd;
    return store->read(site.serveur, site.user).value_or(QString());
}

SitesWritten write_sites(const QStringList& lines, CredentialStore* store) {
    SitesWritten out;
    QStringList file_lines;
    for (const QString& line : lines) {
        const SiteLine site = parse_site_line(line);
        // A line without a password field is kept as it is.
        if (line.count(u'|') < 3) {
            file_lines << line;
            out.lines << line;
            continue;
        }
        file_lines << site_line(site);
        // The line keeps the only copy of its password until the store has it.
        const bool kept = !site.passwd.isEmpty() && !(store && store->write(site.serveur, site.user, site.passwd));
        if (kept) out.store_failed = true;
        out.lines << (kept ? line : site_line(site));
    }
    out.file = join_lines_cp1252(file_lines);
    return out;
}
