// SPDX-License-Identifier: GPL-2.0-or-later
// What the narration tells for a few short key sequences of the real game (its own text
// files), compared with the transcripts kept in tests/data/narration: the same files that the
// desktop's speech and the page's log are compared with. Each key is pressed only once the
// game waits for it, so every run tells the same.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/support/file_table_fixture.h"
#include "tests/support/narrated_game.h"
#include "tests/support/transcript.h"

namespace newcomer::testing {
namespace {

struct KeySequence {
    const char* what;  // the transcript's name
    std::function<void(TempWorkFolder&)> prepare;
    std::function<::testing::AssertionResult(NarratedGame&)> keys;
};

void PrintTo(const KeySequence& sequence, std::ostream* out) {
    *out << sequence.what;
}

const KeySequence kSequences[] = {
    {"title", {}, [](NarratedGame&) { return ::testing::AssertionSuccess(); }},
    {"main_menu_wrap",
     {},
     [](NarratedGame& game) {
         for (int i = 0; i < 3; ++i) {
             if (auto pressed = game.press(sdlk::down); !pressed) return pressed;
         }
         return game.press(sdlk::up);
     }},
    {"story_page",
     {},
     [](NarratedGame& game) {
         if (auto pressed = game.press(sdlk::enter, 13); !pressed) return pressed;
         if (auto pressed = game.press(sdlk::space, ' '); !pressed) return pressed;
         return game.press(sdlk::escape, 27);
     }},
    {"quit_prompt",
     {},
     [](NarratedGame& game) {
         for (const auto key : {sdlk::down, sdlk::down}) {
             if (auto pressed = game.press(key); !pressed) return pressed;
         }
         if (auto pressed = game.press(sdlk::enter, 13); !pressed) return pressed;
         if (auto pressed = game.press_char('n'); !pressed) return pressed;
         if (auto pressed = game.press(sdlk::escape, 27); !pressed) return pressed;
         if (auto pressed = game.press_char('y'); !pressed) return pressed;
         return game.press(sdlk::space, ' ');
     }},
    {"error_report", [](TempWorkFolder& folder) { folder.remove("9.TXT"); },
     [](NarratedGame& game) {
         if (auto pressed = game.press(sdlk::down); !pressed) return pressed;
         if (auto pressed = game.press(sdlk::enter, 13); !pressed) return pressed;
         return game.answer(BoxAnswer::no);
     }},
};

// Each sequence told on the game thread, on the narration's own thread and when asked (between
// the game's waits, as the page tells it): the same messages.
class NarrationTranscript : public ::testing::TestWithParam<std::tuple<KeySequence, Telling>> {};

TEST_P(NarrationTranscript, TellsWhatTheTranscriptKeeps) {
    const auto& [sequence, telling] = GetParam();
    NarratedGame game(TextFiles::game, telling);
    if (sequence.prepare) sequence.prepare(game.session.folder);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(sequence.keys(game));
    EXPECT_TRUE(matches_transcript(game.transcript(), sequence.what));
    EXPECT_TRUE(nothing_twice_in_a_row(game.sink.messages()));
    EXPECT_TRUE(game.sink.one_thread());
}

INSTANTIATE_TEST_SUITE_P(
    KeySequences, NarrationTranscript,
    ::testing::Combine(::testing::ValuesIn(kSequences),
                       ::testing::Values(Telling::on_the_game_thread, Telling::on_its_own_thread,
                                         Telling::when_asked)),
    [](const ::testing::TestParamInfo<std::tuple<KeySequence, Telling>>& param_info) {
        std::string name;
        for (const char* p = std::get<0>(param_info.param).what; *p != 0; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        }
        switch (std::get<1>(param_info.param)) {
            case Telling::on_the_game_thread:
                return name + "_GameThread";
            case Telling::on_its_own_thread:
                return name + "_OwnThread";
            case Telling::when_asked:
                return name + "_WhenAsked";
        }
        return name;
    });

}  // namespace
}  // namespace newcomer::testing
