#include "host/run/lost_keys.h"

#include <iostream>

#include "host/run/user_words.h"

namespace kestravon::host {

namespace {

// Lost keys reported one by one; the rest are summed up at the end.
constexpr int lost_keys_told = 3;

}  // namespace

void LostKeys::lose(int line) {
    if (++lost_ <= lost_keys_told) {
        std::cerr << "kestravon: " << shown_text(script_) << ":" << line
                  << ": the key buffer is full, the key is lost\n";
    }
    last_line_ = line;
}

void LostKeys::report_rest() const {
    if (lost_ > lost_keys_told) {
        std::cerr << "kestravon: " << shown_text(script_) << ": " << lost_ - lost_keys_told
                  << " more keys were lost to the full key buffer, the last at line " << last_line_ << "\n";
    }
}

}  // namespace kestravon::host
