/*
 * Turns recipe JSON into the plain structs of a Recipe and stops at the first fault by throwing
 * RecipeError. ParseRecipe reads the instruments first, then each sound, whose notes come either
 * from layers or from a song of patterns. Each JSON object is wrapped in a Fields, which notes the
 * keys that were read; Finish must come after the last read, because it rejects whatever is left.
 * Song notes are first placed in whole steps and turned into seconds when the patterns are laid
 * end to end.
 */
#include "tools/synth/Recipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/synth/NoteNames.h"

namespace rg::synth {

namespace {

using Json = nlohmann::json;

// Reads the fields of one JSON object, remembering which were used so that
// leftovers (typos) can be reported with where they are.
class Fields {
  public:
    Fields(const Json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j.is_object()) Fail("expected an object");
    }
    // Being noreturn, this lets functions such as Pitch end in a Fail without a return value after
    // it.
    [[noreturn]] void Fail(const std::string& what) const {
        throw RecipeError(where_ + ": " + what);
    }
    const std::string& where() const { return where_; }
    // Testing a key does not mark it as used; if nothing reads it afterwards, Finish still reports
    // it.
    bool Has(const std::string& key) const { return j_.contains(key); }

    // The typed readers below go through here, which is what marks a key as known. Null means the
    // key is absent. A key written as JSON null is present, so Number, String and Bool refuse it
    // instead of using the fallback.
    const Json* Raw(const std::string& key) {
        auto it = j_.find(key);
        if (it == j_.end()) return nullptr;
        used_.insert(key);
        return &*it;
    }
    double Number(const std::string& key, double fallback) {
        const Json* v = Raw(key);
        if (!v) return fallback;
        if (!v->is_number()) Fail("'" + key + "' must be a number");
        return v->get<double>();
    }
    double Positive(const std::string& key, double fallback) {
        const double v = Number(key, fallback);
        // Zero passes, so callers that divide by the value need a check of their own, as ReadSong
        // does for the tempo.
        if (!(v >= 0)) Fail("'" + key + "' must not be negative");
        return v;
    }
    // A count read into an int: checked against its range before the
    // conversion, which a value past the int range would make undefined.
    int Whole(const std::string& key, int fallback, int min, int max) {
        const double v = Number(key, fallback);
        if (!(v >= min && v <= max))
            Fail("'" + key + "' must be " + std::to_string(min) + " to " + std::to_string(max));
        return int(v);
    }
    std::string String(const std::string& key, const std::string& fallback) {
        const Json* v = Raw(key);
        if (!v) return fallback;
        if (!v->is_string()) Fail("'" + key + "' must be a string");
        return v->get<std::string>();
    }
    bool Bool(const std::string& key, bool fallback) {
        const Json* v = Raw(key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail("'" + key + "' must be true or false");
        return v->get<bool>();
    }
    // Every key not read is a mistake in the recipe.
    void Finish() const {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (!used_.count(it.key())) Fail("unknown field '" + it.key() + "'");
        }
    }

