#pragma once
#include <QByteArray>
#include <QString>

// Text from a file that may have been saved by any editor: UTF-8 (its byte-order mark
// dropped) when the bytes are valid UTF-8, else Windows-1252, the system's code page.
QString decode_any_text(QByteArray bytes);
