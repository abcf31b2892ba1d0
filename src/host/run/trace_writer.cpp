/*
 * Turns waypoints and flight frames into lines of JSON and writes them to the trace file. The line
 * functions build each object with JsonObject, which joins fields in call order, and end it with a
 * newline; nested arrays and objects are made as text first and inserted raw. TraceWriter opens
 * the file on construction, writes one line per call, and commits the file in finish.
 */
#include "host/run/trace_writer.h"

#include <cstdio>

#include "host/host.h"

namespace kestravon::host {

namespace {

// JSON text of a name the game reports (plain identifiers, escaped anyway).
std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            // Bytes from 0x80 up also come here, so UTF-8 text passes unchanged.
            out += c;
        }
    }
    return out + "\"";
}

// Builds one JSON object field by field.
class JsonObject {
public:
    // The value goes in as it stands and must already be JSON, so a string needs json_string
    // first. text_ starts as the opening brace alone, which is why a length of 1 means no comma
    // yet.
    JsonObject& raw(std::string_view name, std::string_view value) {
        text_ += text_.size() > 1 ? ",\"" : "\"";
        text_ += name;
        text_ += "\":";
        text_ += value;
        return *this;
    }
    JsonObject& number(std::string_view name, int value) { return raw(name, std::to_string(value)); }
    std::string text() const { return text_ + "}"; }

private:
    std::string text_ = "{";
};

std::string object_text(const present::TracedObject& object) {
    return JsonObject()
        .number("slot", object.slot)
        .number("kind", object.kind)
        .number("x", object.x)
        .number("y", object.y)
        .number("size", object.size)
        .number("angle", object.angle)
        .text();
}

}  // namespace

std::string trace_time(present::Nanoseconds t) {
    // Integer division drops what is below a microsecond: 1234567 ns is 1234 us, written as 1.234.
    const present::Nanoseconds us = t / 1000;
    char text[32];
    // The fraction is padded to three digits, so 2005 us gives 2.005 and not 2.5.
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(us / 1000),
                  static_cast<long long>(us % 1000));
    return text;
}

std::string waypoint_line(present::Nanoseconds t, std::string_view name, const present::GameSnapshot& game) {
    return JsonObject()
               .raw("t", trace_time(t))
               .raw("entry", json_string(name))
               .number("level", game.level)
               .number("mode", game.mode)
               .number("score", game.score)
               .number("fuel", game.fuel)
               .text() +
           "\n";
}

std::string frame_line(present::Nanoseconds t, const present::FrameRecord& record) {
    std::string objects = "[";
    // Stops at the size of objects even if object_count is larger; a count of 0 gives an empty
    // array.
    for (int i = 0; i < record.object_count && i < static_cast<int>(record.objects.size()); ++i) {
        if (i > 0) objects += ",";
        objects += object_text(record.objects[static_cast<std::size_t>(i)]);
    }
    objects += "]";
    std::string cursor = "[";
    cursor += std::to_string(record.cursor_x);
    cursor += ",";
    cursor += std::to_string(record.cursor_y);
    cursor += "]";
    return JsonObject()
               .raw("t", trace_time(t))
               .number("level", record.game.level)
               .number("frame", record.frame)
               .number("mode", record.game.mode)
               .number("score", record.game.score)
               .number("fuel", record.game.fuel)
               .raw("cursor", cursor)
               .number("detonator", record.detonator)
               .number("radius", record.radius)
               .raw("objects", objects)
               .text() +
           "\n";
}

TraceWriter::TraceWriter(const std::string& path) : file_(path, Writing::as_it_goes) {
    if (!file_.is_open()) throw HostError(2, file_.error());
}

void TraceWriter::waypoint(present::Nanoseconds t, std::string_view name, const present::GameSnapshot& game) {
    file_.write(waypoint_line(t, name, game));
}

void TraceWriter::frame(present::Nanoseconds t, const present::FrameRecord& record) {
    file_.write(frame_line(t, record));
}

bool TraceWriter::finish(std::string& error) {
    // On success error is left as it was.
    if (file_.commit()) return true;
    error = file_.error();
    return false;
}

}  // namespace kestravon::host
