// SPDX-License-Identifier: GPL-2.0-or-later
// The pieces the game's statements are made of: the statement check, colours, cursor moves,
// prints, and the helpers that keep the scenes short.

#include <cmath>
#include <limits>

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

void Adventure::check(unsigned line) {
    life_.check(line);
}

bool Adventure::error_pending() const {
    return life_.error_pending();
}

std::int32_t Adventure::whole(double value) {
    const double rounded = std::nearbyint(value);  // halves to even
    // The game's rows, columns and counts are small; anything beyond the range of a whole
    // argument is passed as its nearest limit, which the screen then rejects.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (rounded > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

void Adventure::color(double foreground, double background) {
    constexpr unsigned kForegroundBackgroundBorder = 1 | 2 | 4;
    rt_.screen.sub_color(static_cast<std::uint32_t>(whole(foreground)),
                         static_cast<std::uint32_t>(whole(background)), 0,
                         kForegroundBackgroundBorder);
}

void Adventure::locate(double row, double column) {
    rt_.screen.sub_locate(whole(row), whole(column), 0, 0, 0, 1 | 2);
}

void Adventure::locate_row(double row) {
    rt_.screen.sub_locate(whole(row), 0, 0, 0, 0, 1);
}

void Adventure::locate_column(double column) {
    rt_.screen.sub_locate(0, whole(column), 0, 0, 0, 2);
}

bool Adventure::put(std::string_view item) {
    if (error_pending()) return false;
    rt_.screen.makefit(item);
    rt_.screen.sub_print(item, false);
    return !error_pending();
}

void Adventure::end_line() {
    rt_.screen.sub_print("", true);
}

void Adventure::print_line(std::string_view text) {
    if (put(text)) end_line();
}

void Adventure::title(unsigned line, std::string_view place) {
    g.MM = place;
    check(line);
    show_place();
    check(line);
}

void Adventure::set_run(unsigned line, double first, double last) {
    g.S = num(first);
    check(line);
    g.F = num(last);
    check(line);
}

void Adventure::text(unsigned line, double first, double last) {
    set_run(line, first, last);
    show_text();
    check(line);
}

void Adventure::set_menu(unsigned line, std::initializer_list<std::string_view> options) {
    double index = 1;
    for (const std::string_view option : options) {
        g.MU.set(life_, index, std::string(option));
        check(line);
        index += 1;
    }
    g.M = num(static_cast<double>(options.size()));
    check(line);
}

void Adventure::choose(unsigned line) {
    g.TOP = 4;
    check(line);
    choose_option();
    check(line);
}

// ON SEL GOTO: option n goes to the n-th target. An option of 0 or past the list goes on with
// the statement after the dispatch; a negative one is an illegal function call. The menu returns
// only 1..M, so neither happens in play.
Step Adventure::on_sel(unsigned line, std::initializer_list<Step> targets, Step next) {
    const std::int32_t choice = whole(g.SEL);
    Step target = next;
    if (choice < 0 || choice > 255) {
        life_.error(ErrorNumber::illegal_function_call);
    } else if (choice >= 1 && static_cast<std::size_t>(choice) <= targets.size()) {
        target = *(targets.begin() + (choice - 1));
    }
    check(line);
    return target;
}

bool Adventure::flag_is(Flag flag, double value) {
    return flag_at_is(index_of(flag), value);
}

void Adventure::set_flag(Flag flag, double value) {
    set_flag_at(index_of(flag), value);
}

// A test whose evaluation raises an error counts as true.
bool Adventure::flag_at_is(double index, double value) {
    const float* flag = g.ARRAY_SINGLE_II.at(life_, index);
    return flag == nullptr || static_cast<double>(*flag) == value;
}

void Adventure::set_flag_at(double index, double value) {
    g.ARRAY_SINGLE_II.set(life_, index, num(value));
}

}  // namespace newcomer
