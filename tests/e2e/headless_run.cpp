/*
 * Starts the built program as a child process in a folder of its own and turns the files it leaves
 * there into values a test can compare. A HeadlessRun makes the folder, run writes the script and
 * returns once the child has ended, and only then do the readers find finished files. Each reader
 * opens its file again on every call. Malformed trace lines become test failures, while a picture
 * or sound that cannot be opened comes back empty.
 */
#include "e2e/headless_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "host/display/picture.h"
#include "present/machine.h"

namespace kestravon::e2e {

namespace {

// A value of the trace that must be a whole number; nullopt otherwise.
std::optional<int> whole(const nlohmann::json& value) {
    // A number written as 5.0 is parsed as floating point and so is refused here, even though its
    // value is whole.
    if (!value.is_number_integer()) return std::nullopt;
    return value.get<int>();
}

// The fields of an object in the objects list, all whole numbers.
std::optional<TracedObject> traced_object(const nlohmann::json& object) {
    if (!object.is_object()) return std::nullopt;
    TracedObject traced;
    // Each key is paired with the address of the field it fills. All six must be present; further
    // keys in the object are ignored.
    for (const auto& [name, field] : {std::pair{"slot", &traced.slot}, {"kind", &traced.kind}, {"x", &traced.x},
                                      {"y", &traced.y}, {"size", &traced.size}, {"angle", &traced.angle}}) {
        // The contains test has to come first, because operator[] on a const json object must not
        // be given a missing key.
        const auto value = object.contains(name) ? whole(object[name]) : std::nullopt;
        if (!value) return std::nullopt;
        *field = *value;
    }
    return traced;
}

}  // namespace

// A file that cannot be opened gives an empty string, just like an empty file; script_part and wav
// build on that.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string script_part(const std::string& name) {
    const std::string script = read_bytes(fs::path(KESTRAVON_SOURCE_DIR) / "tests/e2e/scripts" / name);
    if (script.empty()) ADD_FAILURE() << "tests/e2e/scripts/" << name << " is missing";
    return script;
}

std::optional<TraceLine> parse_trace_line(std::string_view text) {
    // The false turns exceptions off: broken text gives a discarded value, which is not an object
    // and fails the next test.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("t") || !json["t"].is_number()) return std::nullopt;
    TraceLine line;
    line.t = json["t"].get<double>();
    // Gathers every key without a branch of its own. Even a name not read below must hold a whole
    // number, or the line is refused.
    std::map<std::string, int> numbers;
    for (const auto& [name, value] : json.items()) {
        if (name == "t") continue;
        if (name == "entry") {
            // An empty name is refused because an empty entry is what marks a line as a frame in
            // the check after the loop.
            if (!value.is_string() || value.get<std::string>().empty()) return std::nullopt;
            line.entry = value.get<std::string>();
        } else if (name == "cursor") {
            if (!value.is_array() || value.size() != 2) return std::nullopt;
            const auto x = whole(value[0]), y = whole(value[1]);
            if (!x || !y) return std::nullopt;
            line.cursor_x = *x;
            line.cursor_y = *y;
        } else if (name == "objects") {
            if (!value.is_array()) return std::nullopt;
            for (const auto& object : value) {
                const auto traced = traced_object(object);
                if (!traced) return std::nullopt;
                line.objects.push_back(*traced);
            }
        } else {
            const auto number = whole(value);
            if (!number) return std::nullopt;
            numbers[name] = *number;
        }
    }
    // A line is either a waypoint or a frame.
    if (line.entry.empty() == (numbers.count("frame") == 0)) return std::nullopt;
    // Keys absent from the line read as 0. operator[] also inserts them, so these reads must stay
    // below the check that counts "frame".
    line.level = numbers["level"];
    line.mode = numbers["mode"];
    line.score = numbers["score"];
    line.fuel = numbers["fuel"];
    line.frame = numbers["frame"];
    line.detonator = numbers["detonator"];
    line.radius = numbers["radius"];
    return line;
}

std::vector<std::string> Trace::entries() const {
    std::vector<std::string> names;
    for (const TraceLine& line : lines) {
        if (!line.is_frame()) names.push_back(line.entry);
    }
    return names;
}

