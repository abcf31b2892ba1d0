#pragma once
// Calls from the program into the page around it (page_library.js), for
// surroundings_web.cpp.
#include <cstdint>

extern "C" {
// Lets the browser run for ms milliseconds, then goes on (ASYNCIFY).
void kestravon_page_sleep(double ms);
// Lets the browser run for ms milliseconds at most, ending early when input
// arrives (then returns nonzero).
int kestravon_page_wait_input(double ms);
// Offers the file at path as a download and removes it.
void kestravon_page_download(const char* path);
// The program ended with status, showing the picture (0x00RRGGBB pixels).
void kestravon_page_ended(int status, const std::uint32_t* pixels, int width, int height);
}