  private:
    // Held by reference, so the parsed JSON must outlive the reader; ParseRecipe keeps the root
    // alive until it returns.
    const Json& j_;
    std::string where_;
    std::set<std::string> used_;
};

// Reads a pitch as a number in Hz or as a note name, so 440 and "A4" mean the same. An absent key
// gives 0, which stands for "no pitch given": notes then leave the choice to the part, and a sweep
// falls back on its semitones.
double Pitch(Fields& f, const std::string& key) {
    const Json* v = f.Raw(key);
    if (!v) return 0;
    if (v->is_number()) return v->get<double>();
    if (v->is_string()) {
        if (auto hz = NoteFrequency(v->get<std::string>())) return *hz;
        f.Fail("'" + v->get<std::string>() + "' is not a note name");
    }
    f.Fail("'" + key + "' must be a note name or a frequency");
}

// Gives each filter its own Fields, so that a misspelt key is reported with the filter's position,
// counted from 1. An empty list is accepted and yields no filters.
std::vector<FilterSpec> ReadFilters(const Json& j, const std::string& where) {
    if (!j.is_array()) throw RecipeError(where + ": 'filters' must be a list");
    std::vector<FilterSpec> out;
    for (size_t i = 0; i < j.size(); ++i) {
        Fields f(j[i], where + ", filter " + std::to_string(i + 1));
        FilterSpec spec;
        const std::string type = f.String("type", "lowpass");
        const auto t = FilterTypeFromName(type);
        if (!t) f.Fail("unknown filter type '" + type + "'");
        spec.type = *t;
        spec.cutoff = f.Positive("cutoff", spec.cutoff);
        spec.to = f.Positive("to", 0);
        spec.time = f.Positive("time", 0);
        spec.q = f.Positive("q", spec.q);
        f.Finish();
        out.push_back(spec);
    }
    return out;
}

Envelope ReadEnvelope(const Json& j, const std::string& where) {
    Fields f(j, where + ", env");
    Envelope e;
    // Passing the current member as the fallback keeps the defaults in the Envelope struct, so an
    // "env" that gives just one field leaves the others as declared there.
    e.attack = f.Positive("attack", e.attack);
    e.decay = f.Positive("decay", e.decay);
    e.sustain = f.Positive("sustain", e.sustain);
    e.release = f.Positive("release", e.release);
    e.curve = f.Positive("curve", e.curve);
    if (e.sustain > 1) f.Fail("'sustain' is a level from 0 to 1");
    f.Finish();
    return e;
}

// Keys that describe a part, shared by instrument parts and inline layers.
const std::set<std::string> kPartKeys = {
    "wave", "noise",  "duty", "freq", "transpose", "detune", "sweep", "vibrato",
    "fm",   "unison", "env",  "gain", "pan",       "hold",   "drive", "filters"};

// Reads the part fields but does not call Finish, which is left to the caller: for an inline layer
// the same object also holds keys such as "at" or "fx" that are not part fields and may still be
// unread.
PartSpec ReadPart(Fields& f) {
    PartSpec p;
    const std::string wave = f.String("wave", "sine");
    const auto w = WaveFromName(wave);
    if (!w) f.Fail("unknown wave '" + wave + "'");
    p.wave = *w;
    const std::string noise = f.String("noise", "white");
    const auto n = NoiseColorFromName(noise);
    if (!n) f.Fail("unknown noise colour '" + noise + "'");
    p.noise = *n;
    p.duty = f.Number("duty", p.duty);
    // Both ends are excluded because the oscillator compares the phase with the duty: at 0 or 1
    // the pulse would stay on one level.
    if (p.duty <= 0 || p.duty >= 1) f.Fail("'duty' must lie between 0 and 1");
    p.freq = Pitch(f, "freq");
    p.transpose = f.Number("transpose", 0);
    p.detune = f.Number("detune", 0);
    if (const Json* s = f.Raw("sweep")) {
        Fields sf(*s, f.where() + ", sweep");
        p.sweep.active = true;
        p.sweep.semitones = sf.Number("semitones", 0);
        p.sweep.toHz = Pitch(sf, "to");
        p.sweep.time = sf.Positive("time", p.sweep.time);
        p.sweep.delay = sf.Positive("delay", 0);
        const std::string curve = sf.String("curve", "exp");
        if (curve != "exp" && curve != "lin") sf.Fail("'curve' is exp or lin");
        p.sweep.exponential = curve == "exp";
        // Pitch gives 0 for a missing "to", so two zeros mean that the sweep has no target.
        if (p.sweep.toHz == 0 && p.sweep.semitones == 0) sf.Fail("give 'semitones' or 'to'");
        sf.Finish();
    }
    // Leaving the object out keeps the struct's zeros, while an empty one brings in the defaults
    // here: "vibrato": {} means 5 Hz and 0.2 semitones. The fm and unison objects work the same
    // way, so an empty unison gives 2 voices where none gives 1.
    if (const Json* v = f.Raw("vibrato")) {
        Fields vf(*v, f.where() + ", vibrato");
        p.vibrato.rate = vf.Positive("rate", 5);
        p.vibrato.depth = vf.Positive("depth", 0.2);
        p.vibrato.delay = vf.Positive("delay", 0);
        vf.Finish();
    }
    if (const Json* m = f.Raw("fm")) {
        Fields mf(*m, f.where() + ", fm");
        p.fm.ratio = mf.Positive("ratio", 2);
        p.fm.index = mf.Positive("index", 1);
        p.fm.decay = mf.Positive("decay", 0);
        mf.Finish();
    }
    if (const Json* u = f.Raw("unison")) {
        Fields uf(*u, f.where() + ", unison");
        p.unison = uf.Whole("voices", 2, 1, 16);
        p.unisonDetune = uf.Positive("detune", 10);
        uf.Finish();
    }
    if (const Json* e = f.Raw("env")) p.env = ReadEnvelope(*e, f.where());
    p.gain = f.Positive("gain", 1);
    p.pan = f.Number("pan", 0);
    p.hold = f.Positive("hold", 0);
    p.drive = f.Positive("drive", 0);
    if (const Json* fl = f.Raw("filters")) p.filters = ReadFilters(*fl, f.where());
    return p;
}

// Reads the effects of a layer, a track or a whole sound. Gain and pan are not fx fields: the
// result carries the struct's 1 and 0, so ReadVoice must fill them in afterwards, and writing them
// inside "fx" is an unknown field error.
BusSpec ReadFx(const Json& j, const std::string& where) {
    Fields f(j, where + ", fx");
    BusSpec b;
    b.drive = f.Positive("drive", 0);
    b.crush = f.Whole("crush", 0, 0, 16);
    if (const Json* fl = f.Raw("filters")) b.filters = ReadFilters(*fl, f.where());
    if (const Json* d = f.Raw("delay")) {
        Fields df(*d, f.where() + ", delay");
        b.delay.time = df.Positive("time", 0.25);
        b.delay.feedback = df.Positive("feedback", 0.3);
        b.delay.mix = df.Positive("mix", 0.3);
        // In a feedback delay each echo is this factor times the one before, so values near 1
        // would ring on for very long; 0.95 itself is already refused.
        if (b.delay.feedback >= 0.95) df.Fail("'feedback' must stay below 0.95");
        df.Finish();
    }
    f.Finish();
    return b;
}

using Instruments = std::map<std::string, std::vector<PartSpec>>;

std::vector<PartSpec> ReadInstrument(const Json& j, const std::string& where) {
    std::vector<PartSpec> parts;
    // Takes two forms: an object with a "parts" list, or the fields of a single part written
    // directly. The is_object test comes first so that a value of another type reaches the Fields
    // constructor below and gets its error message there.
    if (j.is_object() && j.contains("parts")) {
        Fields f(j, where);
        const Json* list = f.Raw("parts");
        if (!list->is_array() || list->empty()) f.Fail("'parts' must be a non-empty list");
        for (size_t i = 0; i < list->size(); ++i) {
            Fields pf((*list)[i], where + ", part " + std::to_string(i + 1));
            parts.push_back(ReadPart(pf));
            pf.Finish();
        }
        // Just "parts" was read from this object, so part fields written beside the list are
        // reported as unknown.
        f.Finish();
    } else {
        Fields f(j, where);
        parts.push_back(ReadPart(f));
        f.Finish();
    }
    return parts;
}

// The sound-making side of a layer or track: a named instrument, a list of
// parts, or part fields written on the layer itself; plus gain, pan and fx.
void ReadVoice(Fields& f, const Instruments& instruments, LayerSpec& layer) {
    // The forms are tried in a fixed order and do not mix. With "instrument" given, a "parts" list
    // or a field such as "wave" stays unread, and the caller's Finish reports it; gain, pan and fx
    // are still accepted.
    if (f.Has("instrument")) {
        const std::string name = f.String("instrument", "");
        auto it = instruments.find(name);
        if (it == instruments.end()) f.Fail("unknown instrument '" + name + "'");
        // Copies the parts, so layers that name the same instrument do not share them.
        layer.parts = it->second;
    } else if (const Json* list = f.Raw("parts")) {
        if (!list->is_array() || list->empty()) f.Fail("'parts' must be a non-empty list");
        for (size_t i = 0; i < list->size(); ++i) {
            Fields pf((*list)[i], f.where() + ", part " + std::to_string(i + 1));
            layer.parts.push_back(ReadPart(pf));
            pf.Finish();
        }
    } else {
        // Inline part: the layer's own gain and pan go to its bus instead.
        PartSpec p = ReadPart(f);
        layer.bus.gain = p.gain;
        layer.bus.pan = p.pan;
        // Reset so that the values now on the bus do not count twice: a layer gain of 0.5 becomes
        // a bus gain of 0.5 and a part gain of 1.
        p.gain = 1;
        p.pan = 0;
        layer.parts.push_back(p);
        if (const Json* fx = f.Raw("fx")) {
            // ReadFx returns a whole new bus with gain 1 and pan 0, so the values already set are
            // saved and put back.
            const double g = layer.bus.gain, pan = layer.bus.pan;
            layer.bus = ReadFx(*fx, f.where());
            layer.bus.gain = g;
            layer.bus.pan = pan;
        }
        return;
    }
    const double gain = f.Positive("gain", 1);
    const double pan = f.Number("pan", 0);
    if (const Json* fx = f.Raw("fx")) layer.bus = ReadFx(*fx, f.where());
    layer.bus.gain = gain;
    layer.bus.pan = pan;
}

// Replaces the events with count copies of the whole list, the first unchanged. With count 3,
// every 0.1, transpose 12 and gain 0.5, a note at 0 s, 440 Hz and velocity 1 becomes notes at 0,
// 0.1 and 0.2 s, at 440, 880 and 1760 Hz, with velocities 1, 0.5 and 0.25.
void AddRepeats(Fields& f, std::vector<NoteEvent>& events) {
    const Json* r = f.Raw("repeat");
    if (!r) return;
    Fields rf(*r, f.where() + ", repeat");
    const int count = rf.Whole("count", 1, 1, 1000);
    const double every = rf.Positive("every", 0.1);
    const double transpose = rf.Number("transpose", 0);
    const double gain = rf.Positive("gain", 1);
    rf.Finish();
    // The copy is needed because the list is cleared and refilled while its old notes are still
    // being read.
    const std::vector<NoteEvent> base = events;
    events.clear();
    for (int i = 0; i < count; ++i) {
        for (NoteEvent e : base) {
            e.at += i * every;
            // A frequency of 0 means the part's own pitch, so there is nothing here to transpose.
            if (e.freq > 0) e.freq *= std::pow(2.0, transpose * i / 12.0);
            e.velocity *= std::pow(gain, i);
            events.push_back(e);
        }
    }
}

void AddPattern(const std::string& text, double step, double at, double gate,
                std::vector<NoteEvent>& events, const std::string& where, int& steps) {
    std::string error;
    const auto pattern = ParsePattern(text, error);
    if (!pattern) throw RecipeError(where + ": pattern: " + error);
    for (const PatternNote& n : pattern->notes) {
        events.push_back(NoteEvent{at + n.step * step, n.freq, n.steps * step * gate, n.velocity});
    }
    steps = pattern->steps;
}

LayerSpec ReadLayer(const Json& j, const Instruments& instruments, const std::string& where) {
    Fields f(j, where);
    LayerSpec layer;
    layer.label = where;
    // Timing keys first, so that what is left is the voice.
    const double at = f.Positive("at", 0);
    const double velocity = f.Positive("velocity", 1);
    // A layer takes its notes from one source: a pattern, else a list, else a single note. If both
    // "pattern" and "notes" are present, the second stays unread and Finish rejects it.
    if (f.Has("pattern")) {
        const double step = f.Positive("step", 0.1);
        const double gate = f.Positive("gate", 0.9);
        int steps = 0;
        AddPattern(f.String("pattern", ""), step, at, gate, layer.events, where, steps);
    } else if (const Json* notes = f.Raw("notes")) {
        if (!notes->is_array()) f.Fail("'notes' must be a list");
        for (size_t i = 0; i < notes->size(); ++i) {
            Fields nf((*notes)[i], where + ", note " + std::to_string(i + 1));
            NoteEvent e;
            // Times in the list count from the layer's own start, so moving "at" on the layer
            // moves the whole list.
            e.at = at + nf.Positive("at", 0);
            e.freq = Pitch(nf, "note");
            e.len = nf.Positive("len", 0.1);
            e.velocity = nf.Positive("velocity", 1);
            nf.Finish();
            layer.events.push_back(e);
        }
    } else {
        // With neither key, the layer itself is one note; leaving out "note" too gives frequency
        // 0, the part's own pitch.
        NoteEvent e;
        e.at = at;
        e.freq = Pitch(f, "note");
        e.len = f.Positive("len", 0.1);
        layer.events.push_back(e);
    }
    for (NoteEvent& e : layer.events) e.velocity *= velocity;
    // Must follow the code that fills the events, since it repeats the finished list as a block.
    // The spacing is "every" in seconds, not the length of the pattern, so copies may overlap.
    AddRepeats(f, layer.events);
    ReadVoice(f, instruments, layer);
    f.Finish();
    return layer;
}

// Builds one layer per track, checks the patterns, then walks the song list and writes each
// pattern's notes into the track layers. It expects sound.layers to be empty on entry, because the
// positions in trackIndex also index gates.
void ReadSong(Fields& f, const Instruments& instruments, SoundSpec& sound) {
    const double tempo = f.Positive("tempo", 120);
    const double stepsPerBeat = f.Positive("stepsPerBeat", 4);
    const double swing = f.Positive("swing", 0);  // delay of every second step, in steps
    // Positive lets 0 through, and the next line divides by both. At tempo 120 with 4 steps per
    // beat, a step is 60 / 120 / 4 = 0.125 s.
    if (tempo <= 0 || stepsPerBeat <= 0) f.Fail("'tempo' and 'stepsPerBeat' must be positive");
    const double step = 60.0 / tempo / stepsPerBeat;

    const Json* tracks = f.Raw("tracks");
    const Json* patterns = f.Raw("patterns");
    const Json* song = f.Raw("song");
    if (!tracks || !tracks->is_object()) f.Fail("a song needs 'tracks'");
    if (!patterns || !patterns->is_object()) f.Fail("a song needs 'patterns'");
    if (!song || !song->is_array() || song->empty()) f.Fail("a song needs a non-empty 'song' list");

    std::map<std::string, size_t> trackIndex;
    std::vector<double> gates;
    for (auto it = tracks->begin(); it != tracks->end(); ++it) {
        Fields tf(it.value(), f.where() + ", track '" + it.key() + "'");
        LayerSpec layer;
        layer.label = f.where() + "/" + it.key();
        gates.push_back(tf.Positive("gate", 0.9));
        ReadVoice(tf, instruments, layer);
        tf.Finish();
        trackIndex[it.key()] = sound.layers.size();
        sound.layers.push_back(std::move(layer));
    }
    // Checks the tracks of each pattern up front, used in the song or not. The arranging loop
    // relies on it: there, trackIndex[track] would quietly insert 0 for an unknown name and pick
    // the first track.
    for (auto it = patterns->begin(); it != patterns->end(); ++it) {
        if (!it.value().is_object()) f.Fail("pattern '" + it.key() + "' must map tracks to scores");
        for (auto t = it.value().begin(); t != it.value().end(); ++t) {
            if (!trackIndex.count(t.key()))
                f.Fail("pattern '" + it.key() + "' names unknown track '" + t.key() + "'");
            if (!t.value().is_string())
                f.Fail("pattern '" + it.key() + "', track '" + t.key() + "' must be a string");
        }
    }
    double at = 0;
    for (const Json& entry : *song) {
        if (!entry.is_string()) f.Fail("'song' lists pattern names");
        const std::string name = entry.get<std::string>();
        auto p = patterns->find(name);
        if (p == patterns->end()) f.Fail("'song' names unknown pattern '" + name + "'");
        // A pattern lasts as long as its longest score; shorter scores repeat.
        int length = 0;
        std::map<std::string, std::pair<std::vector<NoteEvent>, int>> scores;
        for (auto t = p->begin(); t != p->end(); ++t) {
            std::vector<NoteEvent> ev;
            int steps = 0;
            // Parsed with a step of 1 and a gate of 1, so that e.at and e.len below are whole step
            // counts; swing, tempo and gate are applied when the notes are placed.
            AddPattern(t.value().get<std::string>(), 1.0, 0.0, 1.0, ev,
                       f.where() + ", pattern '" + name + "', track '" + t.key() + "'", steps);
            length = std::max(length, steps);
            scores[t.key()] = {std::move(ev), steps};
        }
        for (auto& [track, score] : scores) {
            const size_t li = trackIndex[track];
            const int steps = score.second;
            // An empty score would never advance the offset, and the loop below would not end.
            if (steps == 0) continue;
            // Repeats a short score to fill the pattern: 12 steps in a pattern of 16 are placed at
            // offsets 0 and 12, and the second copy loses its notes from step 16 on.
            for (int offset = 0; offset < length; offset += steps) {
                for (const NoteEvent& e : score.first) {
                    const int s = int(e.at) + offset;
                    if (s >= length) continue;
                    NoteEvent out = e;
                    // Steps are counted from the start of the pattern and the odd ones come late.
                    // With a step of 0.125 s and a swing of 0.2, step 3 falls at 3.2 * 0.125 = 0.4
                    // s instead of 0.375 s.
                    out.at = at + (s + ((s % 2) ? swing : 0.0)) * step;
                    // Cuts a note at the end of its pattern before the gate is applied: 4 steps
                    // starting at step 14 of 16 keep 2, so 2 * 0.125 * 0.9 = 0.225 s.
                    out.len = std::min(e.len, double(length - s)) * step * gates[li];
                    sound.layers[li].events.push_back(out);
                }
            }
        }
        at += length * step;
    }
    // Zero means the recipe gave no length; the song then ends with its last pattern. A length
    // given in the recipe wins.
    if (sound.length == 0) sound.length = at;
}

// A sound's name is the path of its file below the output folder, so it
// must stay there: names of letters, digits, '_', '-' and '.' joined by '/',
// none of them empty, "." or "..".
bool IsSoundPath(const std::string& name) {
    size_t start = 0;
    while (true) {
        // For the last name find returns npos, which min turns into the end of the string. "a//b",
        // "a/" and an empty string each produce an empty part and are refused.
        const size_t stop = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, stop - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (const char c : part) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char may hold.
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
                return false;
        }
        if (stop == name.size()) return true;
        start = stop + 1;
    }
}

