#include "publish/core/site_list.h"

SiteLine parse_site_line(const QString& line) {
    SiteLine s;
    QString* fields[] = {&s.serveur, &s.user, &s.passwd};
    int from = 0;
    for (QString* f : fields) {
        const int bar = line.indexOf(u'|', from);
        if (bar < 0) return s;
        *f = line.mid(from, bar - from);
        from = bar + 1;
    }
    s.port = line.mid(from);
    // Server, user and port hold no "|": in a line with more, the extra ones belong to a
    // password that an earlier version wrote in the clear, not to the port.
    const int last = line.lastIndexOf(u'|');
    if (last >= from) {
        const int second = line.indexOf(u'|', line.indexOf(u'|') + 1);
        s.passwd = line.mid(second + 1, last - second - 1);
        s.port = line.mid(last + 1);
    }
    return s;
}

QString site_line(const SiteLine& site) {
    return site.serveur + u'|' + site.user + u'|' + u'|' + site.port;
}

bool site_field_is_safe(const QString& field) { return !field.contains(u'|'); }

std::optional<int> site_port(const QString& port) {
    const QString t = port.trimmed();
    bool ok = false;
    const int value = t.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}
