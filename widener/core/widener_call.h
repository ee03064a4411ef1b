#pragma once
#include <QString>

// The editor's call of the widener program: started with an argument list (no shell),
// waited for while the caller's windows keep being served, and its result taken only
// when it is new.
struct WidenerOutcome {
    enum class Status {
        Done,        // a new result is in place: `result`
        NotStarted,  // the program could not be started
        Failed,      // it ran but wrote no new result (or is still running at the end)
    };
    Status status = Status::Failed;
    QString result;   // the result's path (also set when it failed)
    QString message;  // what to tell the user
};

// program_folder() + "tavimor".
QString widener_program();

// Runs `program` with the picture and the extent in whole degrees, in the program
// folder, and waits for its end while processing events. A result counts only when
// the program ended normally with status 0 and the file "360_" + name beside the picture
// exists and is not the one that was there before the start. When the application is
// told to end during the wait, the wait stops (Failed) and the widener runs on.
WidenerOutcome call_widener(const QString& program, const QString& picture, int extent);
