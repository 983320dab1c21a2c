// Arbitrary bytes through the avt decoder: it either decodes or raises (77).

#include "errors/AppException.h"
#include "platform/ProgramDir.h"
#include "platform/IniFile.h"
#include "storage/AvtCrypt.h"
#include "storage/CryptSettings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The delivered weights.
    static const cAvtCrypt avt(cryptSettingsFrom(*cIniFile::load(VARNIX_DATA_DIR "Varnix.ini"), "Varnix.ini").avtWeights);
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        std::string decoded = avt.avtDecode(text);
        // One character per 4-byte group, and what decodes survives a round trip.
        const std::size_t characters = size == 0 ? 0 : (size - 4) / 4;
        if (decoded.size() != characters || avt.avtDecode(avt.avtEncode(decoded)) != decoded) std::abort();
    } catch (const ECryptException&) {
    }
    return 0;
}
