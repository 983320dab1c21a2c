// Container bytes of every kind through the reader's checks and unscrambling. The first
// byte picks the kind; the rest is the file. Half of the inputs get a valid checksum block
// and signature laid over them, so that the unscrambling layers are reached as well.

#include "errors/AppException.h"
#include "platform/IniFile.h"
#include "storage/CryptSettings.h"
#include "storage/Container.h"
#include "storage/ControlSum.h"
#include "storage/LittleEndian.h"

#include <array>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The delivered cipher settings.
    static const sCryptSettings crypt = cryptSettingsFrom(*cIniFile::load(VARNIX_DATA_DIR "Varnix.ini"), "Varnix.ini");
    if (size == 0) return 0;
    static const std::array<const char*, 12> paths = {"f.vxt", "f.ida", "f.vxs", "f.rez", "f.ntf", "f.dtf",
                                                      "f.stt", "f.stp", "f.avt", "f.bst", "f.TXT", "f"};
    const std::string path = paths[data[0] % paths.size()];
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string bytes;
    if (data[0] & 0x80) {
        // A well-formed frame around the fuzzed stored text.
        const cControlSum sum(body);
        bytes.assign(88, '\0');
        sum.appendTo(bytes);
        appendWord(bytes, 22);
        bytes += "KARVO-DELKO-RANVA-2002";
        appendWord(bytes, body.size() > 4 ? wordAt(body, 0) : 0);
        appendWord(bytes, 0);
        appendWord(bytes, static_cast<std::uint32_t>(body.size()));
        bytes += body;
    } else {
        bytes = std::move(body);
    }
    try {
        sContainerCodec codec{&crypt};
        unpackContainer(bytes, path, codec);
    } catch (const EReadExamException&) {
    }
    return 0;
}
