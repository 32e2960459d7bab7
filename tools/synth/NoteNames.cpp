/*
 * Turns note names and one-line scores into frequencies and timed notes. ParsePattern first splits
 * the text and expands repeats into a flat token list, then walks that list one step per token,
 * passing each chord member to NoteFrequency. A bad name yields nothing from NoteFrequency, which
 * ParsePattern turns into a message naming the token and the step.
 */
#include "tools/synth/NoteNames.h"

#include <cmath>
#include <sstream>

namespace rg::synth {

std::optional<double> NoteFrequency(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= name.size()) return std::nullopt;
    int octave = 0;
    bool negative = false;
    if (name[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= name.size()) return std::nullopt;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        octave = octave * 10 + (name[i] - '0');
        // No note is pitched a hundred octaves up; the count stops long before it could overflow.
        if (octave > 99) return std::nullopt;
    }
    if (negative) octave = -octave;
    // "Bb2" is 11 - 1 = 10 in octave 2, so 3 * 12 + 10 = 46, about 116.5 Hz. An accidental may
    // cross the octave: "Cb4" gives 59, the same as "B3".
    const int midi = (octave + 1) * 12 + semitone;  // C4 = 60, A4 = 69
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<Pattern> ParsePattern(std::string_view text, std::string& error) {
    Pattern out;
    std::istringstream in{std::string(text)};
    std::string token;
    std::vector<size_t> lastNotes;  // the notes a "-" extends
    std::vector<std::string> tokens;
    while (in >> token) {
        if (token == "|") continue;
        // "TOKEN*N" writes TOKEN N times ("-*15" holds for fifteen steps).
        const size_t star = token.rfind('*');
        if (star != std::string::npos && star > 0) {
            int count = 0;
            const std::string digits = token.substr(star + 1);
            for (char c : digits) {
                // The limit is tested before each digit is added, so count stays far below int
                // overflow; -1 marks a malformed or oversized number for the check below.
                if (c < '0' || c > '9' || count > 10000) {
                    count = -1;
                    break;
                }
                count = count * 10 + (c - '0');
            }
            if (digits.empty() || count <= 0) {
                error = "bad repeat count in '" + token + "'";
                return std::nullopt;
            }
            for (int i = 0; i < count; ++i) tokens.push_back(token.substr(0, star));
        } else {
            tokens.push_back(token);
        }
    }
    for (const std::string& token : tokens) {
        const int step = out.steps++;
        if (token == ".") {
            // A rest drops the held notes, so a "-" right after it is an error.
            lastNotes.clear();
            continue;
        }
        if (token == "-") {
            if (lastNotes.empty()) {
                error = "'-' at step " + std::to_string(step) + " holds nothing";
                return std::nullopt;
            }
            // Lengthens each note of a held chord: "C4+E4 -" gives two notes of 2 steps.
            for (size_t n : lastNotes) ++out.notes[n].steps;
            continue;
        }
        lastNotes.clear();
        if (token == "x" || token == "X") {
            lastNotes.push_back(out.notes.size());
            out.notes.push_back(PatternNote{step, 1, 0.0, token == "X" ? 1.0 : 0.7});
            continue;
        }
        size_t start = 0;
        // Runs with start equal to the size too, so that a trailing plus, as in "C4+", leaves an
        // empty part that NoteFrequency refuses.
        while (start <= token.size()) {
            const size_t plus = token.find('+', start);
            const std::string_view part = std::string_view(token).substr(
                start, plus == std::string::npos ? std::string::npos : plus - start);
            const auto freq = NoteFrequency(part);
            if (!freq) {
                error = "'" + token + "' at step " + std::to_string(step) + " is not a note";
                return std::nullopt;
            }
            lastNotes.push_back(out.notes.size());
            out.notes.push_back(PatternNote{step, 1, *freq, 1.0});
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
    }
    return out;
}

}  // namespace rg::synth
