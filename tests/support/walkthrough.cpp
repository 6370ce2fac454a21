// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/walkthrough.h"

namespace newcomer::testing {
namespace {

// A blow costs the player at most 5: with this much strength an exchange cannot be lost.
constexpr int kSafeStrength = 5;
// Strength enough, in most runs, to beat the revived second opponent without a visit to the
// nurse, which would revive it once more.
constexpr int kStrengthForRevivedOpponent = 25;
// More exchanges than any run of the generator needs; a bound, so that a fault cannot fight on
// for ever.
constexpr int kMaxExchanges = 200;

// --- The places on the way, as they show once their menu waits -------------------------------

// The first HALLWAY: " SEE NURSE " is offered while the strength is below 12.
const Stop kHallway{" HALLWAY ", 1, 5, {" GO NORTH ", " GO SOUTH ", " CRY "}};
// The way back from the first opponent ends here. That way is walked only to see the nurse, with a
// strength below kSafeStrength and so well below 12, which is why her option is always expected.
const Stop kHallwayWeak{" HALLWAY ", 1, 5, {" GO NORTH ", " GO SOUTH ", " CRY ", " SEE NURSE "}};
const Stop kIntersection{
    " INTERSECTION ", 18, 22, {" GO NORTH ", " GO SOUTH ", " GO EAST ", " GO WEST "}};

// The library and its glass case.
const Stop kLibrary{" LIBRARY ", 24, 28, {" GO EAST ", " GO WEST "}};
// The case on the first visit, still whole. Later visits show other lines, so the caller of
// cut_glass_case has to say which of the two stops to expect.
const Stop kGlassCase{" LIBRARY ", 30, 34, {" GO EAST ", " OPEN CASE ", " CUT CASE "}};
const Stop kGlassCaseOpened{" LIBRARY ", 48, 52, {" GO EAST ", " OPEN CASE ", " CUT CASE "}};
const Stop kCaseCut{" LIBRARY ", 42, 46, {" GO EAST ", " OPEN CASE "}};
// Shows the same lines as kGlassCaseOpened; only the menu, here without " CUT CASE ", tells the
// two screens apart.
const Stop kLibraryLeft{" LIBRARY ", 48, 52, {" GO EAST ", " OPEN CASE "}};

// The east wing: the armory, and the locked door to the jewel room.
const Stop kDoorWay{" DOOR WAY ", 54, 57, {" GO EAST ", " GO WEST "}};
const Stop kClassroom{" CLASSROOM ", 59, 62, {" GO WEST ", " GO NORTH "}};
const Stop kArmory{
    " ARMORY ", 64, 68, {" GO NORTH ", " GO SOUTH ", " GET BLACK ONE ", " GET WHITE ONE "}};
// With no options listed, at() checks the title, the lines and the prompt, and leaves the menu
// out.
const Stop kSwordTaken{" ARMORY ", 70, 74, {}, true};
// Also expected when take_jewel passes through again, so the white sword must have been taken
// before that walk.
const Stop kArmoryEmptied{" ARMORY ", 82, 86, {" GO NORTH ", " GO SOUTH ", " GET BLACK ONE "}};
const Stop kNorthClassroom{" CLASSROOM ", 88, 89, {" GO EAST ", " GO SOUTH "}};
// The locked door and the passage behind it set no title of their own.
const Stop kLockedDoor{" CLASSROOM ", 91, 94, {" GO NORTH ", " OPEN DOOR "}};
const Stop kPassage{" CLASSROOM ", 96, 99, {" GO NORTH ", " GO SOUTH "}};
const Stop kJewelRoom{" JEWEL ROOM ", 101, 105, {" GO NORTH ", " GET JEWEL "}};
const Stop kJewelTaken{" JEWEL ROOM ", 107, 111, {" GO NORTH "}};
const Stop kPassageBack{" JEWEL ROOM ", 96, 99, {" GO NORTH ", " GO SOUTH "}};
// The same lines and menu as kLockedDoor, but the title is still that of the jewel room, the last
// place that set one. kPassageBack differs from kPassage in the same way.
const Stop kLockedDoorBack{" JEWEL ROOM ", 91, 94, {" GO NORTH ", " OPEN DOOR "}};

// The north wing keeps the title of its first place.
const Stop kNorthHallway{" HALLWAY ", 117, 118, {" GO NORTH ", " GO SOUTH "}};
const Stop kCorner{" HALLWAY ", 120, 121, {" GO WEST ", " GO SOUTH "}};
const Stop kWestPassage{" HALLWAY ", 123, 127, {" GO EAST ", " GO WEST "}};
const Stop kBeforeFirstOpponent{" HALLWAY ", 129, 132, {" GO NORTH ", " GO EAST "}};
const Stop kFirstOpponent{" HALLWAY ", 134, 138, {" GO NORTH ", " GO SOUTH ", " TALK ", " FIGHT "}};
// The text box keeps the lines of the opponent's menu after a blow, so the prompt is what marks
// this screen.
const Stop kFirstOpponentBlow{" HALLWAY ", 134, 138, {}, true};
// The lost game: the same lines once more, without a prompt, and told from the other screens of
// the fight by its menu.
const Stop kFirstOpponentWins{" HALLWAY ", 134, 138, {" PLAY AGAIN ", " QUIT "}};
// Right after the winning blow the text box still shows the fight.
const Stop kFirstOpponentFalls{" HALLWAY ", 134, 138, {" GO NORTH ", " GO SOUTH "}};
// The same place when the player comes back to it later: the menu is that of kFirstOpponentFalls,
// the lines are others.
const Stop kFirstOpponentBeaten{" HALLWAY ", 152, 156, {" GO NORTH ", " GO SOUTH "}};
const Stop kPastFirstOpponent{" HALLWAY ", 158, 160, {" GO SOUTH ", " GO EAST "}};
const Stop kEastPassage{" HALLWAY ", 162, 164, {" GO EAST ", " GO WEST "}};
const Stop kBeforeSecondOpponent{" HALLWAY ", 166, 170, {" GO NORTH ", " GO WEST "}};
const Stop kSecondOpponent{" HALLWAY ", 172, 176, {" GO NORTH ", " GO SOUTH ", " FIGHT "}};
const Stop kSecondOpponentBlow{" HALLWAY ", 172, 176, {}, true};
const Stop kSecondOpponentWins{" HALLWAY ", 172, 176, {" PLAY AGAIN ", " QUIT "}};
// Serves both right after the winning blow and on the way back from the north, unlike the first
// opponent, which needs two stops for that.
const Stop kSecondOpponentBeaten{" HALLWAY ", 188, 192, {" GO NORTH ", " GO SOUTH "}};
const Stop kPastSecondOpponent{" HALLWAY ", 194, 196, {" GO SOUTH ", " GO EAST ", " GO WEST "}};
const Stop kStoreRoomEntered{" HALLWAY ", 197, 201, {}, true};
const Stop kStoreRoom{" HALLWAY ", 202, 205, {" GO WEST ", " GET ALL ", " GET ONE "}};
const Stop kKeyTaken{" HALLWAY ", 207, 212, {" GO WEST ", " GET ALL ", " GET ONE "}};
const Stop kNorthDoor{" HALLWAY ", 223, 225, {" GO NORTH ", " GO EAST "}};
const Stop kOutside{" HALLWAY ", 233, 237, {}, true};
const Stop kDawn{" HALLWAY ", 239, 241, {}, true};
// The prompt belongs to this stop, so matching it means the prompt has come; win() uses a copy
// without it to catch the words earlier.
const Stop kWelcome{" HALLWAY ", 242, 245, {}, true};
// The game-over menu keeps the last words and their prompt.
const Stop kGameOver{" HALLWAY ", 242, 245, {" PLAY AGAIN ", " QUIT "}, true};

// --- Ways between them -------------------------------------------------------------------------

const std::vector<Move> kHallwayToIntersection{{" GO NORTH ", kIntersection}};

// The last stop is left to the caller, because the same place shows a different menu and text
// while the opponent stands and after it is beaten.
std::vector<Move> intersection_to_first_opponent(const Stop& opponent) {
    return {{" GO NORTH ", kNorthHallway},
            {" GO NORTH ", kCorner},
            {" GO WEST ", kWestPassage},
            {" GO WEST ", kBeforeFirstOpponent},
            {" GO NORTH ", opponent}};
}

// Starts at the first opponent's place, whether it stands or is beaten, since " GO SOUTH " is
// offered in both cases.
const std::vector<Move> kFirstOpponentToHallway{{" GO SOUTH ", kBeforeFirstOpponent},
                                                {" GO EAST ", kWestPassage},
                                                {" GO EAST ", kCorner},
                                                {" GO SOUTH ", kNorthHallway},
                                                {" GO SOUTH ", kIntersection},
                                                {" GO SOUTH ", kHallwayWeak}};

// Starts north of the INTERSECTION at the first opponent's place, and needs that opponent beaten.
std::vector<Move> first_to_second_opponent(const Stop& opponent) {
    return {{" GO NORTH ", kPastFirstOpponent},
            {" GO EAST ", kEastPassage},
            {" GO EAST ", kBeforeSecondOpponent},
            {" GO NORTH ", opponent}};
}

// The first opponent has to be beaten before the second can be reached, so this way always ends at
// its beaten stop.
const std::vector<Move> kSecondToFirstOpponent{{" GO SOUTH ", kBeforeSecondOpponent},
                                               {" GO WEST ", kEastPassage},
                                               {" GO WEST ", kPastFirstOpponent},
                                               {" GO SOUTH ", kFirstOpponentBeaten}};

// `first` is taken by value and grown, so the constant ways passed in stay as they are and can be
// joined again.
std::vector<Move> joined(std::vector<Move> first, const std::vector<Move>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

// Puts the title, the text box and, where options are listed, the menu into one check, so a screen
// passes only when all of them match together. The scene lines come from the game's own text by
// number; the stops hold no wording of it.
ScreenCheck Walkthrough::at(const Stop& stop) const {
    std::vector<ScreenCheck> checks{
        place(stop.place),
        text_box(game_.scene_lines(stop.first_line, stop.last_line), stop.prompt)};
    if (!stop.options.empty()) checks.push_back(menu(stop.options));
    return all_of(std::move(checks));
}

::testing::AssertionResult Walkthrough::walk(const std::vector<Move>& moves) {
    // Stops at the first move that does not show its place, since every later option is chosen
    // from the menu the move before it led to. The options carry their own spaces, which is why
    // the message puts none around them.
    for (const Move& move : moves) {
        if (auto moved = game_.choose(move.option, at(move.then)); !moved) {
            return ::testing::AssertionFailure()
                   << "choosing" << move.option << "did not lead to" << move.then.place
                   << "showing lines " << move.then.first_line << " to " << move.then.last_line
                   << ": " << moved.message();
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Walkthrough::read_story() {
    const std::vector<std::string>& story = game_.story();
    // Gives the line each page starts at. The first page is reached from the menu and the others
    // by a key, so the loop below begins at page 1.
    const std::vector<int> pages = story_page_starts(static_cast<int>(story.size()));
    if (pages.empty()) return ::testing::AssertionFailure() << "the story has no page to read";
    if (auto shown = game_.choose(" READ STORY ", shows_map(story_page(story, pages.front())));
        !shown)
        return shown;
    for (std::size_t page = 1; page < pages.size(); ++page) {
        if (auto shown = game_.any_key(shows_map(story_page(story, pages[page]))); !shown)
            return shown;
    }
    // After the last page the reader asks for a key once more, with the prompt printed again
    // where it stands: the first key changes nothing on the screen. A key read there is kept
    // in the key buffer until taken, so both can go at once.
    game_.harness().pass_prompt();
    return game_.any_key(shows_map(title_screen(kRed)));
}

::testing::AssertionResult Walkthrough::start_game() {
    // Expects the HALLWAY without " SEE NURSE ", so a new game has to begin with a strength of at
    // least 12.
    return game_.choose(" PLAY GAME ", at(kHallway));
}

::testing::AssertionResult Walkthrough::take_shield(int cuts) {
    // Has to be the first visit to the case in a game, as it expects kGlassCase. It begins in the
    // first HALLWAY and ends at the INTERSECTION, where take_sword and strengthen begin.
    if (auto walked = walk(kHallwayToIntersection); !walked) return walked;
    return cut_glass_case(cuts, kGlassCase);
}

::testing::AssertionResult Walkthrough::strengthen(int strength) {
    // The strength is read from the screen, not reckoned from the cuts made, because the fights in
    // between have changed it by amounts this class does not know beforehand.
    const auto shown = game_.screen();
    if (!shown) return ::testing::AssertionFailure() << "the window shows no text screen";
    const auto now = shown_strength(*shown);
    if (!now) return ::testing::AssertionFailure() << "no strength entry\n" << shown->describe();
    // Strong enough already: nothing is played and the player stays at the INTERSECTION.
    if (*now >= strength) return ::testing::AssertionSuccess();
    // Half the gap, rounded up, because a cut adds 2. From 12 to 25 that is (25 - 12 + 1) / 2 = 7
    // cuts, which end at 26; a gap of 1 still takes one cut. The case must have been cut before,
    // hence kGlassCaseOpened.
    return cut_glass_case((strength - *now + 1) / 2, kGlassCaseOpened);
}

::testing::AssertionResult Walkthrough::cut_glass_case(int cuts, const Stop& glass_case) {
    // The first cut is part of the list from the start, so a count below 1 still cuts once. The
    // whole way is laid out first and then walked: for 5 cuts it is 3 moves, 4 times 3 more, and 2
    // to leave, 17 in all.
    std::vector<Move> moves{
        {" GO WEST ", kLibrary}, {" GO WEST ", glass_case}, {" CUT CASE ", kCaseCut}};
    for (int cut = 2; cut <= cuts; ++cut) {
        // The library's menu after a cut offers " OPEN CASE " again, which leads back to the
        // case.
        moves.insert(moves.end(), {{" GO EAST ", kLibraryLeft},
                                   {" OPEN CASE ", kGlassCaseOpened},
                                   {" CUT CASE ", kCaseCut}});
    }
    // Two steps east: the first leaves the case for the library's menu, the second leaves the
    // library.
    moves.insert(moves.end(), {{" GO EAST ", kLibraryLeft}, {" GO EAST ", kIntersection}});
    return walk(moves);
}

::testing::AssertionResult Walkthrough::take_sword() {
    // The walk has to end at the sword, because a prompt waits there, and walk() can only choose
    // from menus.
    if (auto walked = walk({{" GO EAST ", kDoorWay},
                            {" GO EAST ", kClassroom},
                            {" GO NORTH ", kArmory},
                            {" GET WHITE ONE ", kSwordTaken}});
        !walked)
        return walked;
    // The key that answers the prompt brings back the armory's menu, now without " GET WHITE ONE
    // ".
    if (auto taken = game_.any_key(at(kArmoryEmptied)); !taken) return taken;
    return walk(
        {{" GO SOUTH ", kClassroom}, {" GO WEST ", kDoorWay}, {" GO WEST ", kIntersection}});
}

::testing::AssertionResult Walkthrough::reach_first_opponent() {
    return walk(intersection_to_first_opponent(kFirstOpponent));
}

::testing::AssertionResult Walkthrough::beat_first_opponent() {
    // Starts at the INTERSECTION and leaves the player at the opponent's place, with the way north
    // open for beat_second_opponent.
    if (auto reached = reach_first_opponent(); !reached) return reached;
    return fight(Opponent::first);
}

::testing::AssertionResult Walkthrough::beat_second_opponent() {
    // Goes on from where beat_first_opponent ended; from the INTERSECTION the first " GO NORTH "
    // would lead elsewhere and fail the check.
    if (auto walked = walk(first_to_second_opponent(kSecondOpponent)); !walked) return walked;
    return fight(Opponent::second);
}

::testing::AssertionResult Walkthrough::take_key() {
    // Entering the store room shows a prompt before its menu, so the walk is split here just as in
    // take_sword.
    if (auto walked = walk({{" GO NORTH ", kPastSecondOpponent}, {" GO EAST ", kStoreRoomEntered}});
        !walked)
        return walked;
    if (auto entered = game_.any_key(at(kStoreRoom)); !entered) return entered;
    // Ends north of the second opponent, where take_jewel picks up with " GO SOUTH ".
    return walk({{" GET ONE ", kKeyTaken}, {" GO WEST ", kPastSecondOpponent}});
}

::testing::AssertionResult Walkthrough::take_jewel() {
    // Back south past both opponents, beaten, to the east wing.
    return walk(joined(joined({{" GO SOUTH ", kSecondOpponentBeaten}}, kSecondToFirstOpponent),
                       {{" GO SOUTH ", kBeforeFirstOpponent},
                        {" GO EAST ", kWestPassage},
                        {" GO EAST ", kCorner},
                        {" GO SOUTH ", kNorthHallway},
                        {" GO SOUTH ", kIntersection},
                        {" GO EAST ", kDoorWay},
                        {" GO EAST ", kClassroom},
                        {" GO NORTH ", kArmoryEmptied},
                        {" GO NORTH ", kNorthClassroom},
                        {" GO EAST ", kLockedDoor},
                        {" OPEN DOOR ", kPassage},
                        {" GO SOUTH ", kJewelRoom},
                        {" GET JEWEL ", kJewelTaken},
                        {" GO NORTH ", kPassageBack},
                        {" GO NORTH ", kLockedDoorBack},
                        {" GO NORTH ", kNorthClassroom},
                        {" GO SOUTH ", kArmoryEmptied},
                        {" GO SOUTH ", kClassroom},
                        {" GO WEST ", kDoorWay},
                        {" GO WEST ", kIntersection}}));
}

::testing::AssertionResult Walkthrough::beat_revived_opponent() {
    // With the jewel held the second opponent rises again, at full strength, each time the
    // player comes back to it: go strong enough to beat it in one go.
    if (auto strong = strengthen(kStrengthForRevivedOpponent); !strong) return strong;
    // The first opponent stays beaten even with the jewel held, so the way passes its beaten stop,
    // while the second is expected with its fighting menu again.
    if (auto walked = walk(joined(intersection_to_first_opponent(kFirstOpponentBeaten),
                                  first_to_second_opponent(kSecondOpponent)));
        !walked)
        return walked;
    // Should the strength run low, this still walks to the nurse, and the opponent then has to be
    // fought from the start again.
    return fight(Opponent::second);
}

::testing::AssertionResult Walkthrough::go_through_north_door() {
    // Starts at the second opponent's place, beaten, and stops outside the door, where a prompt
    // waits for the key below.
    if (auto walked = walk({{" GO NORTH ", kPastSecondOpponent},
                            {" GO WEST ", kNorthDoor},
                            {" GO NORTH ", kOutside}});
        !walked)
        return walked;
    // The prompt of this screen is left unanswered: the first key in win() answers it.
    return game_.any_key(at(kDawn));
}

::testing::AssertionResult Walkthrough::walk_to_the_north_door() {
    // Each piece begins where the one before it ended, so the order is fixed. After a failure the
    // remaining pieces are skipped and the failed result is returned with its message.
    auto walked = take_shield(kWinningCuts);
    if (walked) walked = take_sword();
    if (walked) walked = beat_first_opponent();
    if (walked) walked = beat_second_opponent();
    if (walked) walked = take_key();
    if (walked) walked = take_jewel();
    if (walked) walked = beat_revived_opponent();
    if (walked) walked = go_through_north_door();
    return walked;
}

::testing::AssertionResult Walkthrough::walk_from_the_title_after_the_story() {
    // read_story ends on the title screen, whose menu start_game needs.
    auto walked = read_story();
    if (walked) walked = start_game();
    if (walked) walked = walk_to_the_north_door();
    return walked;
}

std::string Walkthrough::fights_fought() const {
    return std::to_string(exchanges_) + " exchanges, " + std::to_string(nurse_visits_) +
           " visit(s) to the nurse";
}

::testing::AssertionResult Walkthrough::win(
    std::chrono::milliseconds tune_timeout,
    const std::function<::testing::AssertionResult()>& while_the_tune_plays) {
    // The prompt comes once the tune has played.
    if (while_the_tune_plays) {
        // The same last words without asking for the prompt, so the check can pass while the tune
        // is still playing. Waiting for kWelcome itself would return only after the tune.
        Stop words = kWelcome;
        words.prompt = false;
        if (auto shown = game_.any_key(at(words)); !shown) return shown;
        if (auto played = while_the_tune_plays(); !played) return played;
        // The tune's own time limit applies here, where the prompt is awaited; the key that
        // brought up the words needs no long wait. Without a callback, one key and one wait cover
        // both steps.
        if (auto welcomed = game_.expect(at(kWelcome), tune_timeout); !welcomed) return welcomed;
    } else if (auto welcomed = game_.any_key(at(kWelcome), tune_timeout); !welcomed) {
        return welcomed;
    }
    // kGameOver expects the prompt as well as the menu, because the answered prompt stays on the
    // screen.
    return game_.any_key(at(kGameOver));
}

::testing::AssertionResult Walkthrough::visit_nurse(Opponent from) {
    // Counted before the walk, so a visit that fails on the way is in the figure too.
    ++nurse_visits_;
    const bool second = from == Opponent::second;
    // The second opponent lies beyond the first, so from there the way back begins with the
    // stretch between the two.
    std::vector<Move> there =
        second ? joined(kSecondToFirstOpponent, kFirstOpponentToHallway) : kFirstOpponentToHallway;
    // The HALLWAY must come back without " SEE NURSE ", which shows that the strength is 12 or
    // more again.
    there.push_back({" SEE NURSE ", kHallway});
    if (auto walked = walk(there); !walked) return walked;
    // Back the same way. The second opponent stays beaten where it was beaten, but rises again
    // while the jewel is held; either way the fight goes on from its menu.
    const std::vector<Move> back =
        second ? joined(joined(kHallwayToIntersection,
                               intersection_to_first_opponent(kFirstOpponentBeaten)),
                        first_to_second_opponent(kSecondOpponent))
               : joined(kHallwayToIntersection, intersection_to_first_opponent(kFirstOpponent));
    // Ends at the menu of the opponent the visit started from, so fight() can go on reading the
    // screen as before.
    return walk(back);
}

::testing::AssertionResult Walkthrough::fight_once(Opponent opponent, int& strength, bool& lost) {
    const bool first = opponent == Opponent::first;
    const Stop& blow = first ? kFirstOpponentBlow : kSecondOpponentBlow;
    const Stop& wins = first ? kFirstOpponentWins : kSecondOpponentWins;
    // What may follow a blow the player survived: the opponent's menu again, or the place with the
    // opponent beaten. Which of them it is does not matter here; fight() finds out from the menu.
    const ScreenCheck after_blow = first ? any_of({at(kFirstOpponent), at(kFirstOpponentFalls)})
                                         : any_of({at(kSecondOpponent), at(kSecondOpponentBeaten)});
    // Counts every exchange begun, a lost one included.
    ++exchanges_;
    // A blow the player cannot take ends the game at once, without a prompt.
    if (auto fought = game_.choose(" FIGHT ", any_of({at(blow), at(wins)})); !fought) return fought;
    // The check above tells only that one of two screens came, so the screen is read again to
    // learn which.
    auto shown = game_.screen();
    if (!shown) return ::testing::AssertionFailure() << "the window shows no text screen";
    // Only the blow and the lost game could pass the check above, so a screen that is not the blow
    // means the game is over.
    lost = !at(blow)(*shown);
    if (!lost) {
        // Only a survived blow waits for a key. The screen is read afresh afterwards, so that the
        // strength below comes from the screen the exchange ended on.
        if (auto fought = game_.any_key(after_blow); !fought) return fought;
        shown = game_.screen();
        if (!shown) return ::testing::AssertionFailure() << "the window shows no text screen";
    }
    const auto shown_value = shown_strength(*shown);
    if (!shown_value)
        return ::testing::AssertionFailure() << "no strength entry\n" << shown->describe();
    strength = *shown_value;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Walkthrough::fight(Opponent opponent) {
    // The menu's length tells whether the opponent stands: " FIGHT " and, for the first one, "
    // TALK " are gone once it is beaten, which leaves 2 options in both cases. A change to these
    // menus has to be followed here.
    const std::size_t standing_options = opponent == Opponent::first ? 4 : 3;
    // A visit to the nurse uses up a round as well, so the bound also ends a run that keeps
    // walking back and forth.
    for (int round = 0; round < kMaxExchanges; ++round) {
        const auto shown = game_.screen();
        if (!shown) return ::testing::AssertionFailure() << "the window shows no text screen";
        if (listed_options(*shown).size() != standing_options) return ::testing::AssertionSuccess();
        const auto strength = shown_strength(*shown);
        if (!strength)
            return ::testing::AssertionFailure() << "no strength entry\n" << shown->describe();
        // At 5 the fight goes on, at 4 the player walks to the nurse. After the visit the round
        // starts over, because screen and strength have both changed.
        if (*strength < kSafeStrength) {
            if (auto restored = visit_nurse(opponent); !restored) return restored;
            continue;
        }
        // Only `lost` matters to this loop; the next round takes the strength from the screen
        // again.
        int after = 0;
        bool lost = false;
        if (auto fought = fight_once(opponent, after, lost); !fought) return fought;
        // Cannot happen while a blow costs at most kSafeStrength, so it is reported as a failure
        // and not played on.
        if (lost) {
            return ::testing::AssertionFailure()
                   << "a blow at strength " << *strength << " lost the game";
        }
    }
    return ::testing::AssertionFailure()
           << "the opponent still stands after " << kMaxExchanges << " rounds";
}

}  // namespace newcomer::testing