SoundSpec ReadSound(const std::string& name, const Json& j, const Instruments& instruments) {
    const std::string where = "sound '" + name + "'";
    Fields f(j, where);
    if (!IsSoundPath(name))
        f.Fail(
            "a sound name is a path below the output folder: names of letters, digits, '_', '-' "
            "and '.' "
            "joined by '/', without '..'");
    SoundSpec s;
    s.name = name;
    s.channels = f.Whole("channels", 1, 1, 2);
    s.length = f.Positive("length", 0);
    s.level = f.Number("level", s.level);
    s.peak = f.Number("peak", s.peak);
    if (s.peak > -1.0) f.Fail("'peak' must be -1 dBFS or lower");
    s.window = f.Positive("window", s.window);
    s.loop = f.Bool("loop", false);
    if (const Json* fx = f.Raw("fx")) s.master = ReadFx(*fx, where);
    // Any one of these keys selects the song form, so a song without "tracks" gets an error about
    // tracks, not about layers. A "layers" key beside them stays unread and is rejected by Finish.
    if (f.Has("tracks") || f.Has("song") || f.Has("patterns") || f.Has("tempo")) {
        ReadSong(f, instruments, s);
    } else {
        const Json* layers = f.Raw("layers");
        if (!layers || !layers->is_array() || layers->empty()) f.Fail("needs 'layers' or a song");
        for (size_t i = 0; i < layers->size(); ++i) {
            s.layers.push_back(
                ReadLayer((*layers)[i], instruments, where + ", layer " + std::to_string(i + 1)));
        }
    }
    f.Finish();
    return s;
}

}  // namespace

