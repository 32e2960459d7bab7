/*
 * Parses the command line and either measures existing WAV files or renders a recipe's sounds one
 * after another, each to its own file. The measuring mode returns straight from the argument loop,
 * while rendering starts only after all options are read. A recipe is read and parsed whole before
 * the first sound is rendered, so a parse error leaves the output untouched. Faults go to `err`,
 * results to `out`, and the stamp is written last.
 */
#include "tools/synth/SynthTool.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/audio/WavCodec.h"
#include "tools/synth/Recipe.h"
#include "tools/synth/Renderer.h"

namespace rg::synth {

namespace {

// Replaces `out` with the raw bytes; binary mode stops newline translation, which would damage WAV
// data. False means the file could not be opened, which WriteIfChanged treats as having nothing to
// compare.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Writes only when the bytes differ, so an unchanged sound keeps its file time.
bool WriteIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::string existing;
    // Sizes are compared first, so std::equal cannot run past the end of `existing`. The cast in
    // the lambda matters where char is signed: byte 200 would otherwise compare as -56.
    if (ReadFile(path, existing) && existing.size() == bytes.size() &&
        std::equal(bytes.begin(), bytes.end(), existing.begin(),
                   [](uint8_t a, char b) { return a == uint8_t(b); })) {
        return true;
    }
    std::filesystem::create_directories(path.parent_path());
    // The bytes go to a neighbouring file that is then renamed over the target, so a failed write
    // leaves the previous sound in place. The inner scope closes the stream before the rename.
    const auto tmp = path.string() + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        if (!o) return false;
        o.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!o) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

// Returns the exit code 2, so callers can write `return Usage(err)`.
int Usage(std::ostream& err) {
    err << "usage: rg_synth --recipe FILE --out DIR [--only NAME] [--stamp FILE] [--quiet]\n"
           "       rg_synth --measure FILE.wav ...\n";
    return 2;
}

// A file that fails is reported and skipped; the others are still measured, and the exit code is 1
// if at least one failed.
int Measure(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    int rc = 0;
    for (const std::string& file : files) {
        std::string text;
        PcmData pcm;
        std::string error;
        if (!ReadFile(file, text) ||
            !DecodeWav(std::vector<uint8_t>(text.begin(), text.end()), pcm, error)) {
            err << file << ": " << (error.empty() ? "cannot read" : error) << "\n";
            rc = 1;
            continue;
        }
        out << fmt::format("{}\t{:.3f} s\t{:.2f} dBFS\t{} Hz\t{} ch\n", file, pcm.seconds(),
                           PeakDbfs(pcm), pcm.sampleRate, pcm.channels);
    }
    return rc;
}

}  // namespace

int RunSynthTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string recipePath, outDir, only, stamp;
    bool quiet = false;
    std::vector<std::string> measure;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Stores the argument after the current option and advances `i` past it, so the loop does
        // not see the value as an option.
        auto value = [&](std::string& into) {
            // The next option is never taken for this one's value.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            into = args[++i];
            return true;
        };
        if (a == "--recipe") {
            if (!value(recipePath)) return Usage(err);
        } else if (a == "--out") {
            if (!value(outDir)) return Usage(err);
        } else if (a == "--only") {
            if (!value(only)) return Usage(err);
        } else if (a == "--stamp") {
            if (!value(stamp)) return Usage(err);
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--measure") {
            // Takes all remaining arguments as file names, even those starting with "--", and
            // ignores rendering options given before it.
            measure.assign(args.begin() + long(i) + 1, args.end());
            if (measure.empty()) return Usage(err);
            return Measure(measure, out, err);
        } else {
            return Usage(err);
        }
    }
    if (recipePath.empty() || outDir.empty()) return Usage(err);

    std::string text;
    if (!ReadFile(recipePath, text)) {
        err << recipePath << ": cannot read\n";
        return 1;
    }
    Recipe recipe;
    try {
        recipe = ParseRecipe(text);
    } catch (const RecipeError& e) {
        err << recipePath << ": " << e.what() << "\n";
        return 1;
    }
    // Without --only there is no name to miss, so even a recipe with no sounds succeeds.
    bool found = only.empty();
    for (const SoundSpec& sound : recipe.sounds) {
        if (!only.empty() && sound.name != only) continue;
        found = true;
        RenderStats stats;
        const PcmData pcm = Render(sound, recipe.sampleRate, &stats);
        const std::filesystem::path file = std::filesystem::path(outDir) / (sound.name + ".wav");
        // The first file that cannot be written ends the run; sounds written before it stay.
        if (!WriteIfChanged(file, EncodeWav(pcm))) {
            err << file.string() << ": cannot write\n";
            return 1;
        }
        if (!quiet) {
            out << fmt::format("{:<28} {:7.3f} s  peak {:6.2f} dBFS  loud {:6.2f} dBFS{}\n",
                               sound.name, stats.seconds, stats.peakDbfs, stats.loudnessDbfs,
                               stats.peakLimited ? "  (peak-limited)" : "");
        }
    }
    if (!found) {
        err << "no sound named '" << only << "' in " << recipePath << "\n";
        return 1;
    }
    // Reached only when each selected sound was written or already up to date, since faults return
    // earlier. The count is that of the whole recipe, also with --only.
    if (!stamp.empty()) {
        std::ofstream s(stamp, std::ios::trunc);
        s << recipe.sounds.size() << " sounds\n";
    }
    return 0;
}

}  // namespace rg::synth
