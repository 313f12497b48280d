// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/translate.h"

#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <system_error>

namespace flexalia {

namespace {

// Looks up the tool's messages in a gettext catalogue and fills in their placeholders. Each lookup
// names kDomain, so the default text domain of the process is neither needed nor changed. TrFill
// translates first and fills afterwards, because the catalogue is keyed by the message with its
// placeholders.
constexpr const char* kDomain = "flexalia-list";

const char* Translated(const char* message) {
    return dgettext(kDomain, message);
}

const char* TranslatedPlural(const char* one, const char* many, unsigned long count) {
    return dngettext(kDomain, one, many, count);
}

} // namespace

void StartTranslations() {
    // Only the messages follow the locale: the lists and words stay bytes as they are, and the
    // numbers are written as they always are.
    std::setlocale(LC_MESSAGES, "");
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path catalogues =
            (self.parent_path() / FLEXALIA_LOCALE_FROM_BIN).lexically_normal();
        bindtextdomain(kDomain, catalogues.c_str());
    }
    bind_textdomain_codeset(kDomain, "UTF-8");
    SetTranslation({Translated, TranslatedPlural});
}

} // namespace flexalia
