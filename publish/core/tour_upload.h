#pragma once
#include "publish/core/ftp_client.h"

#include <QString>
#include <QStringList>

#include <functional>

// The automatic upload of a tour's upload list over a connected client, starting in
// its current folder: lines 1 and 2 there, lines 3 to 5 into "images", lines 6 and after
// by the local folder they lie in ("images", the folder of lines 1 and 2, else
// "panorama"). A line may be marked missing (mark_missing); a file not on disk is not
// sent, reported missing and counted as failed. `memo` receives the status lines.
// Returns how many files failed; throws FtpError when the folders cannot be walked back
// ("CDUP", "CWD panorama").
int upload_tour(FtpClient& client, const QStringList& lines, const std::function<void(const QString&)>& memo);

// The status line of a file that could not be stored, and the last line of the upload.
QString upload_failure_line(const QString& path, const QString& reason);
QString upload_end_line(int failed);
