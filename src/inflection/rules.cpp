// SPDX-License-Identifier: GPL-3.0-or-later
#include "inflection/rules.h"

#include <array>
#include <cstddef>

namespace flexalia {
namespace {

// The sentences say what the grammar help says in the section named beside them.
constexpr std::array<TRuleInfo, static_cast<std::size_t>(TRule::NoRule) + 1> kRules{{
    {TRule::Invariable, "invariable",
     "cet adjectif est invariable, il garde la même forme au féminin et au pluriel", "4.1"},
    {TRule::InvariableColour, "colour.invariable",
     "un nom employé pour dire une couleur reste invariable", "4.2"},
    {TRule::ColourFeminine, "colour.fem",
     "rose, fauve et mauve s’accordent, et finissent déjà par « e »", "4.2"},
    {TRule::ColourPlural, "colour.plur",
     "rose, fauve et mauve s’accordent et prennent un « s » au pluriel", "4.2"},

    {TRule::FemRegular, "fem.regular", "on ajoute un « e » au masculin pour former le féminin",
     "1.1"},
    {TRule::FemEndsInE, "fem.ends-in-e",
     "l’adjectif qui se termine déjà par un « e » ne change pas au féminin", "1.1"},
    {TRule::FemException, "fem.exception",
     "ce féminin est irrégulier : aucune règle ne le donne, il faut le retenir", "1.3"},
    {TRule::FemX, "fem.x", "les adjectifs en -x font leur féminin en -se", "1.2"},
    {TRule::FemF, "fem.f", "les adjectifs en -f font leur féminin en -ve", "1.2"},
    {TRule::FemEau, "fem.eau", "les adjectifs en -eau font leur féminin en -elle", "1.2"},
    {TRule::FemOu, "fem.ou", "fou et mou font leur féminin en -olle", "1.2"},
    {TRule::FemEr, "fem.er", "les adjectifs en -er font leur féminin en -ère", "1.2"},
    {TRule::FemG, "fem.g", "les adjectifs en -g font leur féminin en -gue", "1.2"},
    {TRule::FemTrice, "fem.trice",
     "les adjectifs en -teur qui ne viennent pas d’un participe présent font leur féminin en "
     "-trice",
     "1.2"},
    {TRule::FemTeuse, "fem.teuse",
     "les adjectifs en -teur formés sur un participe présent font leur féminin en -teuse", "1.2"},
    {TRule::FemEure, "fem.eure",
     "majeur fait exception aux adjectifs en -eur : il prend simplement un « e », comme mineur",
     "1.2"},
    {TRule::FemEresse, "fem.eresse",
     "vengeur fait exception aux adjectifs en -eur : son féminin est en -eresse", "1.2"},
    {TRule::FemEuse, "fem.euse", "les adjectifs en -eur font leur féminin en -euse", "1.2"},
    {TRule::FemChe, "fem.che", "blanc et franc font leur féminin en -che", "1.2"},
    {TRule::FemQue, "fem.que", "les adjectifs en -c font leur féminin en -que", "1.2"},
    {TRule::FemDoubled, "fem.doubled",
     "les adjectifs en -el, -il, -ul, -en et -on doublent leur consonne devant le « e »", "1.2"},
    {TRule::FemSse, "fem.sse", "bas, gras, gros, las et métis doublent le « s » au féminin : -sse",
     "1.2"},
    {TRule::FemSe, "fem.se", "les adjectifs en -s font leur féminin en -se", "1.2"},
    {TRule::FemOtte, "fem.otte", "sot et boulot doublent le « t » au féminin : -otte", "1.2"},
    {TRule::FemOte, "fem.ote", "les adjectifs en -ot font leur féminin en -ote", "1.2"},
    {TRule::FemEte, "fem.ete",
     "dix adjectifs en -et, dont celui-ci, font leur féminin en -ète sans doubler le « t »", "1.2"},
    {TRule::FemEtte, "fem.ette", "les adjectifs en -et doublent le « t » au féminin : -ette",
     "1.2"},
    {TRule::FemTrema, "fem.trema",
     "aigu, ambigu, contigu et exigu font leur féminin en -uë, avec un tréma sur le « e »", "1.2"},
    {TRule::FemUe, "fem.ue", "les adjectifs en -u font leur féminin en -ue", "1.2"},

    {TRule::PlurRegular, "plur.regular",
     "on ajoute un « s » au masculin singulier pour former le pluriel", "2.1"},
    {TRule::PlurS, "plur.s", "l’adjectif en -s ne change pas au masculin pluriel", "2.2"},
    {TRule::PlurX, "plur.x", "l’adjectif en -x ne change pas au masculin pluriel", "2.2"},
    {TRule::PlurEau, "plur.eau", "l’adjectif en -eau prend un « x » au pluriel", "2.3"},
    {TRule::PlurAls, "plur.als",
     "austral, bancal, banal, fatal, final, natal et naval prennent simplement un « s » au "
     "pluriel",
     "2.4"},
    {TRule::PlurAux, "plur.aux", "les adjectifs en -al font leur pluriel en -aux", "2.4"},

    {TRule::FemPlural, "fem.plural", "le féminin pluriel est le féminin singulier suivi d’un « s »",
     "3"},

    {TRule::NoRule, "none",
     "aucune règle du programme ne convient aux codes que la liste d’adjectifs donne à ce mot ; "
     "c’est la liste qui est à corriger",
     ""},
}};

constexpr bool InOrder() {
    for (std::size_t i = 0; i < kRules.size(); ++i)
        if (static_cast<std::size_t>(kRules[i].Rule) != i)
            return false;
    return true;
}
static_assert(InOrder(), "the table of rules follows the order of TRule");

} // namespace

std::span<const TRuleInfo> Rules() {
    return kRules;
}

const TRuleInfo& RuleInfo(TRule rule) {
    return kRules[static_cast<std::size_t>(rule)];
}

std::string RuleSentence(TRule rule, std::string_view ms, std::string_view form) {
    std::string out(ms);
    out += " → ";
    out += form.empty() ? std::string_view("(forme vide)") : form;
    out += " : ";
    out += RuleInfo(rule).Sentence;
    return out;
}

} // namespace flexalia
