#pragma once
// One pass of the main loop, the sleep before it left to the front end (about 16 ms a pass):
// the tone-queue step on every pass, then a render pass and an event pass in turn, the first
// pass rendering.

namespace newcomer {

class Runtime;
class ProgramWindow;

class MainLoopPass {
  public:
    MainLoopPass(Runtime& rt, ProgramWindow& window) : rt_(rt), window_(window) {}

    // Returns false, without doing anything more, when the program is to shut down: it asked to
    // close, or the window was closed (the rest of the window's events then stay unread).
    bool run();

  private:
    Runtime& rt_;
    ProgramWindow& window_;
    bool render_pass_ = false;
};

}  // namespace newcomer
