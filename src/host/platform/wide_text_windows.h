#pragma once
// UTF-8 and the UTF-16 of the Windows calls.
#include <string>

namespace kestravon::host::platform {

std::wstring wide_text(const std::string& text);
std::string utf8_text(const wchar_t* text);

}  // namespace kestravon::host::platform
