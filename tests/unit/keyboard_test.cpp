// SPDX-License-Identifier: GPL-2.0-or-later
// The event side of the keyboard: SDL key events mapped to PC key entries, the key buffer's
// ring, the held-key set, Pause and Break, the shift-flag bytes and the lock states.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/keyboard/key_codes.h"
#include "console/window/break_key.h"
#include "tests/support/keyboard_rig.h"

namespace newcomer {
namespace {

using testing::KeyboardRig;
using testing::KeyEntry;
namespace sk = sdl_key;

// SDL key events are fed to the rig's keyboard, and the results are read back from the places
// where the game would see them: the key buffer, the set of held keys, the shift-flag bytes and
// the suspend and close requests. Tables of cases cover the mapping, with a new rig for each case
// so that held keys, locks and waiting entries do not carry over. Order matters within a case,
// since modifiers and locks have to be down before the key they change, and some results appear on
// the release.
struct MappingCase {
    const char* name;
    std::vector<std::uint32_t> held;  // SDL keys pressed first and kept down (modifiers, locks)
    std::uint32_t key;
    std::uint32_t unicode;
    // Pairs of character byte and scan code, oldest first. A character byte of 0 marks an extended
    // key, and an empty list means that the press stores nothing.
    std::vector<KeyEntry> stored;
};

// Presses the held keys in the order listed and leaves them down while the key under test is
// pressed and released. The whole buffer is compared, so an entry stored by a modifier or by a
// release would fail the case too.
void run_mapping_cases(const std::vector<MappingCase>& cases) {
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardRig rig;
        for (const std::uint32_t held : c.held)
            rig.press(held);
        rig.tap(c.key, c.unicode);
        EXPECT_EQ(rig.entries(), c.stored);
    }
}

// Relies on SDL numbering the keypad digits in a row from 0; n has to be 0 to 9.
constexpr std::uint32_t kp(int n) {
    return sk::kp0 + static_cast<std::uint32_t>(n);
}

TEST(KeyMapping, KeysTheGameUses) {
    // On the keypad, Shift reverses Num Lock. Keypad 2 with both stores {0, 0x50} although SDL
    // supplied '2', and with Shift alone it stores '2' although SDL supplied no character. The
    // scan code stays 0x50 in both cases; with Ctrl or Alt, an arrow key gets a different one.
    run_mapping_cases({
        {"Up", {}, sk::up, 0, {{0, 72}}},
        {"Down", {}, sk::down, 0, {{0, 80}}},
        {"Left", {}, sk::left, 0, {{0, 75}}},
        {"Right", {}, sk::right, 0, {{0, 77}}},
        {"Shift+Up", {sk::left_shift}, sk::up, 0, {{0, 72}}},
        {"Ctrl+Up", {sk::right_ctrl}, sk::up, 0, {{0, 0x8D}}},
        {"Alt+Down", {sk::left_alt}, sk::down, 0, {{0, 0xA0}}},
        {"keypad 8, Num Lock on", {sk::num_lock}, kp(8), '8', {{'8', 0x48}}},
        {"keypad 2, Num Lock on", {sk::num_lock}, kp(2), '2', {{'2', 0x50}}},
        {"keypad 2, Num Lock on, Shift", {sk::num_lock, sk::left_shift}, kp(2), '2', {{0, 0x50}}},
        {"keypad 2, Num Lock off", {}, kp(2), 0, {{0, 0x50}}},
        {"keypad 2, Num Lock off, Shift", {sk::right_shift}, kp(2), 0, {{'2', 0x50}}},
        {"keypad 5, Num Lock off", {}, kp(5), 0, {{0, 0x4C}}},
        {"keypad 4, Num Lock off", {}, kp(4), 0, {{0, 0x4B}}},
        {"Enter", {}, sk::enter, 13, {{13, 0x1C}}},
        {"keypad Enter", {}, sk::kp_enter, 13, {{13, 0x1C}}},
        {"Escape", {}, sk::escape, 27, {{27, 0x01}}},
        {"y", {}, 'y', 'y', {{'y', 0x15}}},
        {"n", {}, 'n', 'n', {{'n', 0x31}}},
        {"Shift+Y", {sk::left_shift}, 'y', 'Y', {{'Y', 0x15}}},
        {"Caps Lock Y", {sk::caps_lock}, 'y', 'Y', {{'Y', 0x15}}},
        {"Shift+N", {sk::right_shift}, 'n', 'N', {{'N', 0x31}}},
    });
}

TEST(KeyMapping, ModifierColumns) {
    // Ctrl with a letter gives the letter's place in the alphabet, so Y is 25 whether or not SDL
    // supplies it. Left Ctrl with Right Alt counts as AltGr and keeps the typed '@', under the
    // scan code of the 2 key, 0x03, not that of Q. With the opposite pair Alt wins, and '@' gives
    // 0x79, the code after Alt+1's 0x78.
    run_mapping_cases({
        {"Ctrl+Y", {sk::left_ctrl}, 'y', 25, {{25, 0x15}}},
        {"Ctrl+Y without a character", {sk::left_ctrl}, 'y', 0, {{25, 0x15}}},
        {"Ctrl+[", {sk::left_ctrl}, '[', 27, {{27, 0x1A}}},
        {"Ctrl+6", {sk::left_ctrl}, '6', 30, {{30, 0x07}}},
        {"Ctrl+2 without a character", {sk::left_ctrl}, '2', 0, {{0, 0x03}}},
        {"Ctrl+1 gives nothing", {sk::left_ctrl}, '1', '1', {}},
        {"Ctrl+Backspace", {sk::right_ctrl}, sk::backspace, 127, {{127, 0x0E}}},
        {"Ctrl+Enter as line feed", {sk::left_ctrl}, sk::enter, 10, {{10, 0x1C}}},
        {"Backspace sending 127", {}, sk::backspace, 127, {{8, 0x0E}}},
        {"Shift+Tab", {sk::left_shift}, sk::tab, 9, {{0, 0x0F}}},
        {"Alt+Enter", {sk::left_alt}, sk::enter, 13, {}},
        {"Alt+Escape", {sk::right_alt}, sk::escape, 27, {}},
        {"Alt+x", {sk::left_alt}, 'x', 'x', {{0, 0x2D}}},
        {"Alt+1", {sk::left_alt}, '1', '1', {{0, 0x78}}},
        {"Alt+=", {sk::left_alt}, '=', '=', {{0, 0x83}}},
        {"Alt+keypad 6", {sk::left_alt, sk::num_lock}, kp(6), '6', {}},
        {"Ctrl+keypad 6, Num Lock on", {sk::num_lock, sk::left_ctrl}, kp(6), '6', {{0, 0x74}}},
        {"Alt+keypad divide", {sk::left_alt}, sk::kp_divide, '/', {{0, 0xA4}}},
        {"Ctrl+keypad Enter", {sk::left_ctrl}, sk::kp_enter, 13, {{10, 0x1C}}},
        {"Caps Lock a", {sk::caps_lock}, 'a', 0, {{'A', 0x1E}}},
        {"Caps Lock and Shift a", {sk::caps_lock, sk::left_shift}, 'a', 0, {{'a', 0x1E}}},
        {"AltGr chord keeps the typed character",
         {sk::left_ctrl, sk::right_alt},
         'q',
         '@',
         {{'@', 0x03}}},
        {"Left Alt and Right Ctrl are no AltGr",
         {sk::right_ctrl, sk::left_alt},
         'q',
         '@',
         {{0, 0x79}}},
    });
}

TEST(KeyMapping, FunctionAndNavigationKeys) {
    // These keys are told apart by scan code alone, and a modifier selects another code: F1 is
    // 0x3B, Shift+F1 is 0x54. A key number with no mapping and no character, such as 319, stores
    // nothing.
    run_mapping_cases({
        {"F1", {}, sk::f1, 0, {{0, 0x3B}}},
        {"Shift+F1", {sk::left_shift}, sk::f1, 0, {{0, 0x54}}},
        {"Alt+F10", {sk::left_alt}, sk::f10, 0, {{0, 0x71}}},
        {"F11", {}, sk::f11, 0, {{0, 0x85}}},
        {"Ctrl+F12", {sk::left_ctrl}, sk::f12, 0, {{0, 0x8A}}},
        {"Home", {}, sk::home, 0, {{0, 0x47}}},
        {"Page Down", {}, sk::page_down, 0, {{0, 0x51}}},
        {"Insert", {}, sk::insert, 0, {{0, 0x52}}},
        {"Delete", {}, sk::del, 0, {{0, 0x53}}},
        {"a key without a character", {}, 319, 0, {}},
    });
}

TEST(KeyMapping, TypedCharacters) {
    // Key number 0 leaves just the character to go by. It is converted to code page 437, and
    // full-width forms are first brought back to ASCII: 0xFF21 - 0xFEE0 = 0x41, 'A'. The scan code
    // is that of the key that types the result, or 0 where no key does, as for 130.
    run_mapping_cases({
        {"e acute", {}, 0, 0xE9, {{130, 0}}},
        {"white smiling face", {}, 0, 0x263A, {{1, 0}}},
        {"house", {}, 0, 0x2302, {{127, 0}}},
        {"full-width A", {}, 0, 0xFF21, {{'A', 0x1E}}},
        {"full-width tilde", {}, 0, 0xFF5E, {{'~', 0x29}}},
        {"ideographic space", {}, 0, 0x3000, {{' ', 0x39}}},
        {"a character outside code page 437", {}, 0, 0x4E2D, {}},
    });
}

TEST(KeyMapping, ModifiersAndLocksAloneStoreNothing) {
    KeyboardRig rig;
    // The locks first: with a Ctrl held, Num Lock is Pause and Scroll Lock is Break.
    for (const std::uint32_t key :
         {sk::caps_lock, sk::num_lock, sk::scroll_lock, sk::left_shift, sk::right_shift,
          sk::left_ctrl, sk::right_ctrl, sk::left_alt, sk::right_alt}) {
        rig.press(key);
    }
    // Releases are tried as well because letting go of Alt can store a composed character; with no
    // digits typed it must not. The locks stay down.
    for (const std::uint32_t key : {sk::right_alt, sk::left_alt, sk::right_ctrl, sk::left_ctrl,
                                    sk::right_shift, sk::left_shift}) {
        rig.release(key);
    }
    EXPECT_TRUE(rig.entries().empty());
    EXPECT_FALSE(rig.life.close_requested());
    // Zero here shows that no press was taken for the Pause chord.
    EXPECT_EQ(rig.life.suspended(), 0);
}

TEST(KeyMapping, RepeatedPressesEachStoreAKey) {
    KeyboardRig rig;
    for (int i = 0; i < 3; ++i)
        rig.press('j', 'j');  // the key repeat sends key-downs without key-ups
    rig.release('j');
    EXPECT_EQ(rig.entries(), (std::vector<KeyEntry>{{'j', 0x24}, {'j', 0x24}, {'j', 0x24}}));
}

TEST(AltNumberEntry, ComposesTheCharacterOnAltRelease) {
    // The digits build a decimal number that is kept modulo 256: 3, 2, 1 makes 321, and 321 - 256
    // = 65, 'A'. The scan code is then looked up from the character, giving 0x1E for 'A' and 0 for
    // character 7. Without digits, releasing Alt stores nothing, which differs from a composed 0.
    const struct {
        const char* name;
        std::uint32_t alt;
        std::vector<int> digits;
        bool num_lock;
        std::vector<KeyEntry> stored;
    } cases[] = {
        {"6 5", sk::left_alt, {6, 5}, false, {{65, 0x1E}}},
        {"6 5 with Num Lock", sk::right_alt, {6, 5}, true, {{65, 0x1E}}},
        {"3 2 1 wraps at 256", sk::left_alt, {3, 2, 1}, false, {{65, 0x1E}}},
        {"7 has no key of its own", sk::left_alt, {7}, false, {{7, 0}}},
        {"Alt alone", sk::left_alt, {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardRig rig;
        if (c.num_lock) rig.press(sk::num_lock);
        rig.press(c.alt);
        for (const int digit : c.digits)
            rig.tap(kp(digit), c.num_lock ? static_cast<std::uint32_t>('0' + digit) : 0);
        EXPECT_TRUE(rig.entries().empty()) << "nothing before Alt is released";
        // The number is finished by this release, so the entry can be checked only after it.
        rig.release(c.alt);
        EXPECT_EQ(rig.entries(), c.stored);
    }
}

TEST(AltNumberEntry, AnotherKeyCancelsIt) {
    KeyboardRig rig;
    rig.press(sk::left_alt);
    rig.tap(kp(6));
    rig.tap('x', 'x');
    // The cancellation lasts until Alt is released: this 5 neither completes 65 nor starts a new
    // number, so Alt+X is the one entry.
    rig.tap(kp(5));
    rig.release(sk::left_alt);
    EXPECT_EQ(rig.entries(), (std::vector<KeyEntry>{{0, 0x2D}}));
}

// The ring has sixteen slots but holds fifteen keys, because head equal to tail means empty and
// one slot has to stay free to tell full from empty. When it is full the new key is lost and the
// waiting ones stay.
TEST(KeyBuffer, HoldsFifteenKeysAndDropsTheSixteenth) {
    KeyboardRig rig;
    const std::string typed = "abcdefghijklmnop";  // sixteen keys
    for (const char c : typed)
        rig.tap(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(c));
    const auto waiting = rig.entries();
    ASSERT_EQ(waiting.size(), 15u);
    EXPECT_EQ(waiting.front().first, 'a');
    EXPECT_EQ(waiting.back().first, 'o');

    // One read frees one slot, so 'z' now fits behind 'o'.
    EXPECT_EQ(rig.keys.func_inkey(), "a");
    rig.tap('z', 'z');
    ASSERT_EQ(rig.entries().size(), 15u);
    EXPECT_EQ(rig.entries().back().first, 'z');
}

TEST(KeyBuffer, RingWrapsAroundInOrder) {
    KeyboardRig rig;
    std::string typed;
    std::string read;
    // Fifty keys pass through sixteen slots, ten at a time so that none is dropped. The head moves
    // two bytes per key and goes back to 30 after 60: it stands at 50 after the first round, and
    // at 38 after the second, since 70 - 32 = 38.
    for (int round = 0; round < 5; ++round) {
        for (char c = 'a'; c < 'a' + 10; ++c) {
            rig.tap(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(c));
            typed += c;
        }
        for (int i = 0; i < 10; ++i)
            read += rig.keys.func_inkey();
        EXPECT_GE(rig.head(), 30);
        EXPECT_LE(rig.head(), 60);
    }
    EXPECT_EQ(read, typed);
}

TEST(KeyBuffer, FlushIdiomDiscardsWaitingKeys) {
    KeyboardRig rig;
    rig.tap('a', 'a');
    rig.tap(sk::up);
    rig.keys.sub_defseg(0, true);
    // Copies the tail at 0x41C over the head at 0x41A, which makes the buffer empty without
    // reading it. Segment 0 has to be selected first, or the offsets would count from 0x500. With
    // two keys waiting, both become 34.
    rig.keys.sub_poke(0x41A, rig.keys.func_peek(0x41C));
    EXPECT_EQ(rig.keys.func_inkey(), "");
    rig.tap('q', 'q');
    EXPECT_EQ(rig.keys.func_inkey(), "q");
    EXPECT_EQ(rig.life.pending_error(), 0);
}

TEST(PauseAndBreak, PauseHaltsAndTheNextPressOnlyResumes) {
    const struct {
        const char* name;
        std::vector<std::uint32_t> held;
        std::uint32_t key;
    } pauses[] = {{"Pause", {}, sk::pause}, {"Ctrl+Num Lock", {sk::left_ctrl}, sk::num_lock}};
    for (const auto& p : pauses) {
        SCOPED_TRACE(p.name);
        KeyboardRig rig;
        for (const std::uint32_t held : p.held)
            rig.press(held);
        // The tap includes the release, and the program is still suspended after it: a release
        // does not resume, and neither does letting go of Ctrl below.
        rig.tap(p.key);
        EXPECT_EQ(rig.life.suspended() & kSuspendPause, kSuspendPause);
        // The raised check is what wakes a game thread that is waiting in a key read, so that it
        // notices the pause.
        EXPECT_TRUE(rig.life.check_raised());
        for (const std::uint32_t held : p.held)
            rig.release(held);

        // This press is used up by the resume; 'b' after it is stored as usual.
        rig.tap('a', 'a');
        EXPECT_EQ(rig.life.suspended(), 0);
        EXPECT_TRUE(rig.entries().empty()) << "the resuming press is not stored";
        rig.tap('b', 'b');
        EXPECT_EQ(rig.entries(), (std::vector<KeyEntry>{{'b', 0x30}}));
    }
}

TEST(PauseAndBreak, BreakRequestsTheClose) {
    const struct {
        const char* name;
        std::vector<std::uint32_t> held;
        std::uint32_t key;
    } breaks[] = {{"Break", {}, sk::break_key},
                  {"Ctrl+Scroll Lock", {sk::right_ctrl}, sk::scroll_lock}};
    for (const auto& b : breaks) {
        SCOPED_TRACE(b.name);
        KeyboardRig rig;
        for (const std::uint32_t held : b.held)
            rig.press(held);
        rig.tap(b.key);
        // The close is a request left for the game's side to act on; the key itself is not stored.
        EXPECT_TRUE(rig.life.close_requested());
        EXPECT_TRUE(rig.entries().empty());
    }
}

// X reports Ctrl+Pause as Pause with Ctrl held; the event pass hands the mapping Break for it.
TEST(PauseAndBreak, CtrlPauseFromXIsBreak) {
    const struct {
        const char* name;
        bool ctrl;
        bool closes;
    } presses[] = {{"Pause", false, false}, {"Ctrl+Pause", true, true}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        KeyboardRig rig;
        if (p.ctrl) rig.press(sk::left_ctrl);
        // The translation happens before the keyboard sees the key. Handed plain Pause with Ctrl
        // held, it would have no sign that Break was meant.
        rig.tap(pc_key_down(sk::pause, p.ctrl));
        EXPECT_EQ(rig.life.close_requested(), p.closes);
        // Each press must do one or the other: close the program or pause it.
        EXPECT_EQ((rig.life.suspended() & kSuspendPause) != 0, !p.closes);
    }
    // Ctrl changes Pause alone here; other keys pass through as they are.
    EXPECT_EQ(pc_key_down(sk::scroll_lock, true), sk::scroll_lock);
    EXPECT_EQ(pc_key_down('a', true), 'a');
}

TEST(PauseAndBreak, AltEnterStepsTheFullScreenMode) {
    KeyboardRig rig;
    int full_screen_presses = 0;
    // The callback runs within the press, so the count can be checked straight after the tap. It
    // captures a local by reference, which outlives the presses below.
    rig.keyboard.on_full_screen_key([&] { ++full_screen_presses; });
    rig.press(sk::left_alt);
    rig.tap(sk::enter, 13);
    EXPECT_EQ(full_screen_presses, 1);
    EXPECT_TRUE(rig.entries().empty());
    rig.tap(sk::kp_enter, 13);  // keypad Enter is a key of its own, with its own Alt result
    EXPECT_EQ(full_screen_presses, 1);
    EXPECT_EQ(rig.entries(), (std::vector<KeyEntry>{{0, 0xA6}}));
}

TEST(HeldKeys, KeypadTwinsAndBindings) {
    namespace kc = key_code;
    KeyboardRig rig;
    // Num Lock is not pressed in this rig, so it is the '2' passed with the press that makes the
    // key count as the digit. Two codes are then held, the character's and the keypad key's own.
    rig.press(kp(2), '2');
    EXPECT_EQ(rig.keyboard.keyheld('2'), 1);
    EXPECT_EQ(rig.keyboard.keyheld(kc::kKeypadFirst + 2), 1);
    EXPECT_EQ(rig.keyboard.keyheld(kc::kDown), 0);
    // A release carries no character, so the keyboard has to remember which codes this key pressed
    // and let both go.
    rig.release(kp(2));
    EXPECT_EQ(rig.keyboard.keyheld('2'), 0);

    // The same key without a character is held as Down instead.
    rig.press(kp(2));  // Num Lock off
    EXPECT_EQ(rig.keyboard.keyheld(kc::kDown), 1);
    EXPECT_EQ(rig.keyboard.keyheld('2'), 0);
    rig.release(kp(2));
    EXPECT_EQ(rig.keyboard.keyheld(kc::kDown), 0);

    rig.press(sk::kp_enter, 13);
    EXPECT_EQ(rig.keyboard.keyheld(13), 1);
    rig.release(sk::kp_enter);

    // The key-up releases whatever code its key pressed, here the upper-case letter.
    rig.press(sk::left_shift);
    rig.press('a', 'A');
    EXPECT_EQ(rig.keyboard.keyheld('A'), 1);
    rig.release('a');
    EXPECT_EQ(rig.keyboard.keyheld('A'), 0);
    // Releasing the letter leaves the other held keys alone.
    EXPECT_EQ(rig.keyboard.keyheld(kc::kLeftShift), 1);
}

TEST(HeldKeys, InsertFlipsItsToggleOncePerPress) {
    namespace kc = key_code;
    KeyboardRig rig;
    rig.press(sk::insert);
    // The toggle is a held code of its own, apart from the Insert key, and stays on after the key
    // is released.
    EXPECT_EQ(rig.keyboard.keyheld(kc::kInsertOn), 1);
    // A key-down for a key already held is a repeat; flipping on it would make the toggle flicker
    // while Insert is kept down.
    rig.press(sk::insert);  // repeated while held
    EXPECT_EQ(rig.keyboard.keyheld(kc::kInsertOn), 1);
    rig.release(sk::insert);
    rig.tap(sk::insert);
    EXPECT_EQ(rig.keyboard.keyheld(kc::kInsertOn), 0);
    rig.press(sk::left_shift);
    rig.tap(sk::insert);
    EXPECT_EQ(rig.keyboard.keyheld(kc::kInsertOn), 0) << "Shift+Insert leaves the toggle";
}

TEST(ShiftState, BitsOfTheShiftFlagBytes) {
    // In these rows 0x417 does not tell left from right for Ctrl and Alt, but 0x418 marks the left
    // ones and 0x496 the right ones, on top of a constant 0x10. Scroll Lock and Insert set a bit
    // in both 0x417 and 0x418, one for the toggle and one for the key being down. Bits add up:
    // both Shifts and Caps Lock give 0x01 + 0x02 + 0x40 = 0x43.
    const struct {
        const char* name;
        std::vector<std::uint32_t> held;
        int flags_417, flags_418, flags_496;
    } cases[] = {
        {"nothing", {}, 0x00, 0x00, 0x10},
        {"Right Shift", {sk::right_shift}, 0x01, 0x00, 0x10},
        {"Left Shift", {sk::left_shift}, 0x02, 0x00, 0x10},
        {"Left Ctrl", {sk::left_ctrl}, 0x04, 0x01, 0x10},
        {"Right Ctrl", {sk::right_ctrl}, 0x04, 0x00, 0x11},
        {"Left Alt", {sk::left_alt}, 0x08, 0x02, 0x10},
        {"Right Alt", {sk::right_alt}, 0x08, 0x00, 0x12},
        {"Scroll Lock key", {sk::scroll_lock}, 0x10, 0x10, 0x10},
        {"Num Lock", {sk::num_lock}, 0x20, 0x00, 0x10},
        {"Caps Lock", {sk::caps_lock}, 0x40, 0x00, 0x10},
        {"Insert key", {sk::insert}, 0x80, 0x80, 0x10},
        {"SysReq", {sk::sys_req}, 0x00, 0x04, 0x10},
        {"Pause", {sk::pause}, 0x00, 0x08, 0x10},
        {"both Shifts and Caps Lock",
         {sk::left_shift, sk::right_shift, sk::caps_lock},
         0x43,
         0x00,
         0x10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardRig rig;
        for (const std::uint32_t key : c.held)
            rig.press(key);
        // Rebuilds the three bytes from the keys held now, so the result does not depend on
        // whether the last press rewrote them.
        rig.keyboard.update_shift_state();
        EXPECT_EQ(rig.cmem.load(0x417), c.flags_417);
        EXPECT_EQ(rig.cmem.load(0x418), c.flags_418);
        EXPECT_EQ(rig.cmem.load(0x496), c.flags_496);
    }
}

TEST(ShiftState, ModifierPressesAndReleasesRewriteIt) {
    KeyboardRig rig;
    rig.press(sk::left_shift);
    // No update is called for here: the press itself has to rewrite the byte, and so does the
    // release.
    EXPECT_EQ(rig.cmem.load(0x417), 0x02);
    rig.release(sk::left_shift);
    EXPECT_EQ(rig.cmem.load(0x417), 0x00);
}

TEST(SystemKeyStates, TakeOverPressesLocksAndModifiers) {
    namespace kc = key_code;
    KeyboardRig rig;
    SystemKeyStates states;
    states.num_lock = true;
    states.caps_lock = true;
    states.scroll_lock = true;
    states.left_ctrl = true;
    states.right_shift = true;
    rig.keyboard.take_over(states);
    // A Ctrl held at start-up with Num Lock on must not read as the Pause chord.
    EXPECT_EQ(rig.life.suspended(), 0);
    // Scroll Lock, Num Lock, Caps Lock, Ctrl and Right Shift, in that order, together 0x75.
    EXPECT_EQ(rig.cmem.load(0x417), 0x10 | 0x20 | 0x40 | 0x04 | 0x01);
    // Left Ctrl alone: Scroll Lock is on, but its key is not down, so its 0x10 is absent.
    EXPECT_EQ(rig.cmem.load(0x418), 0x01);
    EXPECT_TRUE(rig.entries().empty());

    // Each was pressed by its own key, so that key's release lets it go.
    rig.release(sk::left_ctrl);
    EXPECT_EQ(rig.keyboard.keyheld(kc::kLeftCtrl), 0);
    rig.release(sk::num_lock);
    EXPECT_EQ(rig.keyboard.keyheld(kc::kNumLock), 0);
    // Scroll Lock was taken over as a toggle, not as a held key, so it is still on after these
    // releases.
    EXPECT_EQ(rig.keyboard.keyheld(kc::kScrollLockOn), 1);
}

TEST(SystemKeyStates, LocksFollowTheSystem) {
    namespace kc = key_code;
    KeyboardRig rig;
    SystemKeyStates states;
    states.caps_lock = true;
    states.scroll_lock = true;
    rig.keyboard.sync_locks(states);
    EXPECT_EQ(rig.keyboard.keyheld(kc::kCapsLock), 1);
    EXPECT_EQ(rig.keyboard.keyheld(kc::kScrollLockOn), 1);
    // 0x40 for Caps Lock and 0x10 for Scroll Lock.
    EXPECT_EQ(rig.cmem.load(0x417), 0x50);
    // No character is passed, so the capital has to come from the synced Caps Lock state.
    rig.tap('a');
    EXPECT_EQ(rig.keys.func_inkey(), "A");

    // A default state has every lock off, and syncing must clear locks as well as set them.
    rig.keyboard.sync_locks(SystemKeyStates{});
    EXPECT_EQ(rig.keyboard.keyheld(kc::kCapsLock), 0);
    EXPECT_EQ(rig.keyboard.keyheld(kc::kScrollLockOn), 0);
    EXPECT_EQ(rig.cmem.load(0x417), 0x00);

    states = SystemKeyStates{};
    states.num_lock = true;
    // Syncing has to hold Num Lock under its own SDL key, or the key-up below would find nothing
    // to release and leave it on.
    rig.keyboard.sync_locks(states);
    EXPECT_EQ(rig.keyboard.keyheld(kc::kNumLock), 1);
    rig.release(sk::num_lock);  // Num Lock turned off: SDL sends its key-up
    EXPECT_EQ(rig.keyboard.keyheld(kc::kNumLock), 0);
}

}  // namespace
}  // namespace newcomer
