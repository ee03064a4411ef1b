#pragma once
// The built-in map page of the geolocation page and the statements the editor runs in it.
#include <QString>
#include <QStringList>
#include <optional>

// The map service's script; the environment variable replaces it (tests serve a stub on
// the loopback host).
inline const QString kMapScriptAddress =
    QStringLiteral("https://maps.googleapis.com/maps/api/js?sensor=false&language=en");
inline const char* const kMapScriptVariable = "KALVENNA_MAP_SCRIPT";
// The host of the numbered marker pictures.
inline const QString kMapIconHost = QStringLiteral("https://maps.google.com");

QString map_script_address();

// The page, centred on (latitude, longitude) until the editor moves it. The two texts are
// written as script numbers; a text that is not a number leaves 0 in its place.
// `click_notice` is the statement that tells the program a position was clicked.
QString map_page_html(const QString& script_address, const QString& latitude, const QString& longitude,
                      const QString& click_notice);

// "GotoLatLng(lat,lng)"; nothing when either text is not a C-locale number.
std::optional<QString> goto_statement(const QString& latitude, const QString& longitude);
// "PutMarker(lat,lng,'message')"; nothing when either text is not a C-locale number.
std::optional<QString> put_marker_statement(const QString& latitude, const QString& longitude,
                                            const QString& message);
// "codeAddress('...')": the memo's lines as one line, trimmed, each line break two blanks.
QString code_address_statement(const QStringList& lines);
