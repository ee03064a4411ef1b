/*
 * Sets one environment variable for root, unless it already holds a value.
 */
#include "platform/web/web_engine.h"

#include <QByteArray>
#include <QtGlobal>
#include <unistd.h>

void prepare_web_engine() {
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
