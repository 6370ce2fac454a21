// SPDX-License-Identifier: GPL-2.0-or-later
// The remembered window: its text, where the file lives, reading every kind of file that is no
// settings file without stopping, and writing it whole or not at all.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <variant>

#include "frontends/desktop/settings_file.h"
#include "frontends/desktop/settings_text.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace newcomer {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Each window goes out through settings_text and comes back through read_settings_text, and must
// compare equal as a whole. The sizes run from 1 x 1 up to kMaxSavedSide on both sides, so both
// ends of the accepted range survive the trip. Only the last window sets speech; the others leave
// it at its default, which the reader has to restore from a text without a speech line.
TEST(SettingsText, WrittenTextReadsBackTheSame) {
    for (const SavedWindow& saved :
         {SavedWindow{{640, 400}, Aspect::square, false},
          SavedWindow{{1280, 960}, Aspect::four_by_three, true},
          SavedWindow{{1, 1}, Aspect::square, true},
          SavedWindow{{kMaxSavedSide, kMaxSavedSide}, Aspect::four_by_three, false},
          SavedWindow{{800, 500}, Aspect::square, false, true}}) {
        const std::string text = settings_text(saved);
        const auto read = read_settings_text(text);
        // The streamed message is evaluated only when the assertion fails. That is why
        // std::get<NotSettings> may stand here: on success it would throw, because the variant
        // then holds a SavedWindow.
        ASSERT_TRUE(std::holds_alternative<SavedWindow>(read))
            << text << std::get<NotSettings>(read).reason;
        EXPECT_EQ(std::get<SavedWindow>(read), saved) << text;
    }
    const std::string text = settings_text({{1280, 800}, Aspect::four_by_three, true});
    // Cutting at the size line keeps whatever settings_text writes above it out of the comparison.
    // From there on the text must match to the last byte, so the order of the settings is fixed
    // too. If size were the very first line, find would return npos, npos + 1 would wrap to 0 and
    // the whole text would be compared.
    EXPECT_EQ(text.substr(text.find("\nsize=") + 1), "size=1280x800\naspect=4:3\nfullscreen=yes\n");
    // Speech has a line only when it is on: without it the file is as it always was.
    const std::string spoken = settings_text({{1280, 800}, Aspect::four_by_three, true, true});
    EXPECT_EQ(spoken.substr(spoken.find("\nsize=") + 1),
              "size=1280x800\naspect=4:3\nfullscreen=yes\nspeech=yes\n");
}

// A missing speech line and "speech=no" must both read as off. The second case puts speech ahead
// of the three required settings, so the reader may not depend on the order in which settings_text
// writes them.
TEST(SettingsText, SpeechIsReadWhereverItStandsAndOffWithoutIt) {
    const struct {
        std::string text;
        bool speech;
    } cases[] = {
        {"size=640x400\naspect=square\nfullscreen=no\n", false},
        {"speech=yes\nsize=640x400\naspect=square\nfullscreen=no\n", true},
        {"size=640x400\naspect=square\nfullscreen=no\nspeech=no\n", false},
    };
    for (const auto& c : cases) {
        const auto read = read_settings_text(c.text);
        ASSERT_TRUE(std::holds_alternative<SavedWindow>(read)) << c.text;
        EXPECT_EQ(std::get<SavedWindow>(read).speech, c.speech) << c.text;
    }
}

TEST(SettingsText, AcceptsCommentsBlankLinesAnyOrderAndWindowsLineEnds) {
    // Only the fullscreen line ends in \r\n. The reader has to drop the \r before it looks at the
    // value, or it would see "no\r" and refuse it. The settings stand in the reverse of the
    // written order.
    const auto read =
        read_settings_text("# mine\n\nfullscreen=no\r\naspect=square\nsize=800x500\n");
    ASSERT_TRUE(std::holds_alternative<SavedWindow>(read)) << std::get<NotSettings>(read).reason;
    EXPECT_EQ(std::get<SavedWindow>(read), (SavedWindow{{800, 500}, Aspect::square, false}));
}

// The reasons also fix which check speaks first when a text has several faults. A zero byte is
// reported as "is not text" although the last line also has no end, and "aspect=wide" is reported
// as a bad aspect although size and fullscreen are missing.
TEST(SettingsText, WhatIsNoSettingsFileAndWhy) {
    const std::string good = "size=640x400\naspect=square\nfullscreen=no\n";
    const struct {
        // A std::string rather than a C string, because one case holds a zero byte. It passes its
        // length of 20 explicitly: 12 characters of size, the zero, the line end and 6 of
        // "aspect". Without the length the text would stop at the zero.
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "is empty"},
        {std::string("size=640x400\0\naspect", 20), "is not text"},
        {"\x89PNG\r\n\x1a\n", "is not text"},
        {"size=\xc3\xa9\n", "is not text"},
        {good.substr(0, good.size() - 1), "is cut short: its last line has no end"},
        {"size=1280x8", "is cut short: its last line has no end"},
        {"size=640x400\naspect=square\n", "is cut short: it has no fullscreen"},
        {"aspect=square\nfullscreen=no\n", "is cut short: it has no size"},
        {"size 640x400\n", "has no setting in line 1: 'size 640x400'"},
        {"colour=red\n", "has an unknown setting in line 1: 'colour'"},
        {good + "size=640x400\n", "names size twice"},
        {"size=640\n", "has a bad size in line 1: '640'"},
        {"size=0x400\n", "has a bad size in line 1: '0x400'"},
        {"size=640x-400\n", "has a bad size in line 1: '640x-400'"},
        {"size=16385x400\n", "has a bad size in line 1: '16385x400'"},
        {"size=0640x400\n", "has a bad size in line 1: '0640x400'"},
        {"aspect=wide\n", "has a bad aspect in line 1: 'wide'"},
        {"fullscreen=1\n", "has a bad fullscreen in line 1: '1'"},
        {good + "speech=on\n", "has a bad speech in line 4: 'on'"},
        {good + "speech=no\nspeech=yes\n", "names speech twice"},
    };
    for (const auto& c : cases) {
        const auto read = read_settings_text(c.text);
        ASSERT_TRUE(std::holds_alternative<NotSettings>(read)) << c.text;
        EXPECT_EQ(std::get<NotSettings>(read).reason, c.reason) << c.text;
    }
}

