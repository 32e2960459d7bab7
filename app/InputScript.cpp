/*
 * Turns a script of one JSON object per line into pointer events, time steps by frame and a merged
 * options object, then hands the events out as a run advances. Load reads a file and passes its
 * text to Parse, which starts from an empty script and stops at the first bad line. During a run,
 * StepAt is a plain lookup, while Feed moves a cursor through the event list, so an event is
 * pushed once and the events stay in file order.
 */
#include "app/InputScript.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace rg::app {

namespace {

// The longest frame a recording can hold: an hour, far past any stall of a
// window's frame (a scene loading on a busy machine takes seconds).
constexpr double kLongestStep = 3600.0;

// A JSON whole number within [0, INT_MAX], the range of frames and fingers.
std::optional<int> WholeNumber(const nlohmann::json& v) {
    // A number written with a fraction or exponent, such as 120.0, is stored as floating point and
    // refused here.
    if (!v.is_number_integer()) return std::nullopt;
    // Values above the signed 64-bit range would come out negative if read as int64, so unsigned
    // ones are compared in their own type. For instance 3000000000 is above 2147483647 and gives
    // nullopt.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > std::uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return int(n);
    }
    const auto n = v.get<std::int64_t>();
    if (n < 0 || n > std::numeric_limits<int>::max()) return std::nullopt;
    return int(n);
}

// A screen coordinate: any JSON number that a float can hold.
std::optional<float> Coordinate(const nlohmann::json* v) {
    if (!v || !v->is_number()) return std::nullopt;
    const double d = v->get<double>();
    // The check precedes the cast because converting a double outside float's range is undefined:
    // 1e39 is refused. The negated form refuses NaN too.
    if (!(std::abs(d) <= double(std::numeric_limits<float>::max()))) return std::nullopt;
    return float(d);
}

// The pointer refers into `j` and is valid while `j` lives. A key whose value is JSON null still
// counts as present, so it fails the later type check instead of taking a default.
const nlohmann::json* Field(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Why a recorded options object is not usable, or "" when it is.
std::string CheckOptions(const nlohmann::json& o) {
    if (!o.is_object()) return "\"options\" must be an object";
    // The seed may be larger than an int, hence no WholeNumber. Each key is looked up with
    // contains first, since operator[] on a const object requires the key to exist.
    if (o.contains("seed") &&
        !(o["seed"].is_number_unsigned() ||
          (o["seed"].is_number_integer() && o["seed"].get<std::int64_t>() >= 0)))
        return "option \"seed\" must be a whole number >= 0";
    // Each key carries its own lower bound: "frames" of 0 passes, "levels" of 0 does not.
    for (const auto& [key, least] : {std::pair{"frames", 0}, {"level", 1}, {"levels", 1}}) {
        if (!o.contains(key)) continue;
        const auto n = WholeNumber(o[key]);
        if (!n || *n < least)
            return fmt::format("option \"{}\" must be a whole number >= {}", key, least);
    }
    for (const char* key : {"screen", "lang", "services"}) {
        if (o.contains(key) && !o[key].is_string())
            return fmt::format("option \"{}\" must be a string", key);
    }
    if (o.contains("services") && o["services"] != "desktop" && o["services"] != "test")
        return "option \"services\" must be desktop or test";
    if (o.contains("safe_area")) {
        const nlohmann::json& a = o["safe_area"];
        // `whole` also guards the loop, so elements are read from an array of exactly four and the
        // first bad one ends it.
        bool whole = a.is_array() && a.size() == 4;
        for (size_t i = 0; whole && i < 4; ++i) whole = WholeNumber(a[i]).has_value();
        if (!whole) return "option \"safe_area\" must be four whole numbers >= 0";
    }
    for (const char* key : {"dev", "unattended"}) {
        if (o.contains(key) && !o[key].is_boolean())
            return fmt::format("option \"{}\" must be true or false", key);
    }
    // Keys not tested above are accepted and merged as they stand.
    return "";
}

}  // namespace

