/*
 * Runs a handler and turns whatever it throws into an error box and a false result, with
 * PlatformError caught first so that its own message() is shown.
 */
#include "platform/ui/guard.h"

#include "platform/core/errors.h"
#include "platform/ui/dialogs.h"

#include <exception>

bool guarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const PlatformError& e) {
        dialogs().error(e.message());
    } catch (const std::exception& e) {
        dialogs().error(QString::fromUtf8(e.what()));
    } catch (...) {
        dialogs().error(QStringLiteral("Erreur inattendue"));
    }
    return false;
}
