/*
 * Wires scripted input, the bot, the recorder and either a multi-level loop or a single battle
 * summary around the frame loop. The constructor builds the parts the options ask for, Hooks runs
 * them in a fixed order each frame, and Finish turns the outcome into an exit code. A failing
 * constructor returns early with ok() false and later parts unmade, so Hooks and Finish are for a
 * session that is ok.
 */
#include "app/BattleSession.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/core/progress/GameData.h"

namespace rg::app {

// A --level the store would clamp would start another level than the one asked for.
static_assert(kMaxLevel == game::GameData::kMaxLevel);

BattleSession::BattleSession(const Options& options, Engine& engine)
    : loopOptions_(options), autoplay_(options.autoplay) {
    // Set before the summary is made below, since that reads the level back from the same store.
    if (options.level) game::GameData::Instance().Level(*options.level);
    if (!options.input.empty()) {
        InputScript script;
        std::string error;
        if (!InputScript::Load(options.input, script, &error)) {
            std::fprintf(stderr, "rearguard: --input %s\n", error.c_str());
            ok_ = false;
            return;
        }
        script_ = std::move(script);
    }
    if (!options.record.empty()) {
        std::string error;
        if (!recorder_.emplace().Open(options.record, options, &error)) {
            std::fprintf(stderr, "rearguard: --record %s\n", error.c_str());
            ok_ = false;
            return;
        }
    }
    if (autoplay_) {
        bot_ = std::make_unique<Autoplay>(options.bot == "thrifty" ? BotPolicy::Thrifty
                                                                   : BotPolicy::Player);
        if (!loopOptions_.frames) {
            // A huge --levels caps the run at the most frames an int counts.
            const long long cap =
                static_cast<long long>(kAutoplayFrameCap) * options.levels.value_or(1);
            // One level gets 72000 frames and ten get 720000. The product is taken in long long
            // because from 29827 levels on it no longer fits a 32-bit int.
            loopOptions_.frames = int(std::min<long long>(cap, std::numeric_limits<int>::max()));
        }
    }
    if (options.levels) {
        loop_ = std::make_unique<LevelLoop>(engine, *options.levels);
        if (!options.report.empty()) {
            std::string error;
            if (!report_.Open(options.report, &error)) {
                std::fprintf(stderr, "rearguard: --report %s\n", error.c_str());
                ok_ = false;
                return;
            }
            loop_->SetReport(&report_);
        }
        // summary_ stays null in a --levels run, so the hook and Finish look at loop_ first.
        return;
    }
    summary_ = std::make_unique<BattleSummary>(game::GameData::Instance().Level());
}

FrameLoopHooks BattleSession::Hooks(Engine& engine) {
    FrameLoopHooks hooks;
    hooks.beforeTick.push_back([this, &engine](int frame) {
        if (script_) script_->Feed(frame, engine.time().unscaledTime);
        // Once the last level is over the bot stops, so the garage settles as it was left.
        if (bot_ && !(loop_ && loop_->done())) bot_->BeforeTick(engine, frame);
        // Every source has pushed this frame's events (the window's came first).
        if (recorder_) recorder_->Capture(frame, Input::pointerEvents());
        framesRun_ = frame + 1;
        if (loop_) {
            loop_->BeforeTick();
            return;
        }
        // The counter moves only once the battle has ended, so the run quits on the 151st frame
        // counted, the first above 150.
        if (autoplay_ && summary_->ended() && ++framesSinceEnd_ > kFramesAfterEnd)
            Application::Quit();
    });
    hooks.frameStep.push_back([this](int frame, float& step) {
        // A replay ticks each frame as the recorded run did.
        if (script_) step = script_->StepAt(frame, kFixedFrameTime);
        // Taken after the script has set the step, so a recording made during a replay holds the
        // replayed step.
        if (recorder_) recorder_->CaptureStep(frame, step);
    });
    return hooks;
}

int BattleSession::Finish(int loopExitCode) {
    if (recorder_) recorder_->Close(framesRun_);
    // An unfinished loop gives 4 only when the frame loop returned 0; any other code from it is
    // passed on unchanged.
    if (loop_) return !loop_->Finish() && loopExitCode == 0 ? kUnfinishedExitCode : loopExitCode;
    if (summary_->ended()) {
        std::printf("%s\n", FormatSummaryLine(summary_->Result()).c_str());
        std::fflush(stdout);
    } else if (autoplay_) {
        log::Error("autoplay: the battle did not end within the run");
        if (loopExitCode == 0) return kUnfinishedExitCode;
    }
    return loopExitCode;
}

}  // namespace rg::app
