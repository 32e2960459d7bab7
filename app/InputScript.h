#pragma once
// Scripted pointer events (--input FILE): one JSON object per line,
//   {"frame": 120, "kind": "down", "x": 540, "y": 700}
//   {"time": 2.5, "kind": "move", "x": 600, "y": 720, "id": 0}
// "frame" is the frame number, "time" real seconds since the start (one of the
// two); "kind" is down, move, up or cancel (a finger taken away, never a tap);
// x and y are screen pixels from the bottom-left; "id" (default 0) the finger.
// Blank lines and lines starting with # are skipped. Events are pushed into
// Input before the frame they belong to, in file order. A line {"frame": 120,
// "step": 0.0171} gives that frame's time step in seconds (--record writes one
// for each frame of a window, whose steps follow the clock); in a replay every
// other frame takes the fixed step of a headless frame. A line {"options":
// {...}} (as --record writes) carries the options of the recorded run: "seed",
// "level", "levels" and "frames" (whole numbers), "screen" ("WxH"), "lang",
// "services" (desktop or test), "dev" and "unattended" (true or false: whether
// the run's videos closed by themselves) and "safe_area" (four whole numbers,
// as --safe-area); later lines add to earlier ones.
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Input.h"

namespace rg::app {

struct ScriptedPointer {
    int frame = -1;    // >= 0 when given by frame
    double time = -1;  // >= 0 when given by time
    PointerEvent event;
};

class InputScript {
  public:
    // Parses the text; on a bad line returns false with "line N: why".
    static bool Parse(const std::string& text, InputScript& out, std::string* error);
    static bool Load(const std::string& path, InputScript& out, std::string* error);

    // The recorded time step of `frame`, or `otherwise` when none is.
    float StepAt(int frame, float otherwise) const;
    // Pushes the events due by `frame` / `realTime` that were not pushed yet.
    void Feed(int frame, double realTime);

    const std::vector<ScriptedPointer>& events() const { return events_; }
    bool finished() const { return next_ >= events_.size(); }
    // The recorded options (an empty object when the file has none).
    const nlohmann::json& options() const { return options_; }

  private:
    std::vector<ScriptedPointer> events_;
    std::unordered_map<int, float> steps_;  // frame -> recorded time step
    nlohmann::json options_ = nlohmann::json::object();
    size_t next_ = 0;
};

}  // namespace rg::app