TEST(SettingsFile, LivesUnderXdgConfigHomeOrTheHomeFolder) {
    const struct {
        // nullptr stands for a variable that is not set and "" for one set to nothing. Both count
        // as absent: an empty xdg falls back to home, and an empty home gives no path at all.
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    } cases[] = {
        {"/cfg", "/home/p", fs::path("/cfg/newcomer/settings.conf")},
        {nullptr, "/home/p", fs::path("/home/p/.config/newcomer/settings.conf")},
        {"", "/home/p", fs::path("/home/p/.config/newcomer/settings.conf")},
        // A relative XDG_CONFIG_HOME is to be ignored.
        {"cfg", "/home/p", fs::path("/home/p/.config/newcomer/settings.conf")},
        {"/cfg", nullptr, fs::path("/cfg/newcomer/settings.conf")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const auto& c : cases) {
        // The values come in as arguments, so the cases need not change the environment of the
        // test process.
        EXPECT_EQ(settings_path(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(SettingsFile, WrittenWholeIntoNewFoldersAndReadBack) {
    TempFolder folder;
    // None of the three folders under the temporary one exists yet, so write_settings has to
    // create the whole chain.
    const fs::path file = folder.path() / "a" / "b" / "newcomer" / "settings.conf";
    // This has to be read before the first write. A missing file gives neither a window nor a
    // problem, unlike an empty file, which is reported.
    const SettingsRead missing = read_settings(file);
    EXPECT_FALSE(missing.saved);
    EXPECT_EQ(missing.problem, "");  // a first start

    const SavedWindow saved{{1000, 700}, Aspect::four_by_three, true};
    EXPECT_EQ(write_settings(file, saved), "");
    const SettingsRead read = read_settings(file);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.saved, saved);
    // Replaced, and nothing left beside it.
    EXPECT_EQ(write_settings(file, {{640, 400}, Aspect::square, false}), "");
    EXPECT_EQ(read_settings(file).saved, (SavedWindow{{640, 400}, Aspect::square, false}));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path()))
        ++files;
    // The one entry is settings.conf itself. A working file left behind by either write would make
    // the count 2.
    EXPECT_EQ(files, 1);
    // The mask drops bits outside the nine permission bits; those nine must then be exactly 0644.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST(SettingsFile, WhatCannotBeReadIsSaidAndIgnored) {
    TempFolder folder;
    // A folder in the file's place: ignored, and not to be replaced either.
    fs::create_directories(folder.path() / "folder" / "settings.conf");
    // can_replace is separate from problem: a folder here must not be written over, while the
    // unusable regular files at the end of this test may be.
    const SettingsRead in_folder = read_settings(folder.path() / "folder" / "settings.conf");
    EXPECT_EQ(in_folder.problem, "is a folder");
    EXPECT_FALSE(in_folder.can_replace);
    EXPECT_FALSE(in_folder.saved);

    // A pipe: read without waiting for a writer that never comes.
    const fs::path pipe = folder.path() / "pipe.conf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(read_settings(pipe).problem, "is not a regular file");

    // A loop of links cannot be opened.
    fs::create_symlink(folder.path() / "loop.conf", folder.path() / "loop.conf");
    // The words after the colon are the system's own message for ELOOP, so this line depends on
    // the C library's wording.
    EXPECT_EQ(read_settings(folder.path() / "loop.conf").problem,
              "cannot be opened: Too many levels of symbolic links");

    // Far longer than any settings file.
    const fs::path big = folder.write("big.conf", std::string(100000, '#'));
    // The text is one comment line without a line end, so it would also count as cut short. The
    // length has to be noticed first.
    EXPECT_EQ(read_settings(big).problem, "is too long to be a settings file");

    // Text that is no settings file: its reason.
    EXPECT_EQ(read_settings(folder.write("empty.conf", "")).problem, "is empty");
    // Both files were written above and are read again here by name. Their content is useless, but
    // they are regular files, so a new window may take their place.
    for (const char* name : {"empty.conf", "big.conf"})
        EXPECT_TRUE(read_settings(folder.path() / name).can_replace) << name;
}

TEST(SettingsFile, WhereNothingCanBeWrittenTheReasonComesBack) {
    TempFolder folder;
    // The folder to hold it is a file.
    const fs::path blocked = folder.write("newcomer", "a file");
    const std::string failure = write_settings(blocked / "settings.conf", {{640, 400}});
    // The message must name the folder that could not be made, not the settings file inside it.
    EXPECT_NE(failure.find("cannot create " + blocked.string()), std::string::npos) << failure;
    // A folder in the file's place cannot be replaced; nothing is left beside it.
    fs::create_directories(folder.path() / "taken" / "settings.conf");
    const std::string taken = write_settings(folder.path() / "taken" / "settings.conf", {});
    EXPECT_NE(taken.find("cannot replace"), std::string::npos) << taken;
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path() / "taken"))
        ++files;
    // The one entry is the folder called settings.conf, still in its place. A second one would be
    // a working file that the failed write did not remove.
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace newcomer
