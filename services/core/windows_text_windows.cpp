// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/core/windows_text.h"

#include <windows.h>

#include <string>

namespace newcomer::platform {
namespace {

// Converts text between UTF-8 and UTF-16 and words system error codes. Each conversion calls the
// system twice, first with no buffer to learn the length, then to fill a string of that size. An
// empty result also stands for failure, which wide_of uses to choose its code page.
std::wstring wide_in(UINT code_page, DWORD flags, std::string_view text) {
    const int length = MultiByteToWideChar(code_page, flags, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(code_page, flags, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

}  // namespace

std::wstring wide_of(std::string_view text) {
    if (text.empty()) return {};
    // The strict flag makes one malformed byte fail the whole conversion, so the entire text is
    // then reread as ANSI, never a mix.
    std::wstring wide = wide_in(CP_UTF8, MB_ERR_INVALID_CHARS, text);
    return wide.empty() ? wide_in(CP_ACP, 0, text) : wide;
}

std::string utf8_of(std::wstring_view text) {
    if (text.empty()) return {};
    // The explicit size keeps a terminator out of the count; one unit U+00E9 gives length 2.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length,
                        nullptr, nullptr);
    return utf8;
}

std::string system_message(unsigned long error) {
    wchar_t* words = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer in `words`, hence the cast; IGNORE_INSERTS
    // leaves placeholders such as %1 unexpanded, as no arguments are passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    // Copied before LocalFree releases the buffer.
    std::wstring text = length > 0 && words != nullptr ? std::wstring(words, length) : L"";
    LocalFree(words);
    // "Access is denied.\r\n" loses \n, \r and the full stop in turn.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.' ||
                             text.back() == L' '))
        text.pop_back();
    if (text.empty()) return "error " + std::to_string(error);
    return utf8_of(text);
}

}  // namespace newcomer::platform
