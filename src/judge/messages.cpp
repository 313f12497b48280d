// SPDX-License-Identifier: GPL-3.0-or-later
#include "judge/messages.h"

namespace flexalia {

namespace {

TTranslation& Translation() {
    static TTranslation translation;
    return translation;
}

} // namespace

void SetTranslation(const TTranslation& translation) {
    Translation() = translation;
}

const char* Tr(const char* message) {
    const TTranslation& translation = Translation();
    return translation.Message != nullptr ? translation.Message(message) : message;
}

const char* TrPlural(const char* one, const char* many, unsigned long count) {
    const TTranslation& translation = Translation();
    if (translation.Plural != nullptr) {
        return translation.Plural(one, many, count);
    }
    return count == 1 ? one : many;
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
