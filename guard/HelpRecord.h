#pragma once
// The help-file record: the container "Help.vxs" of the user's configuration folder, whose text is the
// checksum text of the delivered help file "Varnix.chm" (storage/ControlSum.h), written
// anew each time a ticket page asks for help, so that the help file can be recognised.

#include "storage/CryptSettings.h"

#include <string>

// Reads the help file `helpPath` whole, takes its checksum text and writes it as the
// container `recordPath`. Throws ESecurityException (51) naming the help file, followed by
// the cause (the reader's (1) or (3) for a missing help file, the writer's (13), a fault of the scrambling settings).
void writeHelpRecord(const std::string& recordPath, const std::string& helpPath, const sCryptSettings& crypt);
