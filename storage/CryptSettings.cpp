/*
 * Builds the cipher settings from the [Crypt] section, checking each value as it is parsed. Every
 * helper reports a bad value through fail, which does not return, so the settings come back
 * complete or not at all. The origin text is passed down only to name the source in that message.
 */
#include "storage/CryptSettings.h"

#include "errors/Messages.h"
#include "platform/IniFile.h"

#include <charconv>

namespace {

[[noreturn]] void fail(const std::string& origin, const std::string& what) {
    Raise(eMessage::SettingsFault, {origin + (what.empty() ? std::string() : " [Crypt] " + what)});
}

std::string required(const cIniFile& ini, const std::string& key, const std::string& origin) {
    auto value = ini.value("Crypt", key);
    if (!value) fail(origin, key);
    return *value;
}

std::array<std::uint8_t, 16> parseKey(const std::string& hex, const std::string& key, const std::string& origin) {
    std::array<std::uint8_t, 16> bytes{};
    // The exact length also keeps the pointers below inside the text.
    if (hex.size() != 32) fail(origin, key);
    for (std::size_t i = 0; i < 16; ++i) {
        auto [end, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
        // from_chars stops at the first character that is no digit, so "1g" would pass as 1 if the
        // end were not compared.
        if (ec != std::errc() || end != hex.data() + 2 * i + 2) fail(origin, key);
    }
    return bytes;
}

std::uint32_t parseNumber(std::string_view text, const std::string& key, const std::string& origin) {
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) fail(origin, key);
    return value;
}

// Sixteen comma-separated weights, each above the sum of those before it, so that every
// sum of distinct weights decodes to one set of bits; all sixteen must fit in 32 bits.
std::array<std::uint32_t, 16> parseWeights(const std::string& list, const std::string& origin) {
    std::array<std::uint32_t, 16> weights{};
    std::uint64_t total = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        // The last item runs to the end of the list, so a seventeenth weight leaves a comma in it
        // and parseNumber rejects it.
        std::size_t comma = i < 15 ? list.find(',', from) : list.size();
        if (comma == std::string::npos) fail(origin, "AvtWeights");
        std::string_view item(list.data() + from, comma - from);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        weights[i] = parseNumber(item, "AvtWeights", origin);
        // 1, 2, 4 passes, but 1, 2, 3 fails because 3 is not above 1 + 2. A first weight of 0
        // fails too. The 64-bit total cannot wrap over sixteen 32-bit weights.
        if (weights[i] <= total) fail(origin, "AvtWeights");
        total += weights[i];
        from = comma + 1;
    }
    if (total > 0xFFFFFFFFULL) fail(origin, "AvtWeights");
    return weights;
}

}  // namespace

sCryptSettings cryptSettingsFrom(const cIniFile& ini, const std::string& origin) {
    sCryptSettings settings{};
    for (std::size_t kind = 0; kind < settings.keys.size(); ++kind) {
        std::string key = "Key" + std::to_string(kind);
        settings.keys[kind] = parseKey(required(ini, key, origin), key, origin);
    }
    settings.avtWeights = parseWeights(required(ini, "AvtWeights", origin), origin);
    settings.bstSeed = parseNumber(required(ini, "BstSeed", origin), "BstSeed", origin);
    return settings;
}
