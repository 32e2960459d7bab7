/*
 * Each hook passes through Add, which appends "name.hook" to a CallLog owned by the test; the test
 * then compares the whole log or queries it with Count and IndexOf. The log is held by reference,
 * so it must outlive the component.
 */
#pragma once
// A component that writes each lifecycle call into a shared log, for tests
// of call order.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace rg::test {

using CallLog = std::vector<std::string>;

class Recorder : public Component {
  public:
    Recorder(CallLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnCreate() override { Add("OnCreate"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override {
        Add("Update");
        // Runs after the entry is logged, so whatever the callback logs follows this component's
        // own Update.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

    std::function<void()> onUpdate;

  private:
    void Add(const char* what) { log_.push_back(name_ + "." + what); }
    CallLog& log_;
    std::string name_;
};

inline int Count(const CallLog& log, const std::string& entry) {
    return int(std::count(log.begin(), log.end(), entry));
}

// A missing entry gives log.size(), which compares as later than any entry present.
inline size_t IndexOf(const CallLog& log, const std::string& entry) {
    return size_t(std::find(log.begin(), log.end(), entry) - log.begin());
}

}  // namespace rg::test
