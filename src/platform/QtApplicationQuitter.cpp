/*
 * Does nothing when there is no application object. Exit code 0 goes through quit(), and any other
 * code goes through exit(code).
 */
#include "platform/QtApplicationQuitter.h"

#include <QCoreApplication>

void QtApplicationQuitter::quit(int exitCode) {
    if (!QCoreApplication::instance())
        return;
    if (exitCode == 0)
        QCoreApplication::quit();
    else
        QCoreApplication::exit(exitCode);
}
