// kestravon: picks a host from the command line, runs the game on the
// machine, and returns the program's exit status.
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/icon.h"
#include "host/host.h"
#include "host/platform/platform.h"
#include "host/run/options.h"
#include "present/error.h"
#include "present/machine.h"

namespace {

int out_of_memory() {
    std::cerr << "kestravon: internal error: out of memory\n";
    return 70;
}

// Turns each ending handled here into an exit status instead of letting the exception pass, so
// run_program still reaches host->finish afterwards.
int run_game(kestravon::present::Machine& machine) {
    using namespace kestravon;
    try {
        // Built inside the try block so that faults in its constructor are reported too; on an
        // exception it is destroyed before a handler touches the machine.
        game::Game game(machine);
        game.run();
        return 0;
    } catch (const present::ProgramEnd& end) {
        machine.sound.stop();
        if (!end.message.empty()) std::cerr << "kestravon: " << end.message << "\n";
        return end.status;
    } catch (const present::ProgramError& error) {
        machine.sound.stop();
        std::cerr << "kestravon: internal error: " << error.what() << "\n";
        return 70;
    } catch (const std::bad_alloc&) {
        machine.sound.stop();
        return out_of_memory();
    }
}

// The window's icon, drawn as the desktop's icon is; none where the program
// carries its own.
kestravon::host::Picture window_icon() {
    using namespace kestravon;
    if (host::platform::program_carries_icon()) return {};
    // A separate machine with no host hooks: drawing the icon advances only its own clock and
    // leaves the screen and time of the game's machine untouched.
    present::Machine machine;
    game::Game game(machine);
    game.build_enemy_shapes();
    const game::IconCorner corner = game::draw_icon(machine.screen, game);
    return host::cropped(host::make_picture(machine.screen), corner.x, corner.y, game::icon_size);
}

int run_program(int argc, char** argv) {
    using namespace kestravon;
    host::platform::prepare_messages();
    const std::vector<std::string> arguments = host::platform::arguments(argc, argv);
    std::vector<const char*> words;
    // These pointers borrow the text of arguments, which must stay alive and unchanged while words
    // is in use.
    for (const std::string& argument : arguments) words.push_back(argument.c_str());
    const host::CommandLine command_line = host::parse_command_line(static_cast<int>(words.size()), words.data());
    // Tests whether a status is present, not its value: a status of 0 also ends the program here,
    // with false passed to show_unseen.
    if (command_line.exit_status) {
        host::platform::show_unseen(command_line.printed, *command_line.exit_status != 0);
        return *command_line.exit_status;
    }
    const host::Options& options = command_line.options;

    // Declared before host, so it is destroyed after the host that was given a reference to it.
    auto machine = std::make_unique<present::Machine>();
    machine->time.set_speed(options.speed);
    machine->clock.set_start_time(options.clock_hundredths);
    std::unique_ptr<host::Host> host;
    try {
        // The icon is drawn only on the SDL branch; a headless run never builds the extra machine.
        host = options.headless ? host::make_headless_host(options, *machine)
                                : host::make_sdl_host(options, *machine, window_icon());
    } catch (const host::HostError& error) {
        const std::string message = "kestravon: " + std::string(error.what()) + "\n";
        std::cerr << message;
        host::platform::show_unseen(message, true);
        return error.status();
    }
    const int status = run_game(*machine);
    // The host receives the game's status, even after a fault (70), and its answer becomes the
    // exit status.
    return host->finish(status);
}

}  // namespace

int main(int argc, char** argv) {
    // Catches memory running out outside run_game, such as while parsing options or making the
    // host.
    try {
        return run_program(argc, argv);
    } catch (const std::bad_alloc&) {
        return out_of_memory();
    }
}
