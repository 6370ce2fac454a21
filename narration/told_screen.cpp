// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/told_screen.h"

namespace newcomer {
namespace {

// The paragraphs of lines first..last of `block`: consecutive non-blank lines joined by a
// blank, blank lines between paragraphs.
std::vector<std::string> paragraphs(const ScreenBlock& block, std::size_t first, std::size_t last) {
    std::vector<std::string> found;
    bool open = false;
    for (std::size_t i = first; i <= last && i < block.lines.size(); ++i) {
        const std::string& words = block.lines[i].words;
        if (words.empty()) {
            open = false;
            continue;
        }
        if (open) {
            found.back() += ' ';
            found.back() += words;
        } else {
            found.push_back(words);
            open = true;
        }
    }
    return found;
}

std::string titled(const std::string& title, const std::string& words) {
    if (title.empty()) return words;
    if (words.empty()) return title;
    return title + ": " + words;
}

}  // namespace

bool ToldScreen::tell(const ScreenReading& reading, const PageSnapshot& page, int skipped,
                      bool whole, std::vector<std::string>& out) {
    whole =
        whole || !layout_ || *layout_ != reading.layout || told_.size() != reading.blocks.size();
    if (whole) {
        layout_ = reading.layout;
        told_.assign(reading.blocks.size(), {});
    }
    for (std::size_t b = 0; b < reading.blocks.size(); ++b) {
        const ScreenBlock& block = reading.blocks[b];
        std::vector<std::string>& told = told_[b];
        bool changed = whole;
        for (int row = block.top; row <= block.bottom && !changed; ++row)
            changed = page.row_changed(row);
        if (!changed) continue;
        if (static_cast<int>(b) != skipped) {
            if (whole) {
                tell_whole(block, out);
            } else {
                tell_changes(block, told, out);
            }
        }
        // Remember what was seen; a partly hidden line keeps what was told before it was hidden.
        told.resize(block.lines.size());
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            if (whole || !block.lines[i].covered) told[i] = block.lines[i].words;
        }
    }
    return whole;
}

void ToldScreen::tell_whole(const ScreenBlock& block, std::vector<std::string>& out) const {
    if (block.form == BlockForm::list) {
        std::string entries;
        for (const BlockLine& line : block.lines) {
            if (line.words.empty()) continue;
            if (!entries.empty()) entries += ", ";
            entries += line.words;
        }
        if (const std::string text = titled(block.title, entries); !text.empty()) {
            out.push_back(text);
        }
        return;
    }
    std::vector<std::string> found = paragraphs(block, 0, block.lines.size());
    if (found.empty()) {
        if (!block.title.empty()) out.push_back(block.title);
        return;
    }
    found.front() = titled(block.title, found.front());
    out.insert(out.end(), found.begin(), found.end());
}

void ToldScreen::tell_changes(const ScreenBlock& block, const std::vector<std::string>& told,
                              std::vector<std::string>& out) const {
    // The lines that show new words: not hidden, not blank, not as told.
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const BlockLine& line = block.lines[i];
        if (!line.covered && !line.words.empty() && (i >= told.size() || told[i] != line.words)) {
            fresh.push_back(i);
        }
    }
    if (fresh.empty()) return;
    if (block.form == BlockForm::prose) {
        // New lines from the first to the last, so that a line that happens to repeat the one
        // told in its place still reads in its sentence.
        const std::vector<std::string> found = paragraphs(block, fresh.front(), fresh.back());
        out.insert(out.end(), found.begin(), found.end());
        return;
    }
    for (const std::size_t i : fresh)
        out.push_back(block.lines[i].words);
}

}  // namespace newcomer
