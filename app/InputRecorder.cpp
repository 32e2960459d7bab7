/*
 * Writes a run's options and pointer input as one JSON object per line, and fills a later run's
 * options from such a file. A recording is opened once, fed each frame's events and time step,
 * then closed with the frame count; while no file is open the capture calls do nothing. Values
 * that a reader can assume are left out to keep the file short.
 */
#include "app/InputRecorder.h"

#include <fmt/format.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/FrameLoop.h"
#include "app/InputScript.h"

namespace rg::app {

namespace {

const char* KindName(PointerEvent::Kind kind) {
    switch (kind) {
        case PointerEvent::Kind::Down:
            return "down";
        case PointerEvent::Kind::Move:
            return "move";
        case PointerEvent::Kind::Cancel:
            return "cancel";
        default:
            return "up";
    }
}

}  // namespace

bool InputRecorder::Open(const std::string& path, const Options& options, std::string* error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    nlohmann::json o;
    // Unset options are left out, so a replay finds no key and leaves them unset too.
    if (options.seed) o["seed"] = *options.seed;
    if (options.level) o["level"] = *options.level;
    if (options.levels) o["levels"] = *options.levels;
    o["screen"] = fmt::format("{}x{}", options.screenWidth, options.screenHeight);
    if (!options.lang.empty()) o["lang"] = options.lang;
    o["services"] = options.services;
    if (options.dev) o["dev"] = true;
    if (options.unattended) o["unattended"] = *options.unattended;
    if (options.hasSafeArea) o["safe_area"] = options.safeArea;
    out_ << nlohmann::json{{"options", o}}.dump() << "\n";
    return true;
}

void InputRecorder::Capture(int frame, const std::vector<PointerEvent>& events) {
    // Also covers a failed Open and calls after Close, so callers need not check whether a
    // recording is running.
    if (!out_.is_open()) return;
    for (const PointerEvent& e : events) {
        nlohmann::json j = {
            {"frame", frame}, {"kind", KindName(e.kind)}, {"x", e.position.x}, {"y", e.position.y}};
        // A line without an id stands for pointer 0.
        if (e.pointerId != 0) j["id"] = e.pointerId;
        out_ << j.dump() << "\n";
    }
}

void InputRecorder::CaptureStep(int frame, float step) {
    // The exact comparison is intended: only a step identical to the constant may be dropped. A
    // 1/30 s frame gets a line, while a headless run at the fixed step writes none.
    if (!out_.is_open() || step == kFixedFrameTime) return;
    out_ << nlohmann::json{{"frame", frame}, {"step", step}}.dump() << "\n";
}

void InputRecorder::Close(int frames) {
    if (!out_.is_open()) return;
    // The doubled inner braces make an object; with single ones the library would build the list
    // ["frames", N].
    out_ << nlohmann::json{{"options", {{"frames", frames}}}}.dump() << "\n";
    out_.close();
}

bool ApplyRecordedOptions(Options& options, std::string* error) {
    if (options.input.empty()) return true;
    InputScript script;
    if (!InputScript::Load(options.input, script, error)) return false;
    const nlohmann::json& r = script.options();
    // The service and screen size fields have no unset state, so a value equal to its default
    // counts as not given.
    const Options defaults;
    if (!options.seed && r.contains("seed")) options.seed = r["seed"].get<unsigned long long>();
    if (!options.level && r.contains("level")) options.level = r["level"].get<int>();
    if (!options.levels && r.contains("levels")) options.levels = r["levels"].get<int>();
    if (!options.frames && r.contains("frames")) options.frames = r["frames"].get<int>();
    if (options.lang.empty() && r.contains("lang")) options.lang = r["lang"].get<std::string>();
    if (options.services == defaults.services && r.contains("services"))
        options.services = r["services"].get<std::string>();
    if (!options.dev && r.contains("dev")) options.dev = r["dev"].get<bool>();
    if (!options.unattended && r.contains("unattended"))
        options.unattended = r["unattended"].get<bool>();
    // Width and height are taken as a pair: changing either on the command line keeps both from
    // being replaced.
    if (options.screenWidth == defaults.screenWidth &&
        options.screenHeight == defaults.screenHeight && r.contains("screen")) {
        const std::string screen = r["screen"].get<std::string>();
        int w = 0, h = 0;
        // "540x960" gives w = 540 and h = 960. Text that does not parse, or a side below 16,
        // leaves the current size without an error.
        if (std::sscanf(screen.c_str(), "%dx%d", &w, &h) == 2 && w >= 16 && h >= 16) {
            options.screenWidth = w;
            options.screenHeight = h;
        }
    }
    if (!options.hasSafeArea && r.contains("safe_area")) {
        for (int i = 0; i < 4; ++i) options.safeArea[i] = r["safe_area"][i].get<int>();
        options.hasSafeArea = true;
    }
    // Checked last because the screen and the insets may come from different sources, such as
    // recorded insets on a screen given by the command line. On failure the options filled in so
    // far stay changed.
    if (options.hasSafeArea && !SafeAreaFits(options)) {
        if (error)
            *error = fmt::format("the safe area leaves no room on a {}x{} screen",
                                 options.screenWidth, options.screenHeight);
        return false;
    }
    return true;
}

}  // namespace rg::app
