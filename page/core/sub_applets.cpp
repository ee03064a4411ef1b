/*
 * Writes the applet parameters for the compass and the zoom zones, and the line that starts them.
 * One running number links the parts: lignes_sous_applets begins at premier, gives the compass the
 * first number if there is one, lets the zones take the following ones, and passes the first
 * unused number to parametre_inits.
 */
#include "page/core/sub_applets.h"

#include "platform/core/numbers.h"
#include "platform/core/url_path.h"

QStringList parametres_boussole(const entree_sous_applets& e, int n) {
    // These five lines form a single parameter: the quote opened in the first closes in the last,
    // so they must stay together and in order.
    return {QStringLiteral("<PARAM name=applet") + int_to_str(n) + QStringLiteral("\t\tvalue=\"{code= ptcompass.class}"),
            QStringLiteral("{compass_map=images/") + url_path(e.fichier_boussole) + u'}',
            QStringLiteral("{compass_x=") + int_to_str(e.boussole_x) + u'}',
            QStringLiteral("{compass_y=") + int_to_str(e.boussole_y) + u'}',
            QStringLiteral("{compass_pan=") + e.boussole_pan + QStringLiteral("}\">")};
}

QStringList parametres_zones_zoom(const std::vector<zoomzo>& zones, int& n) {
    QStringList lines;
    for (const zoomzo& z : zones) {
        // Zone pictures live in the working folder itself, where the zone editor copies them.
        lines << QStringLiteral("<param name=applet") + int_to_str(n) + QStringLiteral(" value=\"{code= ptzoom.class}")
              << QStringLiteral("{file=") + url_path(z.fichier) + u'}'
              << QStringLiteral("{pan=") + z.pan + u'}'
              << QStringLiteral("{tilt=") + z.tilt + u'}'
              << QStringLiteral("{rot=") + int_to_str(z.rotation) + u'}'
              << QStringLiteral("{fov=") + z.fov + QStringLiteral("}\">");
        ++n;
    }
    return lines;
}

QString parametre_inits(int n) {
    QString line = QStringLiteral("<param name=inits value=\"ptviewer:");
    // n is one past the last applet number. For n = 3 the loop writes applets 0 and 1, and the
    // line after it ends with applet 2. Counting from 0 also starts a zoom page's own applet0.
    for (int i = 0; i <= n - 2; ++i) line += QStringLiteral("startApplet(") + int_to_str(i) + QStringLiteral(");");
    line += QStringLiteral("startApplet(") + int_to_str(n > 1 ? n - 1 : 0) + QStringLiteral(") \">");
    return line;
}

sous_applets lignes_sous_applets(const entree_sous_applets& e, int premier) {
    sous_applets s;
    int n = premier;
    if (e.boussole) {
        s.declarations << parametres_boussole(e, n);
        ++n;
    }
    s.declarations << parametres_zones_zoom(e.zones, n);
    if (e.boussole && e.zones.empty() && premier == 0)
        s.ligne_inits = QStringLiteral(" <PARAM name=inits value=\"ptviewer:startApplet(0)\">");
    else
        s.ligne_inits = parametre_inits(n);
    return s;
}
