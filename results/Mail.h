#pragma once
// Mailing the saved protocol to the testing centre: the user's mail client opens its own
// compose window with the protocol attached and the centre's address filled in, and the
// user reviews and sends the mail there; nothing is sent without that window. The client is
// reached through xdg-email (xdg-utils), started with an argument vector:
//
//   xdg-email --utf8 --attach FILE [ADDRESS]
//
// Its failures are told with the texts of the mail interface the program was made for
// (MapiErrorText), by what the tool's exit status says went wrong.

#include "platform/Dialogs.h"

#include "storage/Installation.h"

#include <string>

// The message for a mail interface result code: 2 unknown failure, 11 attachment not found,
// 12 attachment cannot be opened, 15 wrong recipients, 21 compose window cannot be shown,
// and the rest of the table; empty for a code it does not name.
std::string MapiErrorText(int code);

// Opens the compose window for `recipient` (none when empty) with `subject` (none when
// empty) and the file `attachment` (Windows-1251 texts). Returns once the mail tool is done:
// the user sent the mail, left it as a draft or cancelled. Throws EMapiMailException:
// (81) + attachment when it is no existing file, (82) when there is no mail tool or the tool
// finds no mail client, (80) + the code's text, then the tool's own words when it printed
// any, when the tool fails.
void MailSend(const std::string& recipient, const std::string& subject, const std::string& attachment);

// The testing centre's address: [Mail] Recipient of the installation's settings (the site
// file's when it sets one); empty when it is not set (the compose window then asks for it).
std::string MailRecipient(const cInstallation& installation);

// The page operation "GenMail" of the result page's mail button: its argument is the saved
// protocol's address, a path or a "file://" address (read as platform/FileAddress.h says),
// and the protocol is mailed to MailRecipient() with an empty subject; a failure is shown in the warning box on `dialogs`. Returns the empty
// text, which the page ignores, in every case.
std::string GenMail(cDialogs& dialogs, const cInstallation& installation, const std::string& argument);
