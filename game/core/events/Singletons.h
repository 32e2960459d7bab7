#pragma once
// Every game singleton notes how to drop its instance when it first makes
// (or adopts) one, so that one call drops all of them, newest first: the
// game's reset does not need a list of the singleton types to stay complete.
namespace rg::game {

class Singletons {
  public:
    // Remembers `drop` (once, however often it is given).
    static void Track(void (*drop)());
    // Calls every remembered drop, newest first, and forgets them. A
    // singleton made again by a drop's side effects is dropped too.
    static void DropAll();
};

}  // namespace rg::game
