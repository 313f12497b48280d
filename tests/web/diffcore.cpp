// SPDX-License-Identifier: GPL-3.0-or-later
// The native side of the differential check of the web edition: what the core makes of each
// list file named on the command line, as the page's binding asks it (see diffcore.mjs, the
// WebAssembly side, which must print the same bytes). Texts are printed in hexadecimal, so that
// any byte compares exactly.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data/adjectives.h"
#include "error.h"
#include "exercise/exercise.h"
#include "explanation/explanation.h"
#include "file/helpfile.h"
#include "inflection/inflect.h"
#include "text/decode.h"
#include "window/drill.h"

namespace {

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex = "x";
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The texts typed into the number-of-questions box, one a line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    using namespace flexalia;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        const std::string content = Slurp(path);
        TDrill drill(SeededRandom(1));
        const TExercise& exercise = drill.Exercise();
        out += "list " + std::to_string(i) + "\n";
        try {
            TAdjectives list;
            int32_t count = 0;
            int32_t irregular = 0;
            ParseAdjectives(content, list, count, irregular);
            drill.OpenList(std::move(list));
            out += "read " + std::to_string(exercise.AdjCount()) + " " +
                   std::to_string(exercise.IrregCount()) + "\n";
        } catch (const TError& error) {
            out += "fail " + Hex(error.what()) + "\n";
        }
        for (const TAdjective& entry : exercise.Adjectives()) {
            const TForms forms = InflectAdjective(entry);
            out += "e " + Hex(entry.MS) + " " + Hex(std::string{entry.FemCode, entry.PlurCode}) +
                   " " + Hex(forms.FS) + " " + Hex(forms.MP) + " " + Hex(forms.FP) + "\n";
        }
        // Each entry's explanation of answers made from its forms (right, or changed as a
        // learner changes them) and of the box's texts, with every form asked.
        const std::vector<std::string> typed = Lines(Slurp(path + ".q"));
        for (const TAdjective& entry : exercise.Adjectives()) {
            const TForms forms = InflectAdjective(entry);
            for (const std::string& extra : typed) {
                const TByEnding<std::string> answers{{forms.FS, forms.MP + extra, extra}};
                for (const std::string& line :
                     ExplanationLines(ExplainAnswer(entry, {{true, true, true}}, answers)))
                    out += "x " + Hex(line) + "\n";
                for (const TExplanationSection& section :
                     ExplanationSections(ExplainAnswer(entry, {{true, true, true}}, answers)))
                    out += "s " + Hex(ExplanationSectionCaption(section)) + "\n";
            }
        }
        for (const std::string& text : Lines(Slurp(path + ".q"))) {
            try {
                drill.SetQuestions(text);
                out += "q " + std::to_string(exercise.QuestionsOption()) + "\n";
            } catch (const TError& error) {
                out += "q! " + Hex(error.what()) + "\n";
            }
        }
        out += "help " + Hex(DecodeShownText(content)) + "\n";
        for (int fault = 1; fault <= 5; ++fault) {
            const auto why = static_cast<TReadFault>(fault);
            out += "hf " + Hex(HelpFaultMessage(why, path)) + "\n";
            out += "lf " + Hex(ListReadMessage(path, TFileContent{why, {}, 0})) + "\n";
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
