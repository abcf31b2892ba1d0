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
// The settings text the page keeps: 1 with *text a string to free(), 0 when
// nothing is kept yet, -1 when the page has no storage.
int kestravon_page_load_settings(char** text);
// Keeps the settings text; 0 when the browser refused.
int kestravon_page_save_settings(const char* text);
// What the touch buttons do now: one line per pad role, "ROLE BUTTON LABEL",
// BUTTON the standard gamepad's button number (-1: none), LABEL the key the
// role types now (empty: none).
void kestravon_page_pad_moment(const char* roles);
}