// The search includes the line at from itself. The pointer leads into lines, so it holds only
// while this Trace lives and its lines are not changed.
const TraceLine* Trace::find(std::string_view entry, std::size_t from) const {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].entry == entry) return &lines[i];
    }
    return nullptr;
}

// Copies the frames in trace order; if a level is played twice, both passes end up in the one
// list.
std::vector<TraceLine> Trace::frames_of(int level) const {
    std::vector<TraceLine> frames;
    for (const TraceLine& line : lines) {
        if (line.is_frame() && line.level == level) frames.push_back(line);
    }
    return frames;
}

// Gives a half-open range of sample indices, clamped to the recording: at a rate of 8000, 250 ms
// is index 2000, and a negative time is index 0.
std::pair<std::size_t, std::size_t> Wav::sample_range(double from_ms, double to_ms) const {
    const auto at = [this](double ms) {
        return std::min(samples.size(), static_cast<std::size_t>(std::max(0.0, ms) * rate / 1000.0));
    };
    return {at(from_ms), at(to_ms)};
}

// Counts changes of sign, two to a cycle, skipping zero samples so that a touch of the zero line
// is not counted twice. A 500 Hz tone changes sign about 25 times in 25 ms: 25 / 2 / 0.025 = 500.
// In so short a window one change more or less moves the result by 20 Hz.
double Wav::frequency(double from_ms, double to_ms) const {
    const auto [first, last] = sample_range(from_ms, to_ms);
    int changes = 0;
    int sign = 0;
    for (std::size_t i = first; i < last; ++i) {
        const int s = samples[i] > 0 ? 1 : (samples[i] < 0 ? -1 : 0);
        if (s != 0 && sign != 0 && s != sign) ++changes;
        if (s != 0) sign = s;
    }
    return last > first ? changes / 2.0 / ((last - first) / static_cast<double>(rate)) : 0.0;
}

int Wav::peak(double from_ms, double to_ms) const {
    const auto [first, last] = sample_range(from_ms, to_ms);
    int largest = 0;
    // Widening to int before abs lets the lowest 16-bit sample, -32768, count as 32768.
    for (std::size_t i = first; i < last; ++i) largest = std::max(largest, std::abs(static_cast<int>(samples[i])));
    return largest;
}

HeadlessRun::HeadlessRun(const std::string& name)
    : folder_(fs::path(::testing::TempDir()) / ("kestravon_e2e_" + std::to_string(::getpid())) / name) {
    // Clears what an earlier run of the same name left. Two runs alive at once in one process
    // therefore need different names.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
}

HeadlessRun::~HeadlessRun() {
    // Kept for a look when the test failed.
    if (::testing::Test::HasFailure()) return;
    // The error_code overloads report trouble without throwing, which a destructor must not do.
    // Removing the parent simply fails while another run's folder is still in it.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::remove(folder_.parent_path(), ignored);  // once the last run of this process is gone
}

int HeadlessRun::run(std::string_view script, const std::string& arguments,
                     const std::function<void(int pid)>& meanwhile) {
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the program starts.
    std::ofstream(folder_ / "script.txt") << script;
    return run_program("--headless --input script.txt --trace trace.jsonl " + arguments, "out", meanwhile);
}

