/*
 * Converts between UTF-8 and UTF-16, calling Windows twice each way: once for the length, once to
 * fill a string of that size.
 */
#include "host/platform/wide_text_windows.h"

#include <windows.h>

#include <cwchar>

namespace kestravon::host::platform {

std::wstring wide_text(const std::string& text) {
    // The call rejects a length of 0, so an empty text is answered here.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string utf8_text(const wchar_t* text) {
    // Counted without the terminating zero, so the result does not contain one either.
    const int size = static_cast<int>(std::wcslen(text));
    if (size == 0) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace kestravon::host::platform
