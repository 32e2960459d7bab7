#pragma once
// Scripted pointer events (--input FILE): one JSON object per line,
//   {"frame": 120, "kind": "down", "x": 540, "y": 700}
//   {"time": 2.5, "kind": "move", "x": 600, "y": 720, "id": 0}
// "frame" is the frame number, "time" real seconds since the start (one of
// the two); "kind" is down, move or up; x and y are screen pixels from the
// bottom-left; "id" (default 0) the finger. Blank lines and lines starting
// with # are skipped. Events are pushed into Input before the frame they
// belong to, in file order. A line {"options": {...}} (as --record writes)
// carries the options of the recorded run: "seed", "level", "levels" and
// "frames" (whole numbers), "screen" ("WxH"), "lang", "services" (desktop or
// test) and "dev" (true or false); later lines add to earlier ones.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Input.h"

namespace rg::app {

struct ScriptedPointer {
    int frame = -1;      // >= 0 when given by frame
    double time = -1;    // >= 0 when given by time
    PointerEvent event;
};

class InputScript {
public:
    // Parses the text; on a bad line returns false with "line N: why".
    static bool Parse(const std::string& text, InputScript& out, std::string* error);
    static bool Load(const std::string& path, InputScript& out, std::string* error);

    // Pushes the events due by `frame` / `realTime` that were not pushed yet.
    void Feed(int frame, double realTime);

    const std::vector<ScriptedPointer>& events() const { return events_; }
    bool finished() const { return next_ >= events_.size(); }
    // The recorded options (an empty object when the file has none).
    const nlohmann::json& options() const { return options_; }

private:
    std::vector<ScriptedPointer> events_;
    nlohmann::json options_ = nlohmann::json::object();
    size_t next_ = 0;
};

}  // namespace rg::app
