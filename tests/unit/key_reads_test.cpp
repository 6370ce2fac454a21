// SPDX-License-Identifier: GPL-2.0-or-later
// The game side of the keyboard: the two key reads and DEF SEG / PEEK / POKE.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/keyboard_rig.h"

namespace newcomer {
namespace {

using testing::KeyboardRig;
namespace sk = sdl_key;

// Presses enter through the rig's event side, land in the key buffer inside its memory image and
// come out through the key reads; PEEK and POKE work on that same image. Everything runs on one
// thread, so the key or stop request that ends a blocking read has to be in place before the call.
// Failures show as an error number left pending, not as exceptions.
TEST(KeyReads, InkeyGivesOneOrTwoCharactersOrNothing) {
    KeyboardRig rig;
    EXPECT_EQ(rig.keys.func_inkey().size(), 0u);
    EXPECT_EQ(rig.keys.empty_polls.load(), 1u);

    rig.tap('y', 'y');
    rig.tap(sk::up);
    rig.tap(sk::enter, 13);
    EXPECT_EQ(rig.keys.func_inkey(), "y");
    // Built from a list because a string literal starting with NUL would give an empty string. 'H'
    // is 72, the scan code of Up.
    EXPECT_EQ(rig.keys.func_inkey(), std::string({'\0', 'H'}));
    EXPECT_EQ(rig.keys.func_inkey(), "\r");
    EXPECT_EQ(rig.keys.func_inkey(), "");
}

TEST(KeyReads, InputTakesTheFirstByteOfAnExtendedKey) {
    KeyboardRig rig;
    rig.tap(sk::down);
    EXPECT_EQ(rig.keys.func_input(1), std::string(1, '\0'));
    EXPECT_EQ(rig.head(), rig.tail()) << "the scan byte went with it";

    rig.tap('n', 'n');
    rig.tap(sk::left);
    rig.tap('Y', 'Y');
    // The count is of keys, not bytes: Left adds its NUL and its scan byte is dropped.
    EXPECT_EQ(rig.keys.func_input(3), std::string({'n', '\0', 'Y'}));
    EXPECT_EQ(rig.keys.func_input(0), "");
}

TEST(KeyReads, ReadsDoNothingWhileAnErrorIsPending) {
    KeyboardRig rig;
    rig.tap('a', 'a');
    rig.life.error(ErrorNumber::file_not_found);
    EXPECT_EQ(rig.keys.func_inkey(), "");
    EXPECT_EQ(rig.keys.func_input(1), "");
    // A negative count would raise 52, but the 53 already pending is kept.
    EXPECT_EQ(rig.keys.func_input(-1), "");
    EXPECT_EQ(rig.life.pending_error(), 53);
    EXPECT_EQ(rig.entries().size(), 1u) << "the key stays for later";
}

TEST(KeyReads, NegativeInputCountIsError52) {
    KeyboardRig rig;
    EXPECT_EQ(rig.keys.func_input(-1), "");
    EXPECT_EQ(rig.life.pending_error(), 52);
}

TEST(KeyReads, InputReturnsAtOnceWhenStopping) {
    KeyboardRig rig;
    // Without this the read below would wait for a key that nothing here presses.
    rig.life.request_stop();
    EXPECT_EQ(rig.keys.func_input(1), "");
}

TEST(MemoryAccess, PeekAndPokeInTheCurrentSegment) {
    KeyboardRig rig;
    // The default segment base is 0x500; offsets count modulo 65536.
    rig.cmem.store(0x500 + 0xFFFF, 0x5A);
    // -1 counts as offset 0xFFFF, so this reads 0x104FF.
    EXPECT_EQ(rig.keys.func_peek(-1), 0x5A);
    // Values are cut to a byte: 300 - 256 = 44, and -1 below becomes 255.
    rig.keys.sub_poke(0x10, 300);
    EXPECT_EQ(rig.cmem.load(0x510), 44);
    rig.keys.sub_poke(-65536, -1);
    EXPECT_EQ(rig.cmem.load(0x500), 255);

    rig.keys.sub_defseg(0, true);
    rig.cmem.store(0xFFFF, 0x77);
    EXPECT_EQ(rig.keys.func_peek(-1), 0x77);
    // With base 0 this is the buffer's head, which starts at 30.
    EXPECT_EQ(rig.keys.func_peek(0x41A), 30);

    rig.keys.sub_defseg(-1, true);  // segment 0xFFFF: the top of the image
    rig.keys.sub_poke(0xFFFF, 9);
    EXPECT_EQ(rig.cmem.load(0xFFFF0 + 0xFFFF), 9);
    EXPECT_EQ(rig.keys.func_peek(0xFFFF), 9);

    rig.keys.sub_defseg(0x1234, false);  // no segment given: back to 0x500
    EXPECT_EQ(rig.keys.func_peek(0x10), 44);
    EXPECT_EQ(rig.life.pending_error(), 0);
}

// Offsets and segments run from -65536 to 65535; these are the first values outside at both ends.
TEST(MemoryAccess, OutOfRangeIsError6) {
    const struct {
        const char* name;
        void (*operation)(KeyboardRig&);
    } cases[] = {
        {"peek 65536", [](KeyboardRig& rig) { EXPECT_EQ(rig.keys.func_peek(65536), 0); }},
        {"peek -65537", [](KeyboardRig& rig) { EXPECT_EQ(rig.keys.func_peek(-65537), 0); }},
        {"poke 65536", [](KeyboardRig& rig) { rig.keys.sub_poke(65536, 1); }},
        {"poke -65537", [](KeyboardRig& rig) { rig.keys.sub_poke(-65537, 1); }},
        {"segment 65536", [](KeyboardRig& rig) { rig.keys.sub_defseg(65536, true); }},
        {"segment -65537", [](KeyboardRig& rig) { rig.keys.sub_defseg(-65537, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardRig rig;
        c.operation(rig);
        EXPECT_EQ(rig.life.pending_error(), 6);
        // Offset 65536 wrapped to 0 would have put its 1 here.
        EXPECT_EQ(rig.cmem.load(0x500), 0) << "nothing stored";
        // Segment 65536 wrapped to 0 would give the buffer head, 30; from 0x500 the address is
        // 0x91A.
        EXPECT_EQ(rig.keys.func_peek(0x41A), 0) << "the segment is still 0x500";
    }
}

TEST(MemoryAccess, PendingErrorStopsDefsegAndPokeButNotPeek) {
    KeyboardRig rig;
    rig.cmem.store(0x500, 12);
    rig.life.error(ErrorNumber::input_past_end_of_file);
    rig.keys.sub_defseg(0, true);
    rig.keys.sub_poke(1, 99);
    EXPECT_EQ(rig.cmem.load(0x501), 0);
    // PEEK still reads, and 12 shows that DEF SEG left the base at 0x500.
    EXPECT_EQ(rig.keys.func_peek(0), 12);
    EXPECT_EQ(rig.life.pending_error(), 62);
}

}  // namespace
}  // namespace newcomer