// Returns the exit status, or -1 when the fork or the wait fails or a signal ended the child.
// Status 127 also stands for a child that could not be set up or executed.
int HeadlessRun::run_program(const std::string& arguments, const std::string& output,
                             const std::function<void(int pid)>& meanwhile) {
    // Arguments are split at white space and quotes mean nothing, so no single argument can
    // contain a blank.
    std::vector<std::string> words{KESTRAVON_BINARY};
    std::istringstream more(arguments);
    for (std::string word; more >> word;) words.push_back(word);
    // The pointers lead into words, which must not change from here on. The list is built before
    // the fork because the child should not allocate memory, and execv needs the null at its end.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        // In the child: only calls that are safe after fork.
        if (::chdir(folder_.c_str()) != 0) ::_exit(127);
        // The program's own signals as a shell would start it, whatever the test runner ignores.
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
        // Opened after the chdir, so both relative names land in the run's folder; truncating
        // drops the output of an earlier run.
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open("err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit leaves without running the test program's exit handlers or flushing its copied
        // buffers a second time.
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (child < 0) return -1;
    // Called before the wait, so the pid still belongs to this child even if it has already ended.
    if (meanwhile) meanwhile(child);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return -1;
    peak_memory_kb_ = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string HeadlessRun::error_output() const { return read_bytes(folder_ / "err"); }

void HeadlessRun::read_trace(const std::function<void(const TraceLine&)>& each) const {
    std::ifstream in(folder_ / "trace.jsonl");
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        const auto line = parse_trace_line(text);
        if (!line) {
            // Records a failure but reads on, so later lines still reach the caller. The number
            // counts malformed lines too and matches the line in the file.
            ADD_FAILURE() << "trace line " << number << " is not well formed: " << text;
            continue;
        }
        each(*line);
    }
}

Trace HeadlessRun::trace() const {
    Trace trace;
    read_trace([&trace](const TraceLine& line) { trace.lines.push_back(line); });
    return trace;
}

Image HeadlessRun::shot(const std::string& name) const {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    const std::string path = (folder_ / name).string();
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return {};
    // Set after the header is read, which fills in the file's own format. libpng then converts to
    // three bytes a pixel, and PNG_IMAGE_SIZE depends on this choice.
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr) == 0) return {};
    Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    image.pixels.reserve(rgb.size() / 3);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        // Packs a pixel as 0xRRGGBB, so 255, 85, 0 becomes 0xFF5500, the form text_difference
        // compares.
        image.pixels.push_back((std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2]);
    }
    return image;
}

Wav HeadlessRun::wav(const std::string& name) const {
    const std::string bytes = read_bytes(folder_ / name);
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Little-endian, built from the highest byte down: 44 AC 00 00 gives 0xAC44, or 44100. The
        // cast keeps a negative char from setting the upper bits.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
        return v;
    };
    Wav wav;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = u32(at + 4);
        // The rate lies 4 bytes into the chunk's body, after the 8 bytes of id and size.
        if (id == "fmt " && size >= 16) wav.rate = static_cast<int>(u32(at + 12));
        if (id == "data") {
            // Takes no more than the file holds: 1000 bytes declared with 601 left give 300
            // samples of two bytes, and the odd byte is dropped.
            const std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            wav.samples.resize(count);
            std::memcpy(wav.samples.data(), bytes.data() + at + 8, count * 2);
        }
        // Chunks are padded to an even length that the size leaves out: a size of 5 moves on by 8
        // + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return wav;
}

// Draws the text with the program's own screen code and compares just the cells it covers. An
// empty result means they match; background counts only for a text screen.
std::string text_difference(const Image& shot, int row, int column, std::string_view text, int foreground,
                            int background) {
    present::Machine machine;
    const bool text_screen = shot.width == 640;
    int cell_height = 8;
    if (text_screen) {
        machine.screen.enter_text_mode();
        machine.screen.set_text_colour(foreground, background);
        cell_height = 16;
    } else {
        machine.screen.enter_graphics_mode();
        machine.screen.set_text_colour(foreground);
    }
    machine.screen.locate_text(row, column);
    machine.screen.print_text(text, false);
    const host::Picture expected = host::make_picture(machine.screen);
    // The sizes must agree first, since the loops below use the same coordinates in both pictures.
    if (expected.width != shot.width || expected.height != shot.height) {
        return "the shot is " + std::to_string(shot.width) + "x" + std::to_string(shot.height) + ", expected " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    }
    // Rows and columns count from 1. Column 6 with 27 characters covers x from 40 up to, but not
    // including, 256; what would pass the right edge is not compared.
    const int left = (column - 1) * 8;
    const int right = std::min(shot.width, left + static_cast<int>(text.size()) * 8);
    for (int y = (row - 1) * cell_height; y < row * cell_height; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint32_t want = expected.pixels[static_cast<std::size_t>(y * expected.width + x)];
            if (shot.at(x, y) != want) {
                // Only the first differing pixel is described, scanning from the top row of the
                // cell. With left at 40, x = 57 is reported as character 17 / 8 + 1 = 3.
                std::ostringstream out;
                out << "\"" << text << "\" at row " << row << ", column " << column << ": pixel (" << x << "," << y
                    << ") is " << std::hex << shot.at(x, y) << ", expected " << want << " (character "
                    << std::dec << (x - left) / 8 + 1 << ")";
                return out.str();
            }
        }
    }
    return "";
}

}  // namespace kestravon::e2e
