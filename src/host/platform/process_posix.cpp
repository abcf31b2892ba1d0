// Arguments and messages on a POSIX system: the arguments are already UTF-8
// bytes and the standard streams are the terminal's or a file's.
#include "host/platform/platform.h"

namespace kestravon::host::platform {

std::vector<std::string> arguments(int argc, char** argv) { return {argv, argv + argc}; }

void prepare_messages() {}

void show_unseen(const std::string&, bool) {}

std::string_view files_help() {
    return "Files: settings in $XDG_CONFIG_HOME/kestravon/settings.conf (or\n"
           "~/.config/kestravon/settings.conf); F12 screenshots in $XDG_PICTURES_DIR/KESTRAVON\n"
           "(or the current folder). Headless runs read no settings. The guide to input\n"
           "scripts, screenshots and traces: headless.md beside the README (docs/ in the\n"
           "sources).\n";
}

}  // namespace kestravon::host::platform