bool InputScript::Parse(const std::string& text, InputScript& out, std::string* error) {
    // Clears old content and the cursor. After a failure `out` holds what the lines before the bad
    // one gave.
    out = InputScript();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = fmt::format("line {}: {}", number, why);
        return false;
    };
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the reported number matches a text editor's.
        ++number;
        // Load reads in binary, so a CRLF file leaves a trailing \r that must count as blank.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // The false argument turns exceptions off; bad syntax yields a discarded value.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        if (j.contains("options")) {
            if (std::string why = CheckOptions(j["options"]); !why.empty()) return fail(why);
            // Merges by top-level key: a repeated key takes the later value, other keys stay.
            out.options_.update(j["options"]);
            continue;
        }
        ScriptedPointer p;
        const nlohmann::json* frame = Field(j, "frame");
        const nlohmann::json* time = Field(j, "time");
        // Equal truth values mean both keys or neither are there.
        if (bool(frame) == bool(time)) return fail("needs exactly one of \"frame\" and \"time\"");
        if (frame) {
            const auto n = WholeNumber(*frame);
            if (!n) return fail("\"frame\" must be a whole number >= 0");
            p.frame = *n;
        } else {
            if (!time->is_number() || !(time->get<double>() >= 0))
                return fail("\"time\" must be a number >= 0");
            // `p.frame` stays -1, which tells Feed to go by time.
            p.time = time->get<double>();
        }
        const nlohmann::json* kind = Field(j, "kind");
        if (const nlohmann::json* step = Field(j, "step")) {
            if (!frame || kind)
                return fail("a \"step\" line takes a \"frame\", and no \"time\" or \"kind\"");
            if (!step->is_number() ||
                !(step->get<double>() > 0 && step->get<double>() <= kLongestStep))
                return fail("\"step\" must be a number of seconds above 0 and at most 3600");
            // A second step for the same frame replaces the first.
            out.steps_[p.frame] = float(step->get<double>());
            continue;
        }
        // A missing or non-string kind becomes "", which matches no name and ends in the error
        // below.
        const std::string name = kind && kind->is_string() ? kind->get<std::string>() : "";
        if (name == "down")
            p.event.kind = PointerEvent::Kind::Down;
        else if (name == "move")
            p.event.kind = PointerEvent::Kind::Move;
        else if (name == "up")
            p.event.kind = PointerEvent::Kind::Up;
        else if (name == "cancel")
            p.event.kind = PointerEvent::Kind::Cancel;
        else
            return fail("\"kind\" must be down, move, up or cancel");
        const auto x = Coordinate(Field(j, "x")), y = Coordinate(Field(j, "y"));
        if (!x || !y) return fail("needs numbers \"x\" and \"y\"");
        p.event.position = Vec2(*x, *y);
        if (const nlohmann::json* id = Field(j, "id")) {
            const auto n = WholeNumber(*id);
            if (!n) return fail("\"id\" must be a whole number >= 0");
            p.event.pointerId = *n;
        }
        out.events_.push_back(p);
    }
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string* error) {
    // A folder opens like a file on some systems and then reads as empty.
    std::error_code ec;
    // With `ec` a path that cannot be examined does not throw; it falls through to the open below,
    // which reports it.
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = path + " is a folder, not a script file";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    if (f) ss << f.rdbuf();
    // Tests `f`, not `ss`: inserting an empty file sets the fail bit on `ss`, yet an empty file is
    // a valid script without events.
    if (!f || f.bad()) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    if (!Parse(ss.str(), out, error)) {
        if (error) *error = path + ": " + *error;
        return false;
    }
    return true;
}

float InputScript::StepAt(int frame, float otherwise) const {
    const auto it = steps_.find(frame);
    return it == steps_.end() ? otherwise : it->second;
}

void InputScript::Feed(int frame, double realTime) {
    // In file order: an event waits until every earlier one has been pushed.
    while (next_ < events_.size()) {
        const ScriptedPointer& p = events_[next_];
        // The small slack lets a time that rounding left just short of the mark count as reached.
        // With events at frame 5 and then frame 3, frame 3 pushes nothing and frame 5 pushes both.
        const bool due = p.frame >= 0 ? p.frame <= frame : p.time <= realTime + 1e-9;
        if (!due) break;
        Input::Push(p.event);
        ++next_;
    }
}

}  // namespace rg::app
