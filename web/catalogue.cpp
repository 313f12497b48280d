// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "error.h"

namespace flexalia {

namespace {

// A compiled catalogue, as GNU gettext writes it: a magic number, then the count of messages
// and the offsets of two tables of (length, offset) pairs, the originals sorted and their
// translations in the same order. A message with a plural form is stored as "one\0many", and
// its translation as its forms one after the other, each ended by a NUL.
constexpr uint32_t kMagic = 0x950412de;

struct TCatalogue {
    // By English message (the singular of a plural one): its translation, plural forms and all.
    std::unordered_map<std::string_view, std::string_view> Translations;
};

TCatalogue& Catalogue() {
    static TCatalogue catalogue;
    return catalogue;
}

uint32_t Word(std::string_view mo, std::size_t at) {
    if (at + 4 > mo.size()) {
        throw TError("The message catalogue is cut short");
    }
    uint32_t word = 0;
    std::memcpy(&word, mo.data() + at, 4); // WebAssembly, as the catalogue, is little-endian
    return word;
}

std::string_view String(std::string_view mo, std::size_t table, uint32_t index) {
    const uint32_t length = Word(mo, table + 8 * std::size_t{index});
    const uint32_t offset = Word(mo, table + 8 * std::size_t{index} + 4);
    if (std::size_t{offset} + length > mo.size()) {
        throw TError("The message catalogue is cut short");
    }
    return mo.substr(offset, length);
}

// The `index`th of the NUL-separated forms of `text`, or the last there is.
const char* Form(std::string_view text, unsigned long index) {
    std::size_t at = 0;
    for (unsigned long i = 0; i < index; ++i) {
        const std::size_t end = text.find('\0', at);
        if (end == std::string_view::npos) {
            break;
        }
        at = end + 1;
    }
    return text.data() + at;
}

const char* Message(const char* message) {
    const auto& translations = Catalogue().Translations;
    const auto found = translations.find(message);
    return found == translations.end() || found->second.empty() ? message : found->second.data();
}

// French takes the singular for 0 and 1 (the catalogue's "plural=(n > 1)", checked on loading).
const char* Plural(const char* one, const char* many, unsigned long count) {
    const auto& translations = Catalogue().Translations;
    const auto found = translations.find(one);
    if (found == translations.end() || found->second.empty()) {
        return count == 1 ? one : many;
    }
    return Form(found->second, count > 1 ? 1 : 0);
}

} // namespace

TTranslation CatalogueTranslation(std::string_view mo) {
    if (Word(mo, 0) != kMagic) {
        throw TError("The message catalogue is not a compiled catalogue");
    }
    const uint32_t count = Word(mo, 8);
    const uint32_t originals = Word(mo, 12);
    const uint32_t translated = Word(mo, 16);
    std::unordered_map<std::string_view, std::string_view> translations;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string_view original = String(mo, originals, i);
        // The string's own NUL follows it in the file, so each view is also a C string.
        translations.emplace(original.substr(0, original.find('\0')), String(mo, translated, i));
    }
    const auto header = translations.find("");
    if (header == translations.end() ||
        header->second.find("Plural-Forms: nplurals=2; plural=(n > 1);") == std::string::npos) {
        throw TError("The message catalogue's plural forms are not those of French");
    }
    translations.erase(header);
    Catalogue().Translations = std::move(translations);
    return {Message, Plural};
}

} // namespace flexalia
