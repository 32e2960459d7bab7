#pragma once
// What the command line adds around a battle: --level (the progress store's
// level, and the battle scene as the first scene), --input (scripted pointer
// events), --autoplay (the bot) and the summary line printed when a battle
// has ended, and --record (every frame's pointer events and time step).
// With --autoplay the run stops shortly after the level's end screen has
// opened.
#include <memory>
#include <optional>

#include "app/Autoplay.h"
#include "app/BattleSummary.h"
#include "app/FrameLoop.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/LevelLoop.h"
#include "app/Options.h"

namespace rg {
class Engine;
}

namespace rg::app {

class BattleSession {
  public:
    // An autoplay run without --frames gives up after this many frames.
    static constexpr int kAutoplayFrameCap = 20 * 60 * 60;
    // Frames between the level's end and the end of an autoplay run, long
    // enough for the end screen to open.
    static constexpr int kFramesAfterEnd = 150;
    // Exit code of an autoplay run whose battle did not end.
    static constexpr int kUnfinishedExitCode = 4;

    // `engine` is where the scenes of the run load (the --levels loop
    // follows them).
    BattleSession(const Options& options, Engine& engine);

    // False when --input could not be read (the reason is printed).
    bool ok() const { return ok_; }
    // The options the frame loop runs with (an autoplay run is not cut
    // short by the default headless frame count).
    const Options& LoopOptions() const { return loopOptions_; }
    FrameLoopHooks Hooks(Engine& engine);
    // Prints the summary line (when a battle ended) and returns the exit code.
    int Finish(int loopExitCode);

  private:
    Options loopOptions_;
    bool ok_ = true;
    bool autoplay_ = false;
    std::optional<InputScript> script_;
    std::unique_ptr<Autoplay> bot_;
    std::unique_ptr<BattleSummary> summary_;
    // --levels: the loop's summaries replace the single battle's.
    std::unique_ptr<LevelLoop> loop_;
    BattleReport report_;
    std::optional<InputRecorder> recorder_;
    int framesRun_ = 0;
    int framesSinceEnd_ = 0;
};

}  // namespace rg::app
