// SPDX-License-Identifier: GPL-2.0-or-later
// Errors, the statement check and the report box, the holds and the game thread's final stop.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "services/core/exit_statuses.h"
#include "services/core/lifecycle.h"
#include "services/core/platform.h"
#include "tests/support/poll_until.h"

namespace newcomer {
namespace {

using testing::poll_until;

// Runs `body` as the game thread would, noting whether it ended through end().
class GameBodyThread {
  public:
    // The thread starts while the members are being built and runs `body` through a captured
    // `this` and a reference to `life`, so `life` must outlive this object. In the tests it is
    // declared first and therefore destroyed last.
    GameBodyThread(Lifecycle& life, std::function<void()> body)
        : thread_([this, &life, body = std::move(body)] {
              // Called from the new thread itself and before `body`, so that everything `body`
              // calls already runs on the registered game thread.
              life.set_game_thread();
              try {
                  body();
                  returned_.store(true);
              } catch (const GameThreadExit&) {
                  ended_.store(true);
              }
          }) {}
    // Blocks until `body` has returned or thrown GameThreadExit. A test must therefore release the
    // thread, by an answer, a cleared hold or request_stop(), before this object goes out of
    // scope.
    ~GameBodyThread() { thread_.join(); }
    bool ended() const { return ended_.load(); }
    bool returned() const { return returned_.load(); }