Recipe ParseRecipe(const std::string& text) {
    Json root;
    try {
        // The last two arguments make the parser throw on errors and skip comments.
        root = Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers too large for a double (out_of_range).
        throw RecipeError(std::string("recipe is not valid JSON: ") + e.what());
    }
    Fields f(root, "recipe");
    Recipe recipe;
    recipe.sampleRate = f.Whole("sampleRate", 44100, 8000, 192000);
    Instruments instruments;
    // Instruments are read before the sounds, wherever they stand in the file, because ReadVoice
    // looks them up by name and copies their parts.
    if (const Json* inst = f.Raw("instruments")) {
        if (!inst->is_object()) f.Fail("'instruments' must map names to instruments");
        for (auto it = inst->begin(); it != inst->end(); ++it) {
            instruments[it.key()] = ReadInstrument(it.value(), "instrument '" + it.key() + "'");
        }
    }
    const Json* sounds = f.Raw("sounds");
    if (!sounds || !sounds->is_object() || sounds->empty()) f.Fail("needs a 'sounds' table");
    std::set<std::string> names;
    // The default nlohmann object type is sorted by key, so sounds are added in name order, not in
    // the order of the file.
    for (auto it = sounds->begin(); it != sounds->end(); ++it) {
        recipe.sounds.push_back(ReadSound(it.key(), it.value(), instruments));
    }
    f.Finish();
    return recipe;
}

}  // namespace rg::synth
