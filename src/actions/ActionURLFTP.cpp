/*
 * Builds the FTP kind with exactly the web kind's keys, adding none.
 */
#include "actions/ActionURLFTP.h"

void ActionURLFTP::Constructor() {
    ActionShowURL::Constructor();
}
