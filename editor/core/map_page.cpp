/*
 * Builds the HTML page that holds the map and the short script statements run in it later. The
 * page text defines the script functions GotoLatLng, PutMarker and codeAddress, and the statement
 * builders write calls to those same names, so a function's name or parameter order has to change
 * in both places. Values reach the script as text: coordinates pass through script_number and free
 * text through script_string. Body onload runs initialize, which creates the map and geocoder that
 * the other functions use.
 */
#include "editor/core/map_page.h"

#include "platform/core/script_literal.h"

// A variable that is set but empty counts as unset, since qEnvironmentVariable gives an empty
// string in both cases.
QString map_script_address() {
    const QString replaced = qEnvironmentVariable(kMapScriptVariable);
    return replaced.isEmpty() ? kMapScriptAddress : replaced;
}

namespace {

// An address for an HTML attribute.
QString attribute_text(const QString& text) { return QString(text).toHtmlEscaped(); }

}  // namespace

QString map_page_html(const QString& script_address, const QString& latitude, const QString& longitude,
                      const QString& click_notice) {
    const QString lat = script_number(latitude).value_or(QStringLiteral("0"));
    const QString lng = script_number(longitude).value_or(QStringLiteral("0"));
    // script_string supplies the quotes as well, which is why %5 stands bare in the template.
    // PutMarker appends the number and "-lv.png" to this prefix. The number runs from 1 to 10 and
    // starts again: with 9 markers present, (9 + 1) % 10 is 0 and becomes 10; with 10 present it
    // is 1.
    const QString icons = script_string(kMapIconHost + QStringLiteral("/mapfiles/kml/paddle/"));
    // One arg call fills all five places in a single pass, so a percent sign and digit inside an
    // inserted value, such as an encoded address, are not taken for a place marker; chained calls
    // would replace them. The "100%" widths are left alone because no digit follows the sign.
    // click_notice goes in as script, with the semicolon already in the template.
    return QStringLiteral(
               "<html>\n<head>\n"
               "<meta name=\"viewport\" content=\"initial-scale=1.0, user-scalable=yes\">\n"
               "<script type=\"text/javascript\" src=\"%1\"></script>\n"
               "<script type=\"text/javascript\">\n"
               "var geocoder;\nvar map;\nvar markersArray = [];\n"
               "function initialize() {\n"
               "  geocoder = new google.maps.Geocoder();\n"
               "  var latlng = new google.maps.LatLng(%2, %3);\n"
               "  var myOptions = {zoom: 13, center: latlng, mapTypeId: google.maps.MapTypeId.ROADMAP};\n"
               "  map = new google.maps.Map(document.getElementById(\"map_canvas\"), myOptions);\n"
               "  map.set(\"streetViewControl\", false);\n"
               "  google.maps.event.addListener(map, \"click\", function(event) {\n"
               "    var lat = document.getElementById(\"LatValue\");\n"
               "    var lng = document.getElementById(\"LngValue\");\n"
               "    lat.value = event.latLng.lat();\n"
               "    lng.value = event.latLng.lng();\n"
               "    PutMarker(lat.value, lng.value, \"\");\n"
               "    %4;\n"
               "  });\n"
               "}\n"
               "function codeAddress(address) {\n"
               "  if (!geocoder) return;\n"
               "  geocoder.geocode({\"address\": address}, function(results, status) {\n"
               "    if (status == google.maps.GeocoderStatus.OK) map.setCenter(results[0].geometry.location);\n"
               "    else alert(\"Geocode was not successful for the following reason: \" + status);\n"
               "  });\n"
               "}\n"
               "function GotoLatLng(Lat, Lang) { map.setCenter(new google.maps.LatLng(Lat, Lang)); }\n"
               "function ClearMarkers() {\n"
               "  if (!markersArray) return;\n"
               "  for (var i = 0; i < markersArray.length; i++) markersArray[i].setMap(null);\n"
               "}\n"
               "function PutMarker(Lat, Lang, Msg) {\n"
               "  var number = (markersArray.length + 1) % 10;\n"
               "  if (number == 0) number = 10;\n"
               "  var marker = new google.maps.Marker({position: new google.maps.LatLng(Lat, Lang), map: map,\n"
               "    title: Msg + \" (\" + Lat + \",\" + Lang + \")\", icon: %5 + number + \"-lv.png\"});\n"
               "  markersArray.push(marker);\n"
               "}\n"
               "</script>\n</head>\n"
               "<body onload=\"initialize()\" style=\"margin:0\">\n"
               "<div id=\"map_canvas\" style=\"width:100%; height:100%\"></div>\n"
               "<div id=\"latlong\"><input type=\"hidden\" id=\"LatValue\"><input type=\"hidden\" id=\"LngValue\"></div>\n"
               "</body>\n</html>\n")
        .arg(attribute_text(script_address), lat, lng, click_notice, icons);
}

std::optional<QString> goto_statement(const QString& latitude, const QString& longitude) {
    const auto lat = script_number(latitude);
    const auto lng = script_number(longitude);
    // Unlike the page itself, a bad coordinate is not replaced by 0 here: "48.85" with "abc" gives
    // no statement, so the map is not sent to a half-valid position.
    if (!lat || !lng) return std::nullopt;
    return QStringLiteral("GotoLatLng(%1,%2)").arg(*lat, *lng);
}

std::optional<QString> put_marker_statement(const QString& latitude, const QString& longitude,
                                            const QString& message) {
    const auto lat = script_number(latitude);
    const auto lng = script_number(longitude);
    if (!lat || !lng) return std::nullopt;
    // %3 has no quotes in the template because script_string returns the message as a complete
    // literal.
    return QStringLiteral("PutMarker(%1,%2,%3)").arg(*lat, *lng, script_string(message));
}

QString code_address_statement(const QStringList& lines) {
    // Empty lines at either end vanish in the trim, while inner breaks survive as two blanks, one
    // for each of the two characters: "", "10 rue", "Paris" ends as "10 rue", two blanks, "Paris".
    QString text = lines.join(QStringLiteral("\r\n"));
    // Trim blanks and control characters at both ends, as the platform's Trim does.
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b).unicode() <= 0x20) ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20) --e;
    // The second loop stops at b, so a memo of blanks alone gives a length of 0 and an empty
    // address, not a negative length.
    text = text.mid(b, e - b);
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return QStringLiteral("codeAddress(%1)").arg(script_string(text, u'\''));
}
