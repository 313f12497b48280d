// SPDX-License-Identifier: GPL-3.0-or-later
// A wrong answer as a screen reader says it. Heard, "grande" and "grandes" sound alike, and
// so do a capital and a small letter or an accented letter and a plain one: the sentence
// says what was typed, then the form with the letters that differ spelled out and named.
#pragma once

#include <string>
#include <string_view>

namespace flexalia {

// What was typed against the form, for the adjective `ms`:
//   "vous avez écrit grande ; la forme correcte est grandes, avec e s à la fin"
//   "vous avez écrit Grandes ; la forme correcte est grandes, avec g minuscule au lieu de
//    G majuscule au début"
//   "vous n’avez rien écrit ; la forme correcte est grandes, qui s’écrit g r a n d e s"
// Letters are spelled one by one and separated by blanks; a capital is "G majuscule", an
// accented letter "e accent aigu" ("E accent aigu majuscule"), a small letter is named
// "minuscule" only beside its capital; a blank is "espace". Where the answer's ending
// differs, the form's ending is spelled from where the form leaves the masculine singular
// ("e s" of "grandes"); elsewhere each differing place is named by its letter's number.
std::string SpokenAnswer(std::string_view ms, std::string_view typed, std::string_view expected);

} // namespace flexalia
