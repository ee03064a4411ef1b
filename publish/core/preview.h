#pragma once
#include <QString>

// The address of a tour's page on the local server: "http://127.0.0.1:" + port + "/" +
// the tour name percent-encoded (UTF-8, "+" too, as the server reads "+" as a blank) +
// ".htm". Port 80 is left out of the address.
QString preview_address(int port, const QString& nom_tour);
