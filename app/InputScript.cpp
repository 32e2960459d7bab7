#include "app/InputScript.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace rg::app {

bool InputScript::Parse(const std::string& text, InputScript& out, std::string* error) {
    out = InputScript();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = fmt::format("line {}: {}", number, why);
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        ScriptedPointer p;
        const bool hasFrame = j.contains("frame"), hasTime = j.contains("time");
        if (hasFrame == hasTime) return fail("needs exactly one of \"frame\" and \"time\"");
        if (hasFrame) {
            if (!j["frame"].is_number_integer() || j["frame"].get<long long>() < 0)
                return fail("\"frame\" must be a whole number >= 0");
            p.frame = j["frame"].get<int>();
        } else {
            if (!j["time"].is_number() || j["time"].get<double>() < 0) return fail("\"time\" must be a number >= 0");
            p.time = j["time"].get<double>();
        }
        const std::string kind = j.value("kind", "");
        if (kind == "down") p.event.kind = PointerEvent::Kind::Down;
        else if (kind == "move") p.event.kind = PointerEvent::Kind::Move;
        else if (kind == "up") p.event.kind = PointerEvent::Kind::Up;
        else return fail("\"kind\" must be down, move or up");
        if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
            return fail("needs numbers \"x\" and \"y\"");
        p.event.position = Vec2(j["x"].get<float>(), j["y"].get<float>());
        if (j.contains("id")) {
            if (!j["id"].is_number_integer()) return fail("\"id\" must be a whole number");
            p.event.pointerId = j["id"].get<int>();
        }
        out.events_.push_back(p);
    }
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    if (!Parse(ss.str(), out, error)) {
        if (error) *error = path + ": " + *error;
        return false;
    }
    return true;
}

void InputScript::Feed(int frame, double realTime) {
    // In file order: an event waits until every earlier one has been pushed.
    while (next_ < events_.size()) {
        const ScriptedPointer& p = events_[next_];
        const bool due = p.frame >= 0 ? p.frame <= frame : p.time <= realTime + 1e-9;
        if (!due) break;
        Input::Push(p.event);
        ++next_;
    }
}

}  // namespace rg::app
