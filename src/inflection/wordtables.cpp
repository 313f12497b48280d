// SPDX-License-Identifier: GPL-3.0-or-later
#include "inflection/wordtables.h"

namespace flexalia {

const std::array<TFemException, 12> FemExceptions{{
    {"andalou", "andalouse"},
    {"bénin", "bénigne"},
    {"coi", "coite"},
    {"doux", "douce"},
    {"faux", "fausse"},
    {"favori", "favorite"},
    {"frais", "fraîche"},
    {"grec", "grecque"},
    {"roux", "rousse"},
    {"sec", "sèche"},
    {"tiers", "tierce"},
    {"vieux", "vieille"},
}};

const std::array<std::string_view, 7> DoubledFinalWords{"bas",   "gras", "gros",  "las",
                                                        "métis", "sot",  "boulot"};

const std::array<std::string_view, 6> TriceWords{"accélérateur", "accusateur", "calculateur",
                                                 "créateur",     "directeur",  "protecteur"};

const std::array<std::string_view, 1> EureWords{"majeur"};

const std::array<std::string_view, 1> EresseWords{"vengeur"};

const std::array<std::string_view, 10> EteWords{"complet",   "concret",   "désuet",  "discret",
                                                "incomplet", "indiscret", "inquiet", "replet",
                                                "secret",    "quiet"};

const std::array<std::string_view, 2> CheWords{"blanc", "franc"};

const std::array<std::string_view, 4> TremaWords{"exigu", "contigu", "aigu", "ambigu"};

const std::array<std::string_view, 7> AlsWords{"austral", "bancal", "fatal", "final",
                                               "natal",   "naval",  "banal"};

const std::array<std::string_view, 3> VariableColours{"rose", "fauve", "mauve"};

} // namespace flexalia
