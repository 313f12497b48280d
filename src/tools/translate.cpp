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

} // namespace

void StartTranslations() {
    // Only the messages follow the locale: the lists and words stay bytes as they are, and the
    // numbers are written as they always are.
    std::setlocale(LC_MESSAGES, "");
    std::error_code error;
    // Linux's link to the running executable. If it cannot be read, no folder is bound and gettext
    // searches its default one.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path catalogues =
            (self.parent_path() / FLEXALIA_LOCALE_FROM_BIN).lexically_normal();
        bindtextdomain(kDomain, catalogues.c_str());
    }
    bind_textdomain_codeset(kDomain, "UTF-8");
}

const char* Tr(const char* message) {
    return dgettext(kDomain, message);
}

const char* TrPlural(const char* one, const char* many, unsigned long count) {
    return dngettext(kDomain, one, many, count);
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    std::size_t next = 0; // the value a plain "%s" takes
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%' || at + 1 == text.size()) {
            out += text[at];
            continue;
        }
        if (text[at + 1] == '%') {
            out += '%';
            ++at;
            continue;
        }
        // A numbered placeholder leaves next alone: "%2$s %s" with the values a and b gives "b a".
        // A placeholder without a value is dropped, and a "%" before anything else is kept as it
        // stands.
        std::size_t index = next;
        std::size_t end = at + 1;
        if (text[end] >= '1' && text[end] <= '9' && text.substr(end + 1, 2) == "$s") {
            index = static_cast<std::size_t>(text[end] - '1');
            end += 2;
        } else if (text[end] == 's') {
            ++next;
        } else {
            out += text[at];
            continue;
        }
        if (index < values.size()) {
            out += values.begin()[index];
        }
        at = end;
    }
    return out;
}

std::string TrFill(const char* message, std::initializer_list<std::string_view> values) {
    return Fill(Tr(message), values);
}

} // namespace flexalia
