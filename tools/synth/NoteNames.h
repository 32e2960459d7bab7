#pragma once
// Musical notation for recipes: note names ("A4", "C#5", "Bb2") to
// frequencies in equal temperament (A4 = 440 Hz), and step patterns, the
// one-line scores that tracks and jingles are written in.
//
// Pattern tokens, one per step, separated by spaces ("|" marks bars and is
// ignored):
//   C4, F#3, Bb2   a note           x / X   a hit of the instrument's own
//   C4+E4+G4       a chord                  note (X accented)
//   .              a rest           -       holds the previous note a step longer
//   TOKEN*N        TOKEN written N times ("-*15", ".*8", "x*4")
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rg::synth {

// Frequency of a note name, or nothing when the name is not a note.
std::optional<double> NoteFrequency(std::string_view name);

struct PatternNote {
    int step = 0;     // first step
    int steps = 1;    // length in steps (ties included)
    double freq = 0;  // 0: the instrument's own pitch (a hit)
    double velocity = 1;
};

struct Pattern {
    int steps = 0;  // steps in the pattern, rests included
    std::vector<PatternNote> notes;
};

// Parses a pattern; on a bad token returns nothing and names it in `error`.
std::optional<Pattern> ParsePattern(std::string_view text, std::string& error);

}  // namespace rg::synth