  private:
    // Written by the game thread and polled by the test thread, hence atomic.
    std::atomic<bool> ended_{false};
    std::atomic<bool> returned_{false};
    // Must stay the last member: members are initialised in declaration order, so both flags exist
    // before the thread that writes them starts.
    std::thread thread_;
};

TEST(Lifecycle, FirstErrorWinsAndNonPositiveBecomesFive) {
    // In {0, 9, 5} the 0 is stored as 5, and the 9 then finds an error pending and is ignored. In
    // {9, 0, 9} the later 0 doesn't clear the first error either.
    const struct {
        int first, second, pending;
    } cases[] = {{53, 62, 53}, {0, 9, 5}, {-7, 52, 5}, {9, 0, 9}};
    for (const auto& c : cases) {
        Lifecycle life;
        life.error(static_cast<ErrorNumber>(c.first));
        life.error(static_cast<ErrorNumber>(c.second));
        EXPECT_EQ(life.pending_error(), c.pending);
        EXPECT_TRUE(life.check_raised());
    }
}

TEST(Lifecycle, CheckWithoutAnythingPendingDoesNothing) {
    Lifecycle life;
    life.check(1);
    EXPECT_FALSE(life.box.is_open());
    // The line given to check() is recorded only when there is an error to report, so it stays 0
    // here.
    EXPECT_EQ(life.error_line(), 0u);
}

TEST(Lifecycle, YesContinuesWithTheNextStatement) {
    Lifecycle life;
    // Declared outside the inner scope, whose end joins the game thread; the checks after it see
    // the final state.
    std::atomic<int> reached{0};
    {
        GameBodyThread game(life, [&] {
            life.error(ErrorNumber::file_not_found);
            life.check(198);
            reached = 1;
            life.check(199);  // nothing pending any more
            reached = 2;
        });
        ASSERT_TRUE(poll_until([&] { return life.box.is_open(); }));
        const auto box = life.box.current();
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->caption, "Unhandled Error #53");
        EXPECT_EQ(box->text, "Line:198\nFile not found\nContinue?");
        EXPECT_EQ(box->buttons, BoxButtons::yes_no);
        // check(198) doesn't return while the box is open.
        EXPECT_EQ(reached.load(), 0);
        life.box.answer(BoxAnswer::yes);
        // Nobody answers a second box, so reaching 2 shows that Yes cleared the error and
        // check(199) passed straight through.
        ASSERT_TRUE(poll_until([&] { return reached.load() == 2; }));
    }
    EXPECT_EQ(life.pending_error(), 0);
    // Still the line of the reported error; the later check(199) left it alone.
    EXPECT_EQ(life.error_line(), 198u);
    EXPECT_FALSE(life.close_requested());
}

TEST(Lifecycle, NoClosesTheProgramWithStatusZero) {
    Lifecycle life;
    std::atomic<bool> continued{false};
    GameBodyThread game(life, [&] {
        life.error(ErrorNumber::input_past_end_of_file);
        life.check(200);
        continued = true;
    });
    ASSERT_TRUE(poll_until([&] { return life.box.is_open(); }));
    life.box.answer(BoxAnswer::no);
    ASSERT_TRUE(poll_until([&] { return life.close_requested(); }));
    EXPECT_FALSE(game.ended()) << "the game thread ended before the stop";  // it waits in end()
    // Releases the wait in end(), which then leaves `body` by throwing GameThreadExit.
    life.request_stop();
    ASSERT_TRUE(poll_until([&] { return game.ended(); }));
    // The exception leaves from inside check(), so the statement after it never runs.
    EXPECT_FALSE(continued.load());
    EXPECT_EQ(life.exit_status(), 0);
}

TEST(Lifecycle, StopWhileTheBoxIsOpenEndsTheGameThread) {
    Lifecycle life;
    GameBodyThread game(life, [&] {
        life.error(ErrorNumber::file_not_found);
        life.check(198);
    });
    ASSERT_TRUE(poll_until([&] { return life.box.is_open(); }));
    life.request_stop();
    ASSERT_TRUE(poll_until([&] { return game.ended(); }));
    // No answer was given: the stop alone takes the box down.
    EXPECT_FALSE(life.box.is_open());
}

TEST(Lifecycle, HoldsWaitUntilEveryBitIsCleared) {
    Lifecycle life;
    std::atomic<int> passed{0};
    // Both bits are set before the thread starts, so its first check() already meets them.
    life.set_suspend(kSuspendPause);
    life.set_suspend(kSuspendMusic);
    GameBodyThread game(life, [&] {
        life.check(12);
        passed = 1;
    });
    // The game stays held while any bit is set; it goes on when the last one clears.
    ASSERT_TRUE(poll_until([&] { return life.check_raised() == false; }));
    life.clear_suspend(kSuspendPause);
    // The music bit still holds the game after the pause bit is cleared.
    EXPECT_EQ(passed.load(), 0);
    life.clear_suspend(kSuspendMusic);
    ASSERT_TRUE(poll_until([&] { return passed.load() == 1; }));
}

TEST(Lifecycle, StopWhileHeldEndsTheGameThread) {
    Lifecycle life;
    // This bit is never cleared, so only the stop can let the game thread go.
    life.set_suspend(kSuspendMusic);
    GameBodyThread game(life, [&] { life.check(3); });
    ASSERT_TRUE(poll_until([&] { return life.check_raised() == false; }));
    life.request_stop();
    ASSERT_TRUE(poll_until([&] { return game.ended(); }));
}

TEST(Lifecycle, ExitProgramOnTheGameThreadAsksForAnOrderlyShutdown) {
    Lifecycle life;
    GameBodyThread game(life, [&] { life.exit_program(exit_status::kAudioUnavailable); });
    ASSERT_TRUE(poll_until([&] { return life.close_requested(); }));
    // Read as soon as the close request is seen, so exit_program() has to store the status before
    // it raises the request.
    EXPECT_EQ(life.exit_status(), exit_status::kAudioUnavailable);
    life.request_stop();
    ASSERT_TRUE(poll_until([&] { return game.ended(); }));
}

TEST(Lifecycle, CriticalErrorOnTheGameThreadShowsAnOkBoxThenCloses) {
    Lifecycle life;
    // There is no check() in this body: error() itself opens the box for 505, which the caption
    // shows as #5.
    GameBodyThread game(life, [&] { life.error(static_cast<ErrorNumber>(505)); });
    ASSERT_TRUE(poll_until([&] { return life.box.is_open(); }));
    const auto box = life.box.current();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, "Critical Error #5");
    EXPECT_EQ(box->text, "Out of memory");
    EXPECT_EQ(box->buttons, BoxButtons::ok);
    life.box.answer(BoxAnswer::ok);
    ASSERT_TRUE(poll_until([&] { return life.close_requested(); }));
    life.request_stop();
    ASSERT_TRUE(poll_until([&] { return game.ended(); }));
    // Closing after a critical error still leaves status 0, as answering No does.
    EXPECT_EQ(life.exit_status(), 0);
}

TEST(Platform, FolderOfThePath) {
    // The separator before the file name is dropped, except where it is the root itself:
    // "/newcomer" gives "/". A bare drive prefix is kept with its colon, and a name without any
    // folder gives an empty string.
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/usr/games/newcomer/newcomer", "/usr/games/newcomer"},
        {"/newcomer", "/"},
        {"C:\\GAMES\\NEWCOMER.EXE", "C:\\GAMES"},
        {"C:NEWCOMER.EXE", "C:"},
        {"newcomer", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::folder_of(c.path), c.folder) << c.path;
}

}  // namespace
}  // namespace newcomer
