/*
 * Stores a help file's checksum as a container and turns failures of reading, scrambling or
 * writing into one chained error.
 */
#include "guard/HelpRecord.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "storage/Container.h"
#include "storage/ControlSum.h"

void writeHelpRecord(const std::string& recordPath, const std::string& helpPath, const sCryptSettings& crypt) {
    try {
        // The help file is read first, so if that fails an existing record stays untouched.
        writeContainer(recordPath, cControlSum(readPlainFile(helpPath)).toText(), crypt);
    } catch (const EReadExamException& e) {
        RaiseChained(eMessage::HelpRecord, e.message(), {helpPath});
    } catch (const ECryptException& e) {  // the settings the record is scrambled with
        RaiseChained(eMessage::HelpRecord, e.message(), {helpPath});
    }
}
